/*
 * Answers the counter's questions by showing dialogs over one parent widget. The dialogs built
 * here live on the stack: exec() blocks in its own event loop until the user is done, and the
 * answer is read before the dialog is destroyed. Questions common to the invoice screens are
 * passed on to invoice_dialogs, and plain confirmations to confirmDataMutation. No answer is kept
 * between calls.
 */
#include "screens/invoices/counter/widget_sales_dialogs.h"

#include "screens/invoices/counter/credit_limit_dialog.h"
#include "screens/invoices/counter/drafts_sheet.h"
#include "screens/invoices/counter/package_choice_dialog.h"
#include "screens/invoices/receipt/system_receipt_print_port.h"
#include "screens/invoices/shared/item_picker_dialog.h"
#include "screens/invoices/shared/picker_texts.h"
#include "screens/invoices/shared/text_fields_dialog.h"
#include "screens/invoices/shared/widget_invoice_dialogs.h"
#include "ui/dialogs.h"
#include "ui/ui_texts.h"

namespace wexa {

std::optional<sales::SaveChoice> WidgetSalesDialogs::chooseSave(const QString& documentLabel) {
    return invoice_dialogs::chooseSave(_parent, documentLabel);
}

// Only an accepted dialog counts as consent; closing it or pressing Esc gives false.
bool WidgetSalesDialogs::confirmCreditLimit(const QString& title, const QString& body) {
    CreditLimitDialog dialog(_parent, title, body);
    return dialog.exec() == QDialog::Accepted;
}

bool WidgetSalesDialogs::confirm(const QString& title, const QString& message,
                                 const QString& confirmLabel, bool destructive) {
    return confirmDataMutation(_parent, title, message, confirmLabel, destructive);
}

// The result of exec() is not looked at: picked() alone tells whether there is an item. The key
// sale_price makes the picker work with the selling price.
std::optional<Row> WidgetSalesDialogs::pickItem(const QString& title, const Rows& items) {
    pickers::ItemPickerDialog dialog(_parent, title, items, QStringLiteral("sale_price"));
    dialog.exec();
    return dialog.picked();
}

std::optional<Row> WidgetSalesDialogs::pickCustomer(const Rows& customers) {
    return invoice_dialogs::pickParty(_parent, picker_text::kPickCustomer,
                                      ui_text::kSupplierPickerHint, customers,
                                      QStringLiteral("customers"));
}

// Only the snapshot is printed; the invoice's own lines and total are not read here, so a change
// to the receipt has to reach the snapshot.
QString WidgetSalesDialogs::print(const sales::SavedInvoice& invoice) {
    receipt::SystemReceiptPrintPort port(_parent);
    receipt::printInvoiceSnapshot(invoice.snapshot, port);
    return {};
}

bool WidgetSalesDialogs::fillText(const QString& title, const QString& label,
                                  const QString& initial, const QString& cancelLabel,
                                  const QString& okLabel,
                                  const std::function<bool(const QString&)>& save) {
    sales::TextFieldsDialog dialog(_parent, title, {{label, initial}}, cancelLabel, okLabel, 380);
    // The callback must be in place before exec(). It holds dialog and save by reference, which is
    // sound because both outlive the blocking call. The dialog has one field, so its text is value
    // 0, and the answer of save goes back to the dialog.
    dialog.saveWith([&dialog, &save] { return save(dialog.values().value(0)); });
    return dialog.exec() == QDialog::Accepted;
}

bool WidgetSalesDialogs::fillNewParty(const QString& title, const QString& nameLabel,
                                      const QString& phoneLabel, const sales::SaveParty& save) {
    return invoice_dialogs::fillNewParty(_parent, title, nameLabel, phoneLabel, save);
}

bool WidgetSalesDialogs::fillNewBankAccount(const sales::SaveBankAccount& save) {
    return invoice_dialogs::fillNewBankAccount(_parent, save);
}

std::optional<Row> WidgetSalesDialogs::choosePackage(const Rows& packages) {
    sales::PackageChoiceDialog dialog(_parent, packages);
    dialog.exec();
    return dialog.picked();
}

// Returns the id of the chosen tile and not its position, so the answer does not depend on the
// order of the list.
std::optional<QString> WidgetSalesDialogs::chooseDraft(const QList<sales::DraftTile>& tiles) {
    DraftsSheet sheet(_parent, tiles);
    sheet.exec();
    return sheet.chosen();
}

}  // namespace wexa
