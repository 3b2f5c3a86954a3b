/*
 * Supplies the default answers of SalesDialogs, for implementations that override only some of its
 * dialogs. The ask and choose methods answer as if cancelled, and the fill methods are built on
 * the ask methods, so overriding an ask method also serves its fill method.
 */
#include "screens/invoices/counter/sales_dialogs.h"

namespace wexa::sales {

std::optional<QString> SalesDialogs::askText(const QString&, const QString&, const QString&,
                                             const QString&, const QString&) {
    return std::nullopt;
}

std::optional<NewPartyInput> SalesDialogs::askNewParty(const QString&, const QString&,
                                                       const QString&) {
    return std::nullopt;
}

std::optional<NewBankAccountInput> SalesDialogs::askNewBankAccount() {
    return std::nullopt;
}

bool SalesDialogs::fillNewParty(const QString& title, const QString& nameLabel,
                                const QString& phoneLabel, const SaveParty& save) {
    const std::optional<NewPartyInput> input = askNewParty(title, nameLabel, phoneLabel);
    // A cancelled form never reaches `save`, and a refused save returns false without asking
    // again.
    return input && save(*input);
}

bool SalesDialogs::fillNewBankAccount(const SaveBankAccount& save) {
    const std::optional<NewBankAccountInput> input = askNewBankAccount();
    return input && save(*input);
}

bool SalesDialogs::fillText(const QString& title, const QString& label, const QString& initial,
                            const QString& cancelLabel, const QString& okLabel,
                            const std::function<bool(const QString&)>& save) {
    const std::optional<QString> text = askText(title, label, initial, cancelLabel, okLabel);
    // Tests whether there is an answer, not whether it has text, so an empty string still goes to
    // `save`.
    return text && save(*text);
}

std::optional<Row> SalesDialogs::choosePackage(const Rows&) {
    return std::nullopt;
}

std::optional<QString> SalesDialogs::chooseDraft(const QList<DraftTile>&) {
    return std::nullopt;
}

}  // namespace wexa::sales
