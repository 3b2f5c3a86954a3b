/*
 * Answers the purchase screen's questions with modal dialogs over one parent widget. Questions
 * that other invoice screens can ask too go to the invoice_dialogs helpers, while item search, new
 * medicines and quick edits run a dialog built on the stack. Such a dialog is read before its
 * method returns, since it is destroyed there.
 */
#include "screens/invoices/purchases/widget_purchase_dialogs.h"

#include "screens/invoices/purchases/add_medicine_dialog.h"
#include "screens/invoices/purchases/item_quick_edit_dialog.h"
#include "screens/invoices/purchases/purchase_texts.h"
#include "screens/invoices/receipt/system_receipt_print_port.h"
#include "screens/invoices/shared/item_search_dialog.h"
#include "screens/invoices/shared/widget_invoice_dialogs.h"
#include "ui/dialogs.h"

namespace wexa {

std::optional<purchase::SaveChoice> WidgetPurchaseDialogs::chooseSave(const QString& label) {
    return invoice_dialogs::chooseSave(_parent, label);
}

bool WidgetPurchaseDialogs::confirm(const QString& title, const QString& message,
                                    const QString& confirmLabel, bool destructive) {
    return confirmDataMutation(_parent, title, message, confirmLabel, destructive);
}

std::optional<Row> WidgetPurchaseDialogs::pickSupplier(const Rows& suppliers) {
    return invoice_dialogs::pickParty(_parent, purchase_text::kSupplierPickerTitle,
                                      purchase_text::kSupplierPickerHint, suppliers,
                                      QStringLiteral("suppliers"));
}

std::optional<Row> WidgetPurchaseDialogs::pickItem(
    const Rows& items, const QString& keyword, const std::function<std::optional<Row>()>& addNew,
    const purchase::ItemSearch& search) {
    pickers::ItemSearchDialog dialog(_parent, items, keyword, addNew, search);
    // The exec result is not looked at: picked() alone tells whether an item was chosen.
    dialog.exec();
    return dialog.picked();
}

std::optional<Row> WidgetPurchaseDialogs::addMedicine() {
    AddMedicineDialog dialog(_parent);
    // Unlike pickItem, the result counts only after an accepted dialog; closing it any other way
    // gives nullopt.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.result();
}

bool WidgetPurchaseDialogs::fillNewMedicine(const std::function<bool(const Row&)>& save) {
    AddMedicineDialog dialog(_parent);
    // Capturing by reference holds because exec() below returns before dialog and save go out of
    // scope. The result is tested first, so save is not called with an empty optional.
    dialog.saveWith([&dialog, &save] { return dialog.result() && save(*dialog.result()); });
    return dialog.exec() == QDialog::Accepted;
}

bool WidgetPurchaseDialogs::quickEditItem(const Row& item, const purchase::SaveQuickEdit& save) {
    ItemQuickEditDialog dialog(_parent, item);
    // The writer has to be set before exec(), which blocks until the dialog closes.
    dialog.writeWith(save);
    return dialog.exec() == QDialog::Accepted;
}

bool WidgetPurchaseDialogs::fillNewParty(const QString& title, const QString& nameLabel,
                                         const QString& phoneLabel, const sales::SaveParty& save) {
    return invoice_dialogs::fillNewParty(_parent, title, nameLabel, phoneLabel, save);
}

bool WidgetPurchaseDialogs::fillNewBankAccount(const sales::SaveBankAccount& save) {
    return invoice_dialogs::fillNewBankAccount(_parent, save);
}

QString WidgetPurchaseDialogs::print(const purchase::SavedInvoice& invoice) {
    receipt::SystemReceiptPrintPort port(_parent);
    // The port lives on the stack, which is enough because its print returns only once the dialog
    // has closed.
    receipt::printInvoiceSnapshot(invoice.snapshot, port);
    return {};
}

}  // namespace wexa
