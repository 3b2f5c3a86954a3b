/*
 * Gives the dialogs that an implementation may leave out their default answers, those of a
 * cancelled form.
 */
#include "screens/invoices/purchases/purchase_dialogs.h"

namespace wexa::purchase {

std::optional<sales::NewPartyInput> PurchaseDialogs::askNewParty(const QString&, const QString&,
                                                                 const QString&) {
    return std::nullopt;
}

std::optional<sales::NewBankAccountInput> PurchaseDialogs::askNewBankAccount() {
    return std::nullopt;
}

// `save` is not called when the form gives no row, and its refusal is not asked again here.
bool PurchaseDialogs::fillNewMedicine(const std::function<bool(const Row&)>& save) {
    const std::optional<Row> row = addMedicine();
    return row && save(*row);
}

}  // namespace wexa::purchase
