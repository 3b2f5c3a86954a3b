/*
 * Lets the user search the items that have no card and pick one. Each text change asks the logic
 * for matching rows, and the newest answer refills the list. Enter, activation and a click all end
 * in choose(), which stores the row and accepts the dialog.
 */
#include "screens/pharmacy/card_item_picker_dialog.h"

#include "screens/pharmacy/pharmacy_load.h"
#include "screens/pharmacy/pharmacy_texts.h"
#include "ui/dialogs.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace wexa {

using namespace pharmacy_text;

CardItemPickerDialog::CardItemPickerDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(kPickerTitle);
    setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(this);
    _search = new QLineEdit;
    _search->setPlaceholderText(kPickerHint);
    _search->setClearButtonEnabled(true);
    column->addWidget(_search);
    _list = new QListWidget;
    _list->setUniformItemSizes(true);
    column->addWidget(_list, 1);
    connect(_search, &QLineEdit::textChanged, this, &CardItemPickerDialog::search);
    // With no current row, currentRow() is -1 and max() makes it 0, the first item; on an empty
    // list choose() then turns 0 away.
    connect(_search, &QLineEdit::returnPressed, this,
            [this] { choose(std::max(0, _list->currentRow())); });
    connect(_list, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { choose(_list->row(item)); });
    connect(_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(_list->row(item)); });
    fitDialogToWindow(this, 560);
    resize(560, 480);
    // The first search runs with an empty filter, so the list starts filling before anything is
    // typed.
    search();
    _search->setFocus();
}

void CardItemPickerDialog::search() {
    loadNewestPharmacyData(
        this,
        [this, filter = _search->text()](auto show, auto fail) {
            _logic.searchItemsWithoutCard(filter, std::move(show), std::move(fail));
        },
        [this](const Rows& rows) {
            // Kept in the same order as the list, because choose() uses the list's row number as
            // an index into _rows.
            _rows = rows;
            _list->clear();
            for (const Row& row : _rows) {
                const QString barcode = row.value("barcode").toString().trimmed();
                _list->addItem(row.value("name").toString() + QLatin1Char('\n') +
                               (barcode.isEmpty() ? kNoBarcode : barcode));
            }
            if (!_rows.isEmpty())
                _list->setCurrentRow(0);
        },
        [this] { emit searched(); });
}

void CardItemPickerDialog::choose(int row) {
    if (row < 0 || row >= _rows.size())
        return;
    // Stored before accept(), which closes the dialog and lets the caller go on to read the
    // choice.
    _chosen = _rows.at(row);
    accept();
}

}  // namespace wexa
