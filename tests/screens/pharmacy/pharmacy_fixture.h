#pragma once

#include "invoicing/invoicing_fixture.h"
#include "invoicing/pharmacy_inventory_service.h"
#include "invoicing/pharmacy_medicine_card_service.h"

#include <QDate>
#include <QSet>
#include <QStringList>

namespace wexa::test {

// A started tenant whose pharmacy day is fixed at 2026-06-15, with helpers
// that write cards and batches directly.
class PharmacyFixture : public InvoicingFixture {
protected:
    static inline const QDate kToday{2026, 6, 15};

    void SetUp() override {
        InvoicingFixture::SetUp();
        PharmacyMedicineCardService::instance().ensureSchema();
        PharmacyInventoryService::instance().setClock([] { return kToday; });
    }
    void TearDown() override {
        PharmacyInventoryService::instance().setClock({});
        InvoicingFixture::TearDown();
    }

    // A new user holding exactly the named permissions, signed in.
    AppUser signInHolding(const QString& username, const QStringList& permissions) {
        const qint64 id = addUser(username, "cashier");
        QSet<qint64> ids;
        for (const QString& name : permissions)
            ids.insert(permissionId(name));
        signIn(userId);
        auth().setUserPermissions(id, ids);
        return signIn(id);
    }

    static QString day(int offset) { return kToday.addDays(offset).toString(Qt::ISODate); }

    qint64 card(qint64 item, const Row& extra = {}) {
        Row row{{"item_id", item}};
        for (const auto& [column, value] : extra)
            row.set(column, value);
        insert("pharmacy_drug_profiles", row);
        return item;
    }
    // A batch of the current branch unless another is named.
    qint64 batch(qint64 item, double quantity, const QVariant& expiry, const QString& lot = "L",
                 const QString& status = "ACTIVE", const QString& branchId = {}, double cost = 2) {
        Row row{{"item_id", item},      {"lot_number", lot}, {"expiry_date", expiry},
                {"quantity", quantity}, {"unit_cost", cost}, {"status", status},
                {"company_id", 1}};
        if (!branchId.isEmpty())
            row.set("branch_id", branchId);
        return insert("pharmacy_batches", row);
    }
};

}  // namespace wexa::test
