#pragma once

#include "screens/shell/generic_table_logic.h"
#include "screens/shell/record_form_presenter.h"
#include "ui/saving_dialog.h"

#include <QList>

#include <functional>
#include <optional>

class QPushButton;

namespace wexa {

// The add and edit form of one table. It closes once its values are taken,
// or written when it was given a writer: a refused write keeps it open with
// every value typed and the refusal shown over it.
class EditRecordDialog : public SavingDialog {
    Q_OBJECT
public:
    EditRecordDialog(const TableDefinition& definition, const Row* row, QWidget* parent = nullptr);
    // Asked when the values are complete; a no keeps the form open with what
    // was typed.
    void confirmBeforeSaving(std::function<bool(QWidget* over)> confirm) {
        _confirm = std::move(confirm);
    }
    // Writes the complete, confirmed values; its notice refuses them.
    void writeWith(RecordSave write) { _write = std::move(write); }
    // The values once saved.
    const std::optional<Row>& values() const { return _values; }
    QWidget* field(const QString& column) const;
    QString fieldText(const QString& column) const;
    QPushButton* saveButton() const { return _save; }
    QPushButton* cancelButton() const { return _cancel; }

private:
    // True once the values are taken (and written); else the form stays.
    bool save();

    TableDefinition _definition;
    QList<QWidget*> _fields;
    QPushButton* _save;
    QPushButton* _cancel;
    std::function<bool(QWidget* over)> _confirm;
    RecordSave _write;
    std::optional<Row> _values;
};

}  // namespace wexa
