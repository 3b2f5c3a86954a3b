/*
 * Exercises saving a medicine's card and copying its unit and price data onto the item. Tests
 * start with an administrator signed in and one item without a card, save through the service, and
 * read the rows back with SQL. A save fills missing or unreadable fields with defaults, writes
 * card and item together or not at all, and updates the item only when a copied value differs. The
 * last test creates an item and its card in one call.
 */
#include "invoicing/pharmacy_medicine_card_service.h"
#include "db/app_database.h"
#include "fixtures/access_fixture.h"
#include "fixtures/expect_failure.h"
#include "fixtures/invariant_fixture.h"
#include "invoicing/medicine_card_texts.h"
#include "records/records_texts.h"
#include "support/errors.h"
#include "support/shared_texts.h"
#include "support/support_texts.h"
#include "support/values.h"

#include <gtest/gtest.h>

#include <limits>

namespace wexa {
namespace {

using namespace medicine_card_text;

class MedicineCards : public test::AccessFixture {
protected:
    // The base SetUp() comes first because the sign-in and the insert use what it provides. The
    // sale price of 12.5 is what a card without a box price must leave alone.
    void SetUp() override {
        AccessFixture::SetUp();
        signInAsAdmin();
        itemId = database().db().insert(
            "items", {{"name", "دواء"}, {"sale_price", 12.5}, {"pieces_per_carton", 1}});
    }
    PharmacyMedicineCardService& service() { return PharmacyMedicineCardService::instance(); }
    // value(0) gives an empty Row when the query finds nothing, so card().isEmpty() means the item
    // has no card.
    Row card() {
        return database()
            .db()
            .rawQuery("SELECT * FROM pharmacy_drug_profiles WHERE item_id = ?", {itemId})
            .value(0);
    }
    Row item() {
        return database().db().rawQuery("SELECT * FROM items WHERE id = ?", {itemId}).value(0);
    }
    qint64 itemId = 0;
};

// By default a box is one strip of one unit and is sold only as a box. The missing box price is
// stored as null rather than 0.
TEST_F(MedicineCards, ACardWithOnlyTheMedicineFlagTakesTheDefaults) {
    service().saveMedicineProfile(itemId, {{"is_medicine", 1}});
    const Row saved = card();
    EXPECT_EQ(toText(saved.value("base_unit_name")), shared_text::kPillUnit);
    EXPECT_EQ(toText(saved.value("strip_unit_name")), shared_text::kStripUnit);
    EXPECT_EQ(toText(saved.value("box_unit_name")), shared_text::kBoxUnit);
    EXPECT_EQ(toDouble(saved.value("units_per_strip")), 1);
    EXPECT_EQ(toDouble(saved.value("strips_per_box")), 1);
    EXPECT_EQ(toInt(saved.value("allow_base_sale")), 0);
    EXPECT_EQ(toInt(saved.value("allow_strip_sale")), 0);
    EXPECT_EQ(toInt(saved.value("allow_box_sale")), 1);
    EXPECT_TRUE(saved.value("sale_price_box").isNull());
    EXPECT_EQ(toText(saved.value("default_sale_unit")), "BOX");
    EXPECT_EQ(toText(saved.value("purchase_unit_code")), "BOX");
    EXPECT_EQ(toText(saved.value("controlled_schedule")), "NONE");
    EXPECT_EQ(toText(saved.value("sync_status")), "pending");
    const Row copied = item();
    EXPECT_EQ(toDouble(copied.value("pieces_per_carton")), 1);
    EXPECT_EQ(toText(copied.value("purchase_unit_name")), shared_text::kBoxUnit);
    // No box price: the item's own sale price stays.
    EXPECT_EQ(toDouble(copied.value("sale_price")), 12.5);
}

// The cases save to the same item in turn, so some also show that a stored value is not carried
// over: strip sale is 1 when "maybe" arrives and falls to its default of 0, and units per strip
// goes from 2.5 to 1 when 0 is given. Defaults differ by field, as "maybe" gives 1 for box sale.
TEST_F(MedicineCards, FieldsAreReadLeniently) {
    struct Case {
        const char* name;
        Row fields;
        const char* column;
        QVariant expected;
    };
    const Case cases[] = {
        {"strip sale as Yes", {{"allow_strip_sale", "Yes"}}, "allow_strip_sale", 1},
        {"strip sale as on", {{"allow_strip_sale", " on "}}, "allow_strip_sale", 1},
        {"strip sale as 1", {{"allow_strip_sale", 1}}, "allow_strip_sale", 1},
        {"strip sale as a stray word", {{"allow_strip_sale", "maybe"}}, "allow_strip_sale", 0},
        {"box sale as a stray word", {{"allow_box_sale", "maybe"}}, "allow_box_sale", 1},
        {"box sale as off", {{"allow_box_sale", "off"}}, "allow_box_sale", 0},
        {"default unit in lower case",
         {{"default_sale_unit", " strip "}},
         "default_sale_unit",
         "STRIP"},
        {"unknown unit code", {{"default_sale_unit", "pack"}}, "default_sale_unit", "BOX"},
        {"concentration alone", {{"concentration", "500mg"}}, "strength", "500mg"},
        {"strength alone", {{"strength", "5%"}}, "concentration", "5%"},
        {"units per strip with a decimal comma",
         {{"units_per_strip", "2,5"}},
         "units_per_strip",
         2.5},
        {"zero units per strip", {{"units_per_strip", 0}}, "units_per_strip", 1.0},
        {"empty strips per box", {{"strips_per_box", ""}}, "strips_per_box", 1.0},
        {"box price 0", {{"sale_price_box", 0}}, "sale_price_box", QVariant()},
        {"blank unit name", {{"box_unit_name", "  "}}, "box_unit_name", shared_text::kBoxUnit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service().saveMedicineProfile(itemId, c.fields);
        const QVariant stored = card().value(c.column);
        // A null QVariant among the cases means the column itself must be null. Other values are
        // compared as text, so numbers, codes and names can share one loop.
        if (c.expected.isNull()) {
            EXPECT_TRUE(stored.isNull());
        } else {
            EXPECT_EQ(toText(stored), toText(c.expected));
        }
    }
}

// The carton size is units per strip times strips per box, 10 * 2.5 = 25, with the text "2.5" read
// as a number. The box unit becomes the item's purchase unit, and the box price replaces 12.5.
TEST_F(MedicineCards, TheItemCopiesCartonSizeAndBoxPrice) {
    service().saveMedicineProfile(itemId, {{"units_per_strip", 10},
                                           {"strips_per_box", "2.5"},
                                           {"box_unit_name", "عبوة"},
                                           {"sale_price_box", 45},
                                           {"min_stock", 3}});
    const Row copied = item();
    EXPECT_EQ(toDouble(copied.value("pieces_per_carton")), 25);
    EXPECT_EQ(toText(copied.value("purchase_unit_name")), "عبوة");
    EXPECT_EQ(toDouble(copied.value("sale_price")), 45);
    EXPECT_EQ(toDouble(card().value("min_stock")), 3);
}

TEST_F(MedicineCards, SavingTwiceKeepsTheFirstCreationTime) {
    service().saveMedicineProfile(itemId, {{"generic_name", "أ"}});
    // Marker values are written by hand because two saves in quick succession could carry the same
    // timestamp, which would hide a rewrite.
    database().db().rawUpdate(
        "UPDATE pharmacy_drug_profiles SET created_at = '2020-01-01', local_uuid = 'u1' "
        "WHERE item_id = ?",
        {itemId});
    service().saveMedicineProfile(itemId, {{"generic_name", "ب"}});
    const Row saved = card();
    EXPECT_EQ(toText(saved.value("created_at")), "2020-01-01");
    EXPECT_EQ(toText(saved.value("local_uuid")), "u1");
    EXPECT_EQ(toText(saved.value("generic_name")), "ب");
}

// The sync status reveals whether the item was written, since an update puts it back to pending.
// Saving 20 again leaves it synced, while 21 differs from the stored price.
TEST_F(MedicineCards, AnItemThatAlreadyAgreesIsNotWrittenAgain) {
    service().saveMedicineProfile(itemId, {{"sale_price_box", 20}});
    database().db().rawUpdate("UPDATE items SET sync_status = 'synced' WHERE id = ?", {itemId});
    service().saveMedicineProfile(itemId, {{"sale_price_box", 20}});
    EXPECT_EQ(toText(item().value("sync_status")), "synced");
    service().saveMedicineProfile(itemId, {{"sale_price_box", 21}});
    EXPECT_EQ(toText(item().value("sync_status")), "pending");
}

TEST_F(MedicineCards, CardAndItemAreWrittenTogetherOrNotAtAll) {
    // A trigger refusing the item's update stands for any failure after the card.
    database().db().execute(
        "CREATE TRIGGER refuse_item_update BEFORE UPDATE ON items "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The price of 30 differs from the item's 12.5, so the save has to update the item and the
    // trigger fires. A card whose values the item already held would never reach it.
    EXPECT_THROW(service().saveMedicineProfile(itemId, {{"sale_price_box", 30}}), DbError);
    EXPECT_TRUE(card().isEmpty());
}

TEST_F(MedicineCards, RefusalsWriteNothing) {
    // An item id of 0 is no error: the call returns quietly and writes nothing. The cashier's
    // attempt further down throws instead.
    service().saveMedicineProfile(0, {{"is_medicine", 1}});
    EXPECT_EQ(toInt(database().db().scalar("SELECT COUNT(*) FROM pharmacy_drug_profiles")), 0);
    auth().clearSession();
    signIn(addUser("cashier1", "cashier"));
    EXPECT_THROW(service().saveMedicineProfile(itemId, {{"is_medicine", 1}}), UserError);
    EXPECT_TRUE(card().isEmpty());
}

// A card is the current company's item's; its prices and counts stay within
// what any pharmacy uses, however they were typed.
TEST_F(MedicineCards, AnotherCompanysItemAndValuesBeyondTheBoundsAreRefused) {
    const qint64 foreign = database().db().insert(
        "items", {{"name", "دواء آخر"}, {"sale_price", 4}, {"company_id", 2}});
    // A 1 followed by 308 zeros is 1e308, still below the largest double of about 1.8e308, so it
    // reads as a finite number and the price bound has to catch it.
    const QString digits309 = "1" + QString(308, '0');
    // Runs before any hashes are taken, so schema changes made by the service cannot show up as a
    // write by a refused save.
    service().ensureSchema();
    const struct {
        const char* name;
        // 0 stands for the fixture's own item.
        qint64 item;
        Row fields;
        QString refusal;
    } cases[] = {
        {"another company's item", foreign, {{"is_medicine", 1}}, records_text::kOtherCompanyRow},
        {"box price of 309 digits",
         0,
         {{"sale_price_box", digits309}},
         support_text::kPriceBeyondBound},
        {"strip price 1e13", 0, {{"sale_price_strip", 1e13}}, support_text::kPriceBeyondBound},
        {"units per strip a barcode",
         0,
         {{"units_per_strip", "6221234567890"}},
         support_text::kQuantityBeyondBound},
        {"infinite minimum stock",
         0,
         {{"min_stock", std::numeric_limits<double>::infinity()}},
         support_text::kQuantityBeyondBound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 target = c.item > 0 ? c.item : itemId;
        const auto before = test::tableHashes();
        try {
            service().saveMedicineProfile(target, c.fields);
            ADD_FAILURE() << "not refused";
        } catch (const UserError& error) {
            EXPECT_EQ(error.message(), c.refusal);
        }
        EXPECT_EQ(test::tableHashes(), before);
    }
}

// A new medicine is held to what the item's other writers hold it to: no
// negative or absurd price, a name that is more than blanks, and the current
// company's, whatever the row given says.
TEST_F(MedicineCards, ANewMedicineIsRefusedWhatTheItemsOtherWritersRefuse) {
    service().ensureSchema();
    const Row item{{"name", "أموكسيل"}, {"purchase_price", 8}, {"sale_price", 12}};
    // Changes one column in a copy, so a refusal has a single cause and the original row stays
    // valid for the last save.
    const auto with = [&](const char* column, const QVariant& value) {
        Row changed = item;
        changed.set(column, value);
        return changed;
    };
    // Prices are checked on the item row, also when given as text like "-0.1", and on the card,
    // where -12 is refused although the item row is fine. A null name is refused like a blank one.
    const struct {
        const char* name;
        Row item;
        Row card;
        QString refusal;
    } cases[] = {
        {"a negative sale price", with("sale_price", -5), {}, support_text::kPriceNegative},
        {"a negative box price", item, {{"sale_price_box", -12}}, support_text::kPriceNegative},
        {"a negative purchase price",
         with("purchase_price", "-0.1"),
         {},
         support_text::kPriceNegative},
        {"a sale price of 1e308", with("sale_price", 1e308), {}, support_text::kPriceBeyondBound},
        {"a blank name", with("name", "   "), {}, support_text::kNameRequired},
        {"no name", with("name", QVariant()), {}, support_text::kNameRequired},
        {"another company's row", with("company_id", 2), {}, records_text::kOtherCompanyOrYear},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = test::tableHashes();
        EXPECT_TRUE(test::failsWith<UserError>(
            [&] { service().createItemWithCard(c.item, c.card); }, c.refusal));
        EXPECT_EQ(test::tableHashes(), before);
    }
    // The unchanged row is accepted. It names no company, yet the item ends up in company 1.
    const qint64 created = service().createItemWithCard(item, {{"sale_price_box", 12}});
    EXPECT_EQ(toInt(database().db().scalar("SELECT company_id FROM items WHERE id = ?", {created})),
              1);
}

}  // namespace
}  // namespace wexa
