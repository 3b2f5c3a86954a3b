// A medicine card saved for an item deleted meanwhile (from another window or
// another till) is refused in the person's words, with nothing written.
#include "db/app_database.h"
#include "fixtures/access_fixture.h"
#include "fixtures/expect_failure.h"
#include "invoicing/pharmacy_medicine_card_service.h"
#include "records/records_texts.h"
#include "support/errors.h"
#include "support/values.h"

#include <gtest/gtest.h>

namespace wexa {
namespace {

class MedicineCardOfAMissingItem : public test::AccessFixture {};

TEST_F(MedicineCardOfAMissingItem, IsRefusedAsAMissingRecordAndWritesNothing) {
    signInAsAdmin();
    const auto db = database().db();
    const qint64 gone = db.insert("items", {{"name", "دواء"}, {"sale_price", 12.5}});
    db.rawUpdate("DELETE FROM items WHERE id = ?", {gone});
    const qint64 before = toInt(db.scalar("SELECT COUNT(*) FROM sync_queue"));
    const Row fields[] = {{{"is_medicine", 1}},
                          {{"generic_name", "باراسيتامول"}, {"sale_price_box", 30}}};
    for (const Row& card : fields) {
        EXPECT_TRUE(test::failsWith<UserError>(
            [&] { PharmacyMedicineCardService::instance().saveMedicineProfile(gone, card); },
            records_text::kRecordNotFound));
    }
    EXPECT_EQ(toInt(db.scalar("SELECT COUNT(*) FROM pharmacy_drug_profiles")), 0);
    EXPECT_EQ(toInt(db.scalar("SELECT COUNT(*) FROM sync_queue")), before);
}

}  // namespace
}  // namespace wexa
