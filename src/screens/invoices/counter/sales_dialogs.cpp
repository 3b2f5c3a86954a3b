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

std::optional<Row> SalesDialogs::choosePackage(const Rows&) {
    return std::nullopt;
}

std::optional<QString> SalesDialogs::chooseDraft(const QList<DraftTile>&) {
    return std::nullopt;
}

}  // namespace wexa::sales
