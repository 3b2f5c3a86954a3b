#include "screens/invoices/counter/widget_sales_dialogs.h"

#include "screens/invoices/counter/credit_limit_dialog.h"
#include "screens/invoices/counter/drafts_sheet.h"
#include "screens/invoices/counter/package_choice_dialog.h"
#include "screens/invoices/counter/save_choice_dialog.h"
#include "screens/invoices/receipt/system_receipt_print_port.h"
#include "screens/invoices/shared/entity_picker_dialog.h"
#include "screens/invoices/shared/item_picker_dialog.h"
#include "screens/invoices/shared/picker_rows.h"
#include "screens/invoices/shared/picker_texts.h"
#include "screens/invoices/shared/quick_create_texts.h"
#include "screens/invoices/shared/text_fields_dialog.h"
#include "support/shared_texts.h"
#include "ui/dialogs.h"
#include "ui/ui_texts.h"

namespace wexa {

std::optional<sales::SaveChoice> WidgetSalesDialogs::chooseSave(const QString& documentLabel) {
    SaveChoiceDialog dialog(_parent, documentLabel);
    dialog.exec();
    return dialog.choice();
}

bool WidgetSalesDialogs::confirmCreditLimit(const QString& title, const QString& body) {
    CreditLimitDialog dialog(_parent, title, body);
    return dialog.exec() == QDialog::Accepted;
}

bool WidgetSalesDialogs::confirm(const QString& title, const QString& message,
                                 const QString& confirmLabel, bool destructive) {
    return confirmDataMutation(_parent, title, message, confirmLabel, destructive);
}

std::optional<Row> WidgetSalesDialogs::pickItem(const QString& title, const Rows& items) {
    pickers::ItemPickerDialog dialog(_parent, title, items, QStringLiteral("sale_price"));
    dialog.exec();
    return dialog.picked();
}

std::optional<Row> WidgetSalesDialogs::pickCustomer(const Rows& customers) {
    namespace pt = picker_text;
    pickers::EntityPickerDialog dialog(
        _parent, pt::kPickCustomer, customers,
        {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("phone"),
         QStringLiteral("balance")},
        {pt::kColumnId, shared_text::kName, shared_text::kPhone, shared_text::kBalance},
        ui_text::kSupplierPickerHint, [](const QString& text) {
            return pickers::searchParties(QStringLiteral("customers"), text);
        });
    dialog.exec();
    return dialog.picked();
}

QString WidgetSalesDialogs::print(const sales::SavedInvoice& invoice) {
    receipt::SystemReceiptPrintPort port(_parent);
    receipt::printInvoiceSnapshot(invoice.snapshot, port);
    return {};
}

std::optional<QString> WidgetSalesDialogs::askText(const QString& title, const QString& label,
                                                   const QString& initial,
                                                   const QString& cancelLabel,
                                                   const QString& okLabel) {
    sales::TextFieldsDialog dialog(_parent, title, {{label, initial}}, cancelLabel, okLabel, 380);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.values().value(0);
}

// A refused save keeps the form open with what was typed.
bool WidgetSalesDialogs::fillNewParty(const QString& title, const QString& nameLabel,
                                      const QString& phoneLabel, const sales::SaveParty& save) {
    namespace t = quick_create_text;
    sales::TextFieldsDialog dialog(_parent, title,
                                   {{nameLabel, {}}, {phoneLabel, QStringLiteral("0")}}, t::kCancel,
                                   t::kSave, 380);
    dialog.saveWith([&dialog, &save] {
        const QStringList values = dialog.values();
        return save(sales::NewPartyInput{values.value(0), values.value(1)});
    });
    return dialog.exec() == QDialog::Accepted;
}

bool WidgetSalesDialogs::fillNewBankAccount(const sales::SaveBankAccount& save) {
    namespace t = quick_create_text;
    sales::TextFieldsDialog dialog(
        _parent, ui_text::kAddBank,
        {{t::kBankName, {}}, {ui_text::kBankCodeField, {}}, {t::kBankDetails, {}}}, t::kCancel,
        t::kSave, 460);
    dialog.saveWith([&dialog, &save] {
        const QStringList values = dialog.values();
        return save(sales::NewBankAccountInput{values.value(0), values.value(1), values.value(2)});
    });
    return dialog.exec() == QDialog::Accepted;
}

std::optional<Row> WidgetSalesDialogs::choosePackage(const Rows& packages) {
    sales::PackageChoiceDialog dialog(_parent, packages);
    dialog.exec();
    return dialog.picked();
}

std::optional<QString> WidgetSalesDialogs::chooseDraft(const QList<sales::DraftTile>& tiles) {
    DraftsSheet sheet(_parent, tiles);
    sheet.exec();
    return sheet.chosen();
}

}  // namespace wexa
