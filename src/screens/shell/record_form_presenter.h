#pragma once

#include "records/table_definition.h"
#include "support/row.h"

#include <optional>

class QWidget;

namespace wexa {

// How the table screen asks for a record, so a test can answer in place of
// the form.
class RecordFormPresenter {
public:
    virtual ~RecordFormPresenter() = default;
    virtual std::optional<Row> ask(QWidget* parent, const TableDefinition& definition,
                                   const Row* row) = 0;
    static RecordFormPresenter& current();
    // nullptr puts the real form back; the caller keeps the presenter.
    static void install(RecordFormPresenter* presenter);
};

}  // namespace wexa
