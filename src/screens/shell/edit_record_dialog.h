#pragma once

#include "screens/shell/generic_table_logic.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <optional>

class QPushButton;

namespace wexa {

// The add and edit form of one table.
class EditRecordDialog : public QDialog {
    Q_OBJECT
public:
    EditRecordDialog(const TableDefinition& definition, const Row* row, QWidget* parent = nullptr);
    // Asked when the values are complete; a no keeps the form open with what
    // was typed.
    void confirmBeforeSaving(std::function<bool(QWidget* over)> confirm) {
        _confirm = std::move(confirm);
    }
    // The values once saved.
    const std::optional<Row>& values() const { return _values; }
    QWidget* field(const QString& column) const;
    QString fieldText(const QString& column) const;
    QPushButton* saveButton() const { return _save; }
    QPushButton* cancelButton() const { return _cancel; }

private:
    void save();

    TableDefinition _definition;
    QList<QWidget*> _fields;
    QPushButton* _save;
    QPushButton* _cancel;
    std::function<bool(QWidget* over)> _confirm;
    std::optional<Row> _values;
};

}  // namespace wexa
