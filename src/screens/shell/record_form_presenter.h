#pragma once

#include "records/table_definition.h"
#include "support/row.h"

#include <functional>
#include <optional>

class QWidget;

namespace wexa {

// Asked once the form's values are complete, over the form (`over`): false
// leaves the form open with what was typed.
using RecordConfirmation = std::function<bool(QWidget* over)>;

// How the table screen asks for a record, so a test can answer in place of
// the form. The values come back only once `confirm` said yes.
class RecordFormPresenter {
public:
    virtual ~RecordFormPresenter() = default;
    virtual std::optional<Row> ask(QWidget* parent, const TableDefinition& definition,
                                   const Row* row, const RecordConfirmation& confirm) = 0;
    static RecordFormPresenter& current();
    // nullptr puts the real form back; the caller keeps the presenter.
    static void install(RecordFormPresenter* presenter);
};

}  // namespace wexa
