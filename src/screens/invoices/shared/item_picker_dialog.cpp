/*
 * Lists the items it was given in a five-column table and narrows them as the user types, working
 * from its own copy. Each text change runs refill, which rebuilds _shown and the table together,
 * so table row r stands for _shown[r]; shownRows gives the base class that same list. The field
 * and the table must exist before the first refill.
 */
#include "screens/invoices/shared/item_picker_dialog.h"

#include "screens/invoices/shared/dialog_parts.h"
#include "screens/invoices/shared/picker_parts.h"
#include "screens/invoices/shared/picker_rows.h"
#include "screens/invoices/shared/picker_texts.h"
#include "support/shared_texts.h"
#include "support/values.h"
#include "ui/table_rows.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace wexa::pickers {

ItemPickerDialog::ItemPickerDialog(QWidget* parent, const QString& titleText, const Rows& items,
                                   const QString& priceKey)
    : TablePickerDialog(parent), _items(items), _priceKey(priceKey) {
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    setWindowTitle(titleText);
    // Between 320 and 860 wide, and 560 high where the screen has room.
    sizeDialog(this, 320, 860, 560);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sales::dialogTitle(titleText));
    _field = new QLineEdit;
    _field->setPlaceholderText(picker_text::kItemHint);
    layout->addWidget(_field);
    _table = table({picker_text::kColumnId, shared_text::kItem, shared_text::kPrice,
                    shared_text::kInventory, shared_text::kBarcodeWord});
    _table->horizontalHeader()->resizeSection(1, 280);
    layout->addWidget(_table, 1);
    addCancelRow(this, layout);

    connect(_field, &QLineEdit::textChanged, this, &ItemPickerDialog::refill);
    watchKeys();
    // Called by hand once, since no text change has happened yet to fill the table.
    refill();
    _field->setFocus();
}

void ItemPickerDialog::refill() {
    _shown = filterItems(_items, _field->text());
    _table->setRowCount(static_cast<int>(_shown.size()));
    const QFontMetrics metrics(_table->font());
    for (int r = 0; r < _shown.size(); ++r) {
        const Row& item = _shown[r];
        const QString name = toText(item.value(QStringLiteral("name")));
        // Cut to 270 pixels to fit the column's opening width of 280; the tooltip keeps the full
        // name.
        auto* nameCell = new QTableWidgetItem(metrics.elidedText(name, Qt::ElideRight, 270));
        nameCell->setToolTip(name);
        // The table owns its cells and deletes the old one when a new one is set, so refilling
        // needs no clearing first.
        _table->setItem(r, 0, new QTableWidgetItem(toText(item.value(QStringLiteral("id")))));
        _table->setItem(r, 1, nameCell);
        // The price comes from whichever column the caller named, so one dialog can show different
        // prices.
        _table->setItem(r, 2, new QTableWidgetItem(amountCell(item.value(_priceKey))));
        _table->setItem(r, 3,
                        new QTableWidgetItem(amountCell(item.value(QStringLiteral("quantity")))));
        _table->setItem(r, 4, new QTableWidgetItem(toText(item.value(QStringLiteral("barcode")))));
    }
    // The rows have changed meaning, so the selection goes back to the first match.
    if (!_shown.isEmpty())
        selectTableRow(_table, 0);
}

// ---------------------------------------------------------------------------

}  // namespace wexa::pickers
