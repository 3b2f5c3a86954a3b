/*
 * Runs each dialog modally on the stack and turns its outcome into a plain value for the caller.
 * The choice and the picked row are read after exec() returns, while the dialog still exists. The
 * two quick-add forms get their save callback before exec(), and count as saved only when the
 * dialog ends accepted.
 */
#include "screens/invoices/shared/widget_invoice_dialogs.h"

#include "screens/invoices/shared/entity_picker_dialog.h"
#include "screens/invoices/shared/picker_rows.h"
#include "screens/invoices/shared/picker_texts.h"
#include "screens/invoices/shared/quick_create_texts.h"
#include "screens/invoices/shared/save_choice_dialog.h"
#include "screens/invoices/shared/text_fields_dialog.h"
#include "support/shared_texts.h"
#include "ui/ui_texts.h"

namespace wexa::invoice_dialogs {

std::optional<sales::SaveChoice> chooseSave(QWidget* parent, const QString& documentLabel) {
    SaveChoiceDialog dialog(parent, documentLabel);
    dialog.exec();
    return dialog.choice();
}

std::optional<Row> pickParty(QWidget* parent, const QString& title, const QString& hint,
                             const Rows& parties, const QString& table) {
    namespace pt = picker_text;
    // The keys and the column titles are two lists matched by position, so a new column needs an
    // entry in both. The search callback holds its own copy of the table name.
    pickers::EntityPickerDialog dialog(
        parent, title, parties,
        {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("phone"),
         QStringLiteral("balance")},
        {pt::kColumnId, shared_text::kName, shared_text::kPhone, shared_text::kBalance}, hint,
        [table](const QString& typed) { return pickers::searchParties(table, typed); });
    dialog.exec();
    return dialog.picked();
}

// A refused save keeps the form open with what was typed.
bool fillNewParty(QWidget* parent, const QString& title, const QString& nameLabel,
                  const QString& phoneLabel, const sales::SaveParty& save) {
    namespace t = quick_create_text;
    sales::TextFieldsDialog dialog(parent, title,
                                   {{nameLabel, {}}, {phoneLabel, QStringLiteral("0")}}, t::kCancel,
                                   t::kSave, 380);
    // Capturing by reference holds here because exec() returns before the dialog and the callback
    // go out of scope. Value 0 is the name and value 1 the phone, as in the field list above.
    dialog.saveWith([&dialog, &save] {
        const QStringList values = dialog.values();
        return save(sales::NewPartyInput{values.value(0), values.value(1)});
    });
    return dialog.exec() == QDialog::Accepted;
}

bool fillNewBankAccount(QWidget* parent, const sales::SaveBankAccount& save) {
    namespace t = quick_create_text;
    sales::TextFieldsDialog dialog(
        parent, ui_text::kAddBank,
        {{t::kBankName, {}}, {ui_text::kBankCodeField, {}}, {t::kBankDetails, {}}}, t::kCancel,
        t::kSave, 460);
    // The three values follow the field list above: bank name, code, details.
    dialog.saveWith([&dialog, &save] {
        const QStringList values = dialog.values();
        return save(sales::NewBankAccountInput{values.value(0), values.value(1), values.value(2)});
    });
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace wexa::invoice_dialogs
