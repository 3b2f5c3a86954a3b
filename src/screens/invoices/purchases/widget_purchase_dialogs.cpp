#include "screens/invoices/purchases/widget_purchase_dialogs.h"

#include "screens/invoices/purchases/add_medicine_dialog.h"
#include "screens/invoices/purchases/item_quick_edit_dialog.h"
#include "screens/invoices/purchases/purchase_texts.h"
#include "screens/invoices/shared/entity_picker_dialog.h"
#include "screens/invoices/shared/item_search_dialog.h"
#include "screens/invoices/shared/picker_rows.h"
#include "screens/invoices/shared/picker_texts.h"
#include "support/shared_texts.h"

namespace wexa {

std::optional<purchase::SaveChoice> WidgetPurchaseDialogs::chooseSave(const QString& label) {
    return _shared.chooseSave(label);
}

bool WidgetPurchaseDialogs::confirm(const QString& title, const QString& message,
                                    const QString& confirmLabel, bool destructive) {
    return _shared.confirm(title, message, confirmLabel, destructive);
}

std::optional<Row> WidgetPurchaseDialogs::pickSupplier(const Rows& suppliers) {
    namespace pt = picker_text;
    pickers::EntityPickerDialog dialog(
        _parent, purchase_text::kSupplierPickerTitle, suppliers,
        {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("phone"),
         QStringLiteral("balance")},
        {pt::kColumnId, shared_text::kName, shared_text::kPhone, shared_text::kBalance},
        purchase_text::kSupplierPickerHint, [](const QString& typed) {
            return pickers::searchParties(QStringLiteral("suppliers"), typed);
        });
    dialog.exec();
    return dialog.picked();
}

std::optional<Row> WidgetPurchaseDialogs::pickItem(
    const Rows& items, const QString& keyword, const std::function<std::optional<Row>()>& addNew,
    const purchase::ItemSearch& search) {
    pickers::ItemSearchDialog dialog(_parent, items, keyword, addNew, search);
    dialog.exec();
    return dialog.picked();
}

std::optional<Row> WidgetPurchaseDialogs::addMedicine() {
    AddMedicineDialog dialog(_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.result();
}

bool WidgetPurchaseDialogs::fillNewMedicine(const std::function<bool(const Row&)>& save) {
    AddMedicineDialog dialog(_parent);
    dialog.saveWith([&dialog, &save] { return dialog.result() && save(*dialog.result()); });
    return dialog.exec() == QDialog::Accepted;
}

std::optional<Row> WidgetPurchaseDialogs::quickEditItem(const Row& item) {
    ItemQuickEditDialog dialog(_parent, item);
    dialog.exec();
    return dialog.edited();
}

bool WidgetPurchaseDialogs::fillNewParty(const QString& title, const QString& nameLabel,
                                         const QString& phoneLabel, const sales::SaveParty& save) {
    return _shared.fillNewParty(title, nameLabel, phoneLabel, save);
}

bool WidgetPurchaseDialogs::fillNewBankAccount(const sales::SaveBankAccount& save) {
    return _shared.fillNewBankAccount(save);
}

QString WidgetPurchaseDialogs::print(const purchase::SavedInvoice& invoice) {
    return _shared.print(invoice);
}

}  // namespace wexa
