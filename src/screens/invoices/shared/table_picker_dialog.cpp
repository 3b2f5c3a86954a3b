/*
 * Joins a click on the table and the keys of the search field to one ending: choose() copies the
 * row out and accepts.
 */
#include "screens/invoices/shared/table_picker_dialog.h"

#include "ui/table_rows.h"

#include <QLineEdit>
#include <QTableWidget>

namespace wexa::pickers {

TablePickerDialog::TablePickerDialog(QWidget* parent) : QDialog(parent) {}

void TablePickerDialog::watchKeys() {
    connect(_table, &QTableWidget::cellClicked, this, [this](int row, int) { choose(row); });
    steerPicker(_field, _table, [this](int row) { choose(row); });
}

void TablePickerDialog::choose(int row) {
    const Rows& rows = shownRows();
    // An index with no row behind it leaves the dialog open.
    if (row < 0 || row >= rows.size())
        return;
    _picked = rows[row];
    accept();
}

}  // namespace wexa::pickers
