#include "db/app_database.h"
#include "db/sql_executor.h"
#include "invoicing/item_search.h"
#include "screens/invoices/shared/counter_sales_fixture.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace wexa {
namespace {

class CounterItemListTest : public test::CounterSalesFixture {};

// A catalogue larger than the first names the list reads in order, with names
// that tie case-insensitively, wildcard characters, items out of scope or out
// of stock, and items with and without medicine cards.
void fillCatalogue(int count) {
    QRandomGenerator random(4242);
    const QStringList words{"بنادول",  "بن",     "أموكسيل", "شراب", "Panadol", "PANADOL",
                            "panadol", "Amoxil", "syrup",   "a_b",  "50%",     "ِé"};
    const QStringList ingredients{"باراسيتامول", "ibuprofen", "", "أموكسي_سيلين"};
    AppDatabase::instance().db().transaction([&](Transaction& tx) {
        for (int i = 0; i < count; ++i) {
            const QString name = words[random.bounded(words.size())] + " " +
                                 QString::number(random.bounded(40)) + " " +
                                 words[random.bounded(words.size())];
            const int kind = random.bounded(12);
            const qint64 id = tx.rawInsert(
                "INSERT INTO items (name, barcode, category, quantity, sale_price, "
                "company_id, is_active, item_type) VALUES (?, ?, ?, ?, 5, ?, ?, ?)",
                {kind == 0 ? QVariant() : QVariant(name),
                 kind == 1 ? QVariant() : QVariant(QString::number(6220000000LL + i * 7)),
                 kind == 2 ? QStringLiteral("أدوية نادرة") : QStringLiteral("أدوية"),
                 kind == 3 ? 0 : 10, kind == 4 ? 2 : 1, kind == 5 ? 0 : 1,
                 kind == 6 ? QStringLiteral("PURCHASE") : QStringLiteral("SALE")});
            if (random.bounded(3) != 0)
                tx.rawInsert(
                    "INSERT INTO pharmacy_drug_profiles (item_id, is_medicine, generic_name, "
                    "active_ingredient) VALUES (?, 1, ?, ?)",
                    {id, kind == 7 ? QVariant() : QVariant(words[random.bounded(words.size())]),
                     ingredients[random.bounded(ingredients.size())]});
        }
    });
}

const QStringList kEveryKindOfTerm{
    "", "ب", "بن", "بنادول", "نادرة", "غير موجود", "p", "Pa", "panadol", "PANADOL", "zzz", "%", "_",
    "0%", "a_b", "l_m", "%ol", "622000", "6220000147", "باراسيتامول", "سيلين", "ي_س", "é", " Amo ",
    // Mixed case and several runs between wildcards.
    "PaNaDoL", "pan%OL 1", "Amo_il", "_an_", "%%", "__", "a%b%c%d", "SYR%5", "ا_و"};

void expectSameRowsAsLiteral(const QString& stage, const QStringList& terms = kEveryKindOfTerm) {
    for (const QString& term : terms) {
        for (const ItemQuery& query :
             {ItemQuery{true, true, term, 250}, ItemQuery{false, false, term, 100},
              ItemQuery{true, true, term, 5000}}) {
            const Rows literal = listItemsLiteral(query);
            const Rows fast = listItems(query);
            EXPECT_EQ(fast.size(), literal.size())
                << qPrintable(stage) << " term '" << qPrintable(term) << "' limit " << query.limit;
            EXPECT_TRUE(fast == literal)
                << qPrintable(stage) << " term '" << qPrintable(term) << "' limit " << query.limit;
        }
    }
}

TEST_F(CounterItemListTest, GivesTheLiteralQueryRowsInItsOrderThroughEveryChange) {
    fillCatalogue(3000);
    expectSameRowsAsLiteral("filled");

    // The search follows renames, new and removed cards, and deleted items.
    auto db = AppDatabase::instance().db();
    db.execute(
        "UPDATE items SET name='zzz نادر' WHERE id IN (SELECT id FROM items "
        "WHERE company_id=1 AND is_active=1 ORDER BY id LIMIT 3)");
    db.execute("UPDATE items SET barcode='l9m' WHERE id % 97 = 0");
    db.execute(
        "UPDATE pharmacy_drug_profiles SET active_ingredient='سيلين' "
        "WHERE item_id % 89 = 0");
    db.execute("DELETE FROM pharmacy_drug_profiles WHERE item_id % 5 = 0");
    db.execute("PRAGMA foreign_keys = OFF");
    db.execute("DELETE FROM items WHERE id % 11 = 0");
    db.execute("PRAGMA foreign_keys = ON");
    db.execute("INSERT INTO items (name, quantity, company_id) VALUES ('PANADOL zzz', 1, 1)");
    expectSameRowsAsLiteral("changed");
}

// Barcode digits: inside barcodes, at their start (every barcode of the
// catalogue begins with 622000), a whole barcode, and digits that names,
// categories and cards hold too.
TEST_F(CounterItemListTest, GivesTheLiteralQueryRowsForBarcodeDigits) {
    fillCatalogue(3000);
    auto db = AppDatabase::instance().db();
    db.execute(
        "INSERT INTO items (name, barcode, category, quantity, company_id) VALUES "
        "('Vit 6220000147', 'X1', 'أدوية', 3, 1), ('شراب 00147', NULL, 'أدوية', 4, NULL), "
        "('قطرة', '99', 'أدوية 2099', 5, 1), ('Zinc', '6220020986', 'أدوية', 6, 1)");
    db.execute(
        "INSERT INTO pharmacy_drug_profiles (item_id, is_medicine, generic_name) "
        "SELECT id, 1, 'Gen 620002' FROM items WHERE name='قطرة'");
    expectSameRowsAsLiteral(
        "digits", {"00147", "2099", "0002", "6220", "622000", "6220001", "6220000147", "6220020986",
                   "620002", "6220020986 ", "22000_14", "6220%47",
                   // Wildcards after digits that every barcode begins with, and a term
                   // whose last three digits few barcodes hold though its first ones
                   // are in all of them.
                   "6_20", "62_00%1", "622_0", "62200_099", "0000147", "2200"});
}

}  // namespace
}  // namespace wexa
