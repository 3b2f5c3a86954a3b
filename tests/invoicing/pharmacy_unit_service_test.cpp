/*
 * Checks how a row of item and pharmacy card columns becomes a unit profile, and what that profile
 * then answers: the price of a level, the units offered for sale and the text of a stock figure.
 * The tests build rows in memory, turn them into profiles through the service and compare the
 * answers with figures worked out by hand. A last test covers the invoice line that takes over a
 * chosen unit and counts its quantity in base units.
 */
#include "invoicing/pharmacy_unit_service.h"
#include "invoicing/invoice_line.h"

#include <gtest/gtest.h>

namespace wexa {
namespace {

PharmacyUnitProfile profileOf(const Row& row) {
    return PharmacyUnitService::instance().fromRow(row);
}

// A medicine of 10 pills a strip and 3 strips a box, every level sold.
Row medicineRow() {
    // One box is 10 * 3 = 30 base units, the figure behind the factors, prices and stock texts
    // expected below.
    return Row{{"is_medicine", 1},          {"units_per_strip", 10}, {"strips_per_box", 3},
               {"allow_base_sale", 1},      {"allow_strip_sale", 1}, {"allow_box_sale", 1},
               {"default_sale_unit", "BOX"}};
}

// Takes the row by value and returns the changed copy, so the caller's row stays as it was and
// calls can be nested.
Row with(Row row, const QString& column, const QVariant& value) {
    row.set(column, value);
    return row;
}

TEST(PharmacyUnitService, ReadsEachColumnByItsRule) {
    const PharmacyUnitProfile plain = profileOf(Row{{"purchase_unit_name", " كرتونة "}});
    EXPECT_FALSE(plain.isMedicine);
    // The one name given, trimmed, serves both the base and the box, while the strip keeps its
    // default name.
    EXPECT_EQ(plain.baseUnitName, "كرتونة");
    EXPECT_EQ(plain.boxUnitName, "كرتونة");
    EXPECT_EQ(plain.stripUnitName, "شريط");
    EXPECT_TRUE(plain.allowBaseSale);
    EXPECT_FALSE(plain.allowStripSale);
    EXPECT_FALSE(plain.allowBoxSale);
    EXPECT_EQ(plain.defaultSaleUnit, "BASE");
    EXPECT_EQ(plain.purchaseUnitCode, "BASE");
    EXPECT_EQ(profileOf(Row{}).baseUnitName, "قطعة");

    // The invoice screens' queries give the card columns a ph_ prefix; a null
    // own column falls through to the alias.
    const PharmacyUnitProfile aliased = profileOf(Row{{"is_medicine", QVariant()},
                                                      {"ph_is_medicine", "1"},
                                                      {"ph_units_per_strip", "2,5"},
                                                      {"ph_strips_per_box", "-4"},
                                                      {"ph_default_sale_unit", " strip "},
                                                      {"ph_sale_price_strip", "0"}});
    EXPECT_TRUE(aliased.isMedicine);
    EXPECT_EQ(aliased.baseUnitName, "حبة");
    EXPECT_EQ(aliased.boxUnitName, "علبة");
    // A decimal comma reads as a point, and the negative count checked next falls back to 1.
    EXPECT_DOUBLE_EQ(aliased.unitsPerStrip, 2.5);
    EXPECT_DOUBLE_EQ(aliased.stripsPerBox, 1);
    // For a medicine a missing base flag reads as not allowed, the reverse of the plain item
    // above.
    EXPECT_FALSE(aliased.allowBaseSale);
    EXPECT_TRUE(aliased.allowBoxSale);  // missing reads allowed
    EXPECT_EQ(aliased.defaultSaleUnit, "STRIP");
    EXPECT_EQ(aliased.purchaseUnitCode, "BOX");
    // A stored price of 0 counts as no price at all.
    EXPECT_FALSE(aliased.salePriceStrip.has_value());

    // A flag is a whole number equal to 1: a stored 1.0 reads as not set.
    EXPECT_FALSE(profileOf(Row{{"is_medicine", 1.0}}).isMedicine);
}

TEST(PharmacyUnitService, DerivesMissingPricesDownwardFromTheBox) {
    struct Case {
        const char* name;
        Row row;
        double box, strip, base;
    };
    const Row medicine = medicineRow();
    // Expected box, strip and base prices for an item price of 90. A box at 60 gives 60 / 3 = 20 a
    // strip and 20 / 10 = 2 a pill. A strip price of 25 replaces the 20 and gives 2.5 a pill,
    // while a base price of 4 changes nothing above it.
    const Case cases[] = {
        {"card box price only", with(medicine, "sale_price_box", 60), 60, 20, 2},
        {"card strip price wins for its level",
         with(with(medicine, "sale_price_box", 60), "sale_price_strip", 25), 60, 25, 2.5},
        {"item price as the box price", medicine, 90, 30, 3},
        {"card base price alone", with(medicine, "sale_price_base", 4), 90, 30, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PharmacyUnitProfile profile = profileOf(c.row);
        EXPECT_DOUBLE_EQ(profile.derivedPriceFor("box", 90), c.box);
        EXPECT_DOUBLE_EQ(profile.derivedPriceFor("STRIP", 90), c.strip);
        EXPECT_DOUBLE_EQ(profile.derivedPriceFor("BASE", 90), c.base);
        // An unknown level code is priced as the base unit.
        EXPECT_DOUBLE_EQ(profile.derivedPriceFor("anything", 90), c.base);
    }
}

TEST(PharmacyUnitService, OffersAllowedLevelsBoxFirst) {
    const PharmacyUnitProfile all = profileOf(with(medicineRow(), "sale_price_box", 60));
    const QList<PharmacyUnitOption> expected{
        {"BOX", "علبة", 30, 60}, {"STRIP", "شريط", 10, 20}, {"BASE", "حبة", 1, 2}};
    EXPECT_EQ(all.saleOptions(0), expected);
    EXPECT_EQ(all.defaultSaleOption(0), expected[0]);

    Row stripDefault = with(medicineRow(), "default_sale_unit", "strip");
    EXPECT_EQ(profileOf(stripDefault).defaultSaleOption(90).code, "STRIP");

    // A default level that is not sold gives the first allowed one.
    Row baseOnly = with(with(medicineRow(), "allow_box_sale", 0), "allow_strip_sale", 0);
    // The row's default is still BOX here.
    EXPECT_EQ(profileOf(baseOnly).defaultSaleOption(90).code, "BASE");

    // Nothing allowed still offers exactly the box.
    const Row none = with(baseOnly, "allow_base_sale", 0);
    const QList<PharmacyUnitOption> boxOnly{{"BOX", "علبة", 30, 90}};
    EXPECT_EQ(profileOf(none).saleOptions(90), boxOnly);

    const QList<PharmacyUnitOption> plain{{"BASE", "قطعة", 1, 7.5}};
    EXPECT_EQ(profileOf(Row{}).saleOptions(7.5), plain);
}

TEST(PharmacyUnitService, WritesBaseStockByLevel) {
    const PharmacyUnitProfile medicine = profileOf(medicineRow());
    const PharmacyUnitProfile single =
        profileOf(Row{{"is_medicine", 1}, {"units_per_strip", 1}, {"strips_per_box", 1}});
    const PharmacyUnitProfile plain = profileOf(Row{});
    struct Case {
        const PharmacyUnitProfile* profile;
        double quantity;
        const char* expected;
    };
    // 75 is 2 * 30 + 1 * 10 + 5, and levels that come to zero are left out. A medicine's part of a
    // pill is cut off, so 29.6 shows 9 pills after 2 strips, while a plain item keeps two
    // decimals. The sign of -31 is written once, in front.
    const Case cases[] = {
        {&medicine, 75, "2 علبة + 1 شريط + 5 حبة"},
        {&medicine, 30, "1 علبة"},
        {&medicine, 29.6, "2 شريط + 9 حبة"},
        {&medicine, 0, "0 حبة"},
        {&medicine, 7.9, "7 حبة"},
        {&medicine, -31, "-1 علبة + 1 حبة"},
        {&single, 3, "3 حبة"},
        {&plain, 2.5, "2.50 قطعة"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        EXPECT_EQ(c.profile->formatBaseStock(c.quantity), QString::fromUtf8(c.expected));
    }
}

TEST(InvoiceLine, CountsAnUnusableFactorAsOne) {
    InvoiceLine line;
    line.qty = 4;
    line.price = 2.5;
    line.unitFactor = 0;
    EXPECT_DOUBLE_EQ(line.baseQuantity(), 4);
    EXPECT_DOUBLE_EQ(line.amount(), 10);

    // Taking a unit replaces code, name, factor and price but keeps the quantity, and the factor
    // -3 is stored as 1.
    line.applyUnit({"BOX", "علبة", -3, 60});
    EXPECT_EQ(line.unitCode, "BOX");
    EXPECT_EQ(line.unitName, "علبة");
    EXPECT_DOUBLE_EQ(line.unitFactor, 1);
    EXPECT_DOUBLE_EQ(line.price, 60);
    EXPECT_DOUBLE_EQ(line.qty, 4);

    line.applyUnit({"STRIP", "شريط", 10, 20});
    EXPECT_DOUBLE_EQ(line.baseQuantity(), 40);
}

}  // namespace
}  // namespace wexa
