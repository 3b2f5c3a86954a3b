#pragma once

#include "records/table_definition.h"
#include "support/row.h"

#include <QString>

#include <functional>

class QWidget;

namespace wexa {

// Asked once the form's values are complete, over the form (`over`): false
// leaves the form open with what was typed.
using RecordConfirmation = std::function<bool(QWidget* over)>;
// Writes the form's values: the notice that refuses them, empty once written.
using RecordSave = std::function<QString(const Row& values)>;

// How the table screen asks for a record, so a test can answer in place of
// the form. The form stays until its values are written or the person leaves
// it: once `confirm` said yes, `save` writes them, and a refusal keeps the
// form open with what was typed and its notice shown over it. True once the
// values were written.
class RecordFormPresenter {
public:
    virtual ~RecordFormPresenter() = default;
    virtual bool ask(QWidget* parent, const TableDefinition& definition, const Row* row,
                     const RecordConfirmation& confirm, const RecordSave& save) = 0;
    static RecordFormPresenter& current();
    // nullptr puts the real form back; the caller keeps the presenter.
    static void install(RecordFormPresenter* presenter);
};

}  // namespace wexa
