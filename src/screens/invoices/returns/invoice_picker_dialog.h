#pragma once

#include "screens/invoices/shared/picker_rows.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QTableView;

namespace wexa {

class RowsTableModel;

// The original invoices of the mode, searched on a worker at every change of
// the text; the newest answer fills the list, so 50,000 invoices never hold
// the keyboard. The first row is highlighted after each answer; the arrows
// move the highlight, Enter takes the highlighted row, a click the row clicked.
class InvoicePickerDialog : public QDialog {
    Q_OBJECT
public:
    InvoicePickerDialog(QWidget* parent, bool isSales);
    std::optional<Row> picked() const { return _picked; }
    QLineEdit* searchField() const { return _field; }
    QTableView* table() const { return _table; }
    const pickers::PickerRows& state() const { return _rows; }

private:
    void search(const QString& text);
    void choose(int row);

    bool _isSales;
    pickers::PickerRows _rows;
    QLineEdit* _field;
    QTableView* _table;
    RowsTableModel* _model;
    std::optional<Row> _picked;
};

}  // namespace wexa
