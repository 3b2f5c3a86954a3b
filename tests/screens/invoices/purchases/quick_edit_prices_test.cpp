// The prices of the purchase screen's quick edit of an item card: a blank or
// unreadable price is refused naming its field, never stored as 0.
#include "screens/invoices/purchases/item_quick_edit_logic.h"
#include "screens/invoices/purchases/purchase_texts.h"
#include "support/shared_texts.h"

#include <gtest/gtest.h>

#include <limits>

namespace wexa {
namespace {

namespace text = purchase_text;
using purchase::ItemQuickEditLogic;

// The card each edit starts from. Its two prices differ and are numbers, while the edit's fields
// are text, so an untouched edit must carry 4.5 and 9 through text and back, each in its own
// column.
Row storedItem() {
    return Row{{"id", 7},
               {"name", "شراب سعال"},
               {"purchase_price", 4.5},
               {"sale_price", 9},
               {"purchase_unit_name", shared_text::kBottleUnit}};
}

TEST(QuickEditPrices, ABlankOrUnreadablePriceIsRefusedNamingItsField) {
    const struct {
        const char* column;
        const QString& label;
    } fields[] = {{"sale_price", shared_text::kSalePrice},
                  {"purchase_price", shared_text::kPurchasePrice}};
    for (const auto& field : fields) {
        // "nan" and "inf" are words that common number parsers accept, so a successful parse alone
        // does not make a price. "1,250.50" mixes a comma with a point and is refused, though a
        // lone comma is read as the decimal sign in the next test.
        for (const char* typed : {"", "   ", "abc", "nan", "9o", "inf", "1,250.50"}) {
            SCOPED_TRACE(std::string(field.column) + " typed as '" + typed + "'");
            // A new edit for each text leaves the other price at its valid stored value, so the
            // refusal can come only from the field typed here.
            ItemQuickEditLogic edit(storedItem());
            (QLatin1String(field.column) == QLatin1String("sale_price") ? edit.salePrice
                                                                        : edit.purchasePrice) =
                QString::fromLatin1(typed);
            QString refusal;
            QString key;
            EXPECT_FALSE(edit.result(&refusal, &key).has_value());
            EXPECT_EQ(refusal, text::kQePriceRefusal.arg(field.label));
            EXPECT_EQ(key, QLatin1String(field.column));
        }
    }
}

TEST(QuickEditPrices, APriceAsTheInvoiceScreensReadItIsKept) {
    ItemQuickEditLogic untouched(storedItem());
    // Both outputs are optional: the refusal may be null and the key left out.
    const std::optional<Row> same = untouched.result(nullptr);
    ASSERT_TRUE(same.has_value());
    EXPECT_EQ(same->value("sale_price").toDouble(), 9);
    EXPECT_EQ(same->value("purchase_price").toDouble(), 4.5);
    // A comma stands for the decimal point, so "9,5" gives 9.5, and spaces around the number are
    // dropped. A typed "0" is a real price and is kept, unlike a blank.
    for (const auto& [typed, price] : std::initializer_list<std::pair<QString, double>>{
             {"12", 12}, {" 12.50 ", 12.5}, {"9,5", 9.5}, {"0", 0}, {".5", 0.5}}) {
        SCOPED_TRACE(typed.toStdString());
        ItemQuickEditLogic edit(storedItem());
        edit.salePrice = typed;
        const std::optional<Row> result = edit.result(nullptr);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->value("sale_price").toDouble(), price);
    }
}

}  // namespace
}  // namespace wexa
