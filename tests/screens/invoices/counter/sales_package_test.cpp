/*
 * Pins the arithmetic and the stock rule for selling a package, a set of items under one price.
 * The functions that need no database come first, on items and cart lines built by hand: one
 * settles the price, one spreads it over the lines and merges them into the cart, one lists what
 * the stock cannot cover. The last test stores a package and sells it through the dialog, where
 * the price, the stock check and the cart come together.
 */
#include "screens/invoices/counter/counter_extras_fixture.h"
#include "screens/invoices/counter/package_texts.h"
#include "screens/invoices/counter/sales_packages_logic.h"
#include "support/shared_texts.h"

namespace wexa::test {
namespace {

using sales::PackageItem;

// The stock of 1000 keeps shortages out of the way unless a case sets its own, and an item without
// a name is called after its id.
PackageItem item(qint64 id, double qty, double price, double stock = 1000,
                 const QString& name = {}) {
    PackageItem p;
    p.itemId = id;
    p.packageQty = qty;
    p.salePrice = price;
    p.stock = stock;
    p.name = name.isEmpty() ? QString("item %1").arg(id) : name;
    return p;
}

// By default a line in base pieces. The factor is how many pieces one unit holds, so 2 of a box
// with factor 10 are 20 pieces.
InvoiceLine cartLine(qint64 id, double qty, double price, const QString& unit = "BASE",
                     double factor = 1) {
    InvoiceLine line;
    line.itemId = id;
    line.qty = qty;
    line.price = price;
    line.unitCode = unit;
    line.unitFactor = factor;
    return line;
}

TEST(PackagePricing, SpreadsThePriceOverTheLinesByListValue) {
    struct Case {
        const char* name;
        QList<PackageItem> items;
        QVariant price;
        QList<double> lineValues;
    };
    // Two at 30 and one at 40 list at 100, so a price of 90 gives 60 × 0.9 = 54 and 40 × 0.9 = 36.
    // With no list value to weigh by, 50 is split by line and not by piece: 25 each, although the
    // quantities are 1 and 3. A negative price falls back to the list total of 100, while a
    // missing one counts as 0.
    const Case cases[] = {
        {"a discount falls on the items by list value",
         {item(1, 2, 30), item(2, 1, 40)},
         90.0,
         {54, 36}},
        {"items worth nothing share evenly", {item(1, 1, 0), item(2, 3, 0)}, 50.0, {25, 25}},
        {"a negative price sells at the list total",
         {item(1, 2, 30), item(2, 1, 40)},
         -1.0,
         {60, 40}},
        {"no price at all sells for nothing", {item(1, 2, 30)}, QVariant(), {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double price = sales::packagePrice(c.price, c.items);
        const QList<InvoiceLine> cart = sales::cartWithPackage({}, c.items, price);
        ASSERT_EQ(cart.size(), c.lineValues.size());
        for (int i = 0; i < cart.size(); ++i) {
            EXPECT_NEAR(cart[i].amount(), c.lineValues[i], 1e-9);
            // Package lines are sold in base pieces, with no other unit to choose.
            EXPECT_EQ(cart[i].unitCode, "BASE");
            EXPECT_EQ(cart[i].unitName, shared_text::kPieceUnit);
            EXPECT_TRUE(cart[i].unitOptions.isEmpty());
        }
    }
    const QList<InvoiceLine> cart =
        sales::cartWithPackage({}, {item(1, 2, 30), item(2, 1, 40)}, 90);
    // A line carries the price of one piece: its share of 54 over 2 pieces.
    EXPECT_NEAR(cart[0].price, 27, 1e-9);
}

TEST(PackagePricing, MergesIntoABaseLineButNeverIntoABoxLine) {
    // Five at 2 are worth 10 and the package brings five more for 8, so the merged line has 10
    // pieces worth 18, or 1.8 each.
    const QList<InvoiceLine> merged =
        sales::cartWithPackage({cartLine(1, 5, 2.0)}, {item(1, 5, 3)}, 8);
    ASSERT_EQ(merged.size(), 1);
    EXPECT_NEAR(merged[0].qty, 10, 1e-9);
    EXPECT_NEAR(merged[0].price, 1.8, 1e-9);

    // The same item in boxes is another unit with another price, so that line stays exactly as it
    // was and the package's 5 pieces get a line of their own.
    const QList<InvoiceLine> boxed =
        sales::cartWithPackage({cartLine(1, 1, 20.0, "BOX", 10)}, {item(1, 5, 3)}, 8);
    ASSERT_EQ(boxed.size(), 2);
    EXPECT_EQ(boxed[0], cartLine(1, 1, 20.0, "BOX", 10));
    EXPECT_EQ(boxed[1].qty, 5);
}

TEST(PackageStock, NamesEveryShortItemCountingBaseUnits) {
    struct Case {
        const char* name;
        QList<InvoiceLine> cart;
        QList<PackageItem> items;
        QStringList entries;
    };
    const QString& entry = package_text::kShortageEntry;
    // What counts is the cart and the package together, in pieces. Two boxes of 10 plus 1 need 21
    // where 20 are in stock; 3 and 3 of the same item need 6 of 5 and give one entry; 2 in the
    // cart plus 3 make 5 of 5, which passes because only a need above the stock is short.
    const Case cases[] = {
        {"one short item among three",
         {},
         {item(1, 1, 1, 5, "A"), item(2, 6, 1, 5, "B"), item(3, 1, 1, 5, "C")},
         {entry.arg("B", "5.00", "6.00")}},
        {"a box in the cart counts as its pieces",
         {cartLine(1, 2, 10, "BOX", 10)},
         {item(1, 1, 1, 20, "A")},
         {entry.arg("A", "20.00", "21.00")}},
        {"an item listed twice is summed",
         {},
         {item(1, 3, 1, 5, "A"), item(2, 1, 1, 5, "B"), item(1, 3, 1, 5, "A")},
         {entry.arg("A", "5.00", "6.00")}},
        {"exactly the stock is enough", {cartLine(1, 2, 1)}, {item(1, 3, 1, 5, "A")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sales::packageShortages(c.cart, c.items), c.entries);
    }
}

class PackageCounterTest : public CounterExtrasTest {
protected:
    // Stores the package first, since its item rows refer to the new id. The price is a QVariant,
    // so it can also be null.
    qint64 package(const QString& name, const QVariant& price,
                   const QList<std::pair<qint64, double>>& items) {
        const qint64 id = database().db().rawInsert(
            "INSERT INTO sales_packages(name, code, sale_price, "
            "is_active, company_id) VALUES(?,?,?,1,1)",
            {name, "P1", price});
        for (const auto& [itemId, qty] : items)
            database().db().rawInsert(
                "INSERT INTO sales_package_items(package_id, item_id, qty) VALUES(?,?,?)",
                {id, itemId, qty});
        return id;
    }
};

TEST_F(PackageCounterTest, SellsAPackageOrSaysWhyNot) {
    sales::SalesPackagesLogic packages(counter(), extras);
    packages.openPackagesDialog();
    EXPECT_EQ(counter().lastNotice(), package_text::kNoPackages);

    const qint64 a = stockedItem("Vitamin C", 10, 30);
    const qint64 b = stockedItem("Zinc", 1, 40);
    const qint64 gone = stockedItem("Old", 10, 10);
    // Deactivated before the package is stored, so the package refers to an item that can no
    // longer be sold.
    database().db().rawUpdate("UPDATE items SET is_active=0 WHERE id=?", {gone});
    package("Winter", 90.0, {{a, 2}, {gone, 1}, {b, 2}});
    // Two Zinc are needed and one is in stock. The shortage refuses the whole package, so the
    // Vitamin C does not reach the cart either.
    packages.openPackagesDialog();
    EXPECT_EQ(counter().lastNotice(), package_text::kShortage.arg(package_text::kShortageEntry.arg(
                                          "Zinc", "1.00", "2.00")));
    EXPECT_TRUE(counter().cart().isEmpty());

    // One Zinc is just covered by the stock, so the same package now goes through.
    database().db().rawUpdate("UPDATE sales_package_items SET qty=1 WHERE item_id=?", {b});
    packages.openPackagesDialog();
    ASSERT_EQ(counter().cart().size(), 2) << "the inactive item is dropped";
    // The two remaining lines carry the full 90, so no share of the price was lost on the dropped
    // item.
    EXPECT_NEAR(counter().cart()[0].amount() + counter().cart()[1].amount(), 90, 1e-9);
    EXPECT_EQ(counter().lastNotice(), package_text::kAdded.arg("Winter", "90.00"));
}

}  // namespace
}  // namespace wexa::test
