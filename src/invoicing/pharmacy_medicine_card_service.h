#pragma once

#include "support/row.h"

#include <QString>

namespace wexa {

class Transaction;

// The medicine card of an item (pharmacy_drug_profiles): names and strength,
// prescription and control class, reorder point, minimum stock and the
// three-level units. Saving a card also copies what other screens read from the
// item itself (carton size, purchase unit name, minimum stock, reorder level,
// sale price) into the item's row. Stateless.
class PharmacyMedicineCardService {
public:
    static PharmacyMedicineCardService& instance();

    // Writes the card of the item and the item's copied columns in one
    // transaction, so the item never disagrees with its card. `fields` holds
    // card columns by name (any may be missing; other keys are ignored).
    // A new card requires pharmacy.create of the signed-in user, a change to
    // an existing one pharmacy.edit, and so does a new card whose box price
    // would change the item's sale price; an item id below 1 writes nothing.
    // An item of another company, a price beyond the amount bound or a count
    // beyond the quantity bound is refused with nothing written.
    void saveMedicineProfile(qint64 itemId, const Row& fields) const;
    // The same inside the caller's transaction (ensureSchema first, outside it).
    void saveMedicineProfileTx(Transaction& tx, qint64 itemId, const Row& fields) const;

    // A new item and its card in one transaction (a medicine added while
    // buying): a failure keeps neither, so no item is ever without its card.
    // `item` is inserted through the generic repository (its permission and
    // scope), `card` as saveMedicineProfile takes it. The new item's id.
    qint64 createItemWithCard(const Row& item, const Row& card) const;

    // Creates the card table when it is still missing.
    void ensureSchema() const;

private:
    PharmacyMedicineCardService() = default;
    // Writes the card and the item's copied columns, with no permission check.
    void _writeTx(Transaction& tx, qint64 itemId, const Row& fields, bool exists) const;
};

}  // namespace wexa
