/*
 * Checks the logic behind the purchase screen: unit options, keys, the bank account rule, line
 * editing, saving, and adding suppliers and bank accounts on the way. The first tests call plain
 * functions with tables of cases; the later ones act on the object from screen(), with database
 * tables behind it and purchaseDialogs answering in place of the user. A test sets up items and
 * dialog answers first, then fills lines and calls an action, and finally reads the lines, the
 * notice and the tables. The clock is the fixture's variable now, and several tests move it on by
 * a second between actions to stay clear of the repeat guard.
 */
#include "fixtures/cent_cases.h"
#include "fixtures/invariant_fixture.h"
#include "invoicing/invoice_texts.h"
#include "screens/invoices/purchases/purchase_fixture.h"
#include "screens/invoices/purchases/purchase_texts.h"
#include "screens/invoices/shared/bank_account_choice.h"
#include "screens/invoices/shared/invoice_draft_texts.h"
#include "screens/invoices/shared/quick_create_texts.h"
#include "support/shared_texts.h"
#include "support/time_text.h"
#include "ui/ui_texts.h"

#include <gtest/gtest.h>

namespace wexa {
namespace {

namespace text = purchase_text;
using purchase::PurchaseInvoiceLogic;
using purchase::PurchaseKey;
using purchase::SaveChoice;

// Builds an item row by hand, so the unit functions can be checked without storing anything. The
// price given is for one base unit; strip and box prices have to be worked out from it.
Row medicineRow(double perStrip, double strips, double basePrice, const QString& purchaseCode) {
    return Row{{"id", 7},
               {"name", "دواء"},
               {"purchase_price", basePrice},
               {"ph_is_medicine", 1},
               {"ph_units_per_strip", perStrip},
               {"ph_strips_per_box", strips},
               {"ph_purchase_unit_code", purchaseCode}};
}

// A factor is the number of base units in a unit, and its price is the base price times that
// factor. With 10 units a strip, 3 strips a box and 0.5 a unit, the strip has factor 10 and price
// 5, the box factor 30 and price 15. The lists are compared whole, so the order from the largest
// unit to the smallest counts too.
TEST(PurchaseUnits, MedicineAndOtherItemsGetTheirUnitsAndPricesFromTheBasePrice) {
    struct Case {
        const char* name;
        Row item;
        // Entry i of the codes, factors and prices describes the same unit option, so the three
        // lists must have equal lengths.
        QStringList codes;
        QList<double> factors;
        QList<double> prices;
        QString defaultCode;
    };
    // The strip level is left out when a strip holds one unit and a box one strip, but stays with
    // 20 strips of one unit, although strip and base are then equal. The box stays even at factor
    // 1. An item that is no medicine gets the base unit alone, whatever purchase code its row
    // carries.
    const Case cases[] = {
        {"three levels",
         medicineRow(10, 3, 0.5, "BOX"),
         {"BOX", "STRIP", "BASE"},
         {30, 10, 1},
         {15, 5, 0.5},
         "BOX"},
        {"a box of one unit", medicineRow(1, 1, 2, "BOX"), {"BOX", "BASE"}, {1, 1}, {2, 2}, "BOX"},
        {"strips of one unit",
         medicineRow(1, 20, 1, "STRIP"),
         {"BOX", "STRIP", "BASE"},
         {20, 1, 1},
         {20, 1, 1},
         "STRIP"},
        // Bought by the strip, but without a strip level: by the box.
        {"strip code without strips",
         medicineRow(1, 1, 3, "STRIP"),
         {"BOX", "BASE"},
         {1, 1},
         {3, 3},
         "BOX"},
        {"not a medicine",
         Row{{"id", 8}, {"purchase_price", 4}, {"ph_purchase_unit_code", "STRIP"}},
         {"BASE"},
         {1},
         {4},
         "BASE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList codes;
        QList<double> factors;
        QList<double> prices;
        // Taking the options apart into three lists lets a failure show whether the codes, the
        // factors or the prices differ.
        for (const InvoiceUnitOption& option : purchase::purchaseUnitOptions(c.item)) {
            codes << option.code;
            factors << option.factor;
            prices << option.price;
        }
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(factors, c.factors);
        EXPECT_EQ(prices, c.prices);
        // The default has to be one of the options offered above, so a stored code without a
        // matching level gives way to the box or the base unit.
        EXPECT_EQ(purchase::defaultPurchaseUnit(c.item).code, c.defaultCode);
    }
}

// A key counts together with its Ctrl state: F2 saves while Ctrl+F2 does nothing, and Ctrl+N
// starts an invoice while a plain N does nothing and stays free for typing.
TEST(PurchaseKeys, MatchOnlyWithTheRightControlState) {
    struct Case {
        int key;
        bool ctrl;
        PurchaseKey expected;
    };
    // The two entries with hexadecimal codes expect the same actions as Ctrl+L and Ctrl+N, so
    // those shortcuts do not depend on the Latin letter being reported.
    const Case cases[] = {
        {Qt::Key_F2, false, PurchaseKey::Save},
        {Qt::Key_F10, false, PurchaseKey::Save},
        {Qt::Key_F2, true, PurchaseKey::None},
        {Qt::Key_F3, false, PurchaseKey::FocusItemSearch},
        {Qt::Key_Escape, false, PurchaseKey::FocusItemSearch},
        {Qt::Key_F4, false, PurchaseKey::PickSupplier},
        {Qt::Key_F8, false, PurchaseKey::FillCash},
        {Qt::Key_F, true, PurchaseKey::FocusItemSearch},
        {Qt::Key_L, true, PurchaseKey::FocusItemSearch},
        {0x0645, true, PurchaseKey::FocusItemSearch},
        {Qt::Key_N, true, PurchaseKey::NewInvoice},
        {0x0649, true, PurchaseKey::NewInvoice},
        {Qt::Key_N, false, PurchaseKey::None},
        {Qt::Key_S, true, PurchaseKey::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(purchase::purchaseKeyFor(c.key, c.ctrl), c.expected);
    }
}

// The rule both invoice screens keep their bank account by when the list is
// read again.
TEST(BankAccountChoice, KeepsAListedChoiceElseTakesTheOnlyAccount) {
    // A choice is matched by the second number, the account id: choosing 12 means b, although its
    // first number is 2.
    const PaymentAccountOption a{1, 11, "أ"};
    const PaymentAccountOption b{2, 12, "ب"};
    struct Case {
        const char* name;
        QList<PaymentAccountOption> banks;
        std::optional<qint64> chosen;
        std::optional<qint64> expected;
    };
    // A choice that is still listed stays. Otherwise a single account is taken by itself, while
    // none or several leave the choice empty, because picking one of several for the user could
    // book the payment to the wrong bank.
    const Case cases[] = {
        {"a listed choice stays among several", {a, b}, 12, 12},
        {"a choice gone from one account takes it", {a}, 12, 11},
        {"nothing chosen and one account", {a}, std::nullopt, 11},
        {"a choice gone among several is dropped", {a, b}, 13, std::nullopt},
        {"nothing chosen among several", {a, b}, std::nullopt, std::nullopt},
        {"no accounts", {}, 11, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sales::bankAccountAfterLoad(c.banks, c.chosen), c.expected);
    }
    // Looking up an account makes no substitution, unlike the rule after a load: 12 gives b, while
    // 13 and an empty choice give nothing.
    EXPECT_EQ(sales::listedBankAccount({a, b}, 12), b);
    EXPECT_FALSE(sales::listedBankAccount({a, b}, 13));
    EXPECT_FALSE(sales::listedBankAccount({a, b}, std::nullopt));
}

class PurchaseLineTest : public test::PurchaseFixture {};

// The gap is made by moving now, not by waiting, so the result does not depend on the speed of the
// machine. Two scans 150 milliseconds apart fill one line, and 250 apart fill two.
TEST_F(PurchaseLineTest, TheRepeatGuardDropsASecondScanWithin200Milliseconds) {
    const qint64 id = stockedItem("شاش", 0, 5, "555");
    struct Case {
        qint64 gap;
        int filled;
    };
    for (const Case c : {Case{150, 1}, Case{250, 2}}) {
        SCOPED_TRACE(c.gap);
        screen().newInvoice();
        // Puts a second between the cases, so the first scan here is not taken for a repeat of the
        // last one in the case before.
        now += 1000;
        for (int scan = 0; scan < 2; ++scan) {
            screen().setQuickSearch("555");
            screen().quickAddItem();
            now += c.gap;
        }
        // Counts the lines that hold the scanned item, since the number of lines alone also
        // includes the empty one at the end.
        int filled = 0;
        for (const auto& line : screen().lines())
            filled += line.itemId == id ? 1 : 0;
        EXPECT_EQ(filled, c.filled);
        EXPECT_EQ(screen().lines().size(), c.filled + 1) << "one empty line stays at the end";
    }
}

// Filling row 0 of one line gives two lines, and addRow() makes three. Row 1 is then no longer the
// last, so filling it must leave the count at three.
TEST_F(PurchaseLineTest, AnItemOnTheLastLineAppendsOneEmptyLineAndInTheMiddleNone) {
    const Row first = purchaseRow(stockedItem("أول", 0, 5));
    const Row second = purchaseRow(stockedItem("ثان", 0, 6));
    screen().applyItemToRow(0, first);
    ASSERT_EQ(screen().lines().size(), 2);
    screen().addRow();
    // Keeps the second item well outside the 200 milliseconds of the repeat guard.
    now += 1000;
    screen().applyItemToRow(1, second);
    EXPECT_EQ(screen().lines().size(), 3);
    EXPECT_EQ(screen().lines()[1].itemName, "ثان");
    // addRow() had made the new last line active; putting an item on row 1 brings the active row
    // back to the line that took it.
    EXPECT_EQ(screen().activeRow(), 1);
}

TEST_F(PurchaseLineTest, SalePriceIsEditableForSaleTypesAndKeptForOthers) {
    struct Case {
        QVariant type;
        bool editable;
    };
    // An item without a type counts as one for sale, and the sale types are taken in English or
    // Arabic words. Purchase and service items have the field locked.
    const Case cases[] = {{QVariant(), true},  {"sale", true},    {"BOTH", true},
                          {"Sales", true},     {"مبيعات", true},  {"بيع", true},
                          {"PURCHASE", false}, {"SERVICE", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toString().toStdString());
        const qint64 id = stockedItem("صنف " + c.type.toString(), 0, 12.5);
        // The type is written straight to the table before purchaseRow() is called for the item,
        // so the row can carry it.
        database().db().rawUpdate("UPDATE items SET item_type=? WHERE id=?", {c.type, id});
        screen().newInvoice();
        now += 1000;
        screen().applyItemToRow(0, purchaseRow(id));
        const auto& line = screen().lines()[0];
        EXPECT_EQ(line.salePriceEditable, c.editable);
        EXPECT_EQ(line.salePriceText, "12.50");
        // Tries to set 20 on locked lines as well. There the attempt must change nothing, and the
        // item's own 12.5 goes into the invoice line.
        screen().setLineSalePrice(0, "20");
        // Never 0: a purchase must not make the counter sell for nothing.
        EXPECT_EQ(*screen().lines()[0].toInvoiceLine().newSalePrice, c.editable ? 20 : 12.5);
    }
}

// A LOT and dates are kept only for a medicine: typed on a line that then
// takes another item, they are cleared with a word, never saved away unseen.
TEST_F(PurchaseLineTest, ALotStaysOnlyOnAMedicinesLineAndIsNeverDroppedUnsaid) {
    const qint64 gauze = stockedItem("شاش", 0, 5);
    const qint64 drug = medicine("مسكن", 0, 30, 10, 3, true, true);
    struct Case {
        const char* name;
        qint64 item;
        bool keeps;
    };
    // The same lot and expiry are typed in both cases, so the item taken afterwards is the one
    // thing that decides whether they stay.
    for (const Case& c : {Case{"a medicine", drug, true}, Case{"another item", gauze, false}}) {
        SCOPED_TRACE(c.name);
        screen().newInvoice();
        now += 1000;
        ASSERT_TRUE(screen().lines()[0].keepsLot()) << "a line without an item may still take one";
        // These are typed before the item is chosen. That order matters, because the test is about
        // what applyItemToRow() does with values already on the line.
        screen().setLineLot(0, "L-7");
        screen().setLineExpiry(0, "2027-01-31");
        screen().applyItemToRow(0, purchaseRow(c.item));
        const auto& line = screen().lines()[0];
        EXPECT_EQ(line.keepsLot(), c.keeps);
        EXPECT_EQ(line.lotText, c.keeps ? "L-7" : "");
        EXPECT_EQ(line.expiryText, c.keeps ? "2027-01-31" : "");
        // The notice must be there exactly when something was cleared, so the medicine case also
        // proves that it does not appear without a reason.
        EXPECT_EQ(screen().lastNotice() == purchase_text::kLotClearedNotice, !c.keeps);
    }
}

TEST_F(PurchaseLineTest, UnitChangeKeepsTheQuantityAndTakesTheUnitPrice) {
    const qint64 id = medicine("مسكن", 0, 30, 10, 3, true, true);
    // With 0.5 for a base unit and 10 units in each of 3 strips, a box costs 15.00, the price
    // expected when the item goes on the line.
    database().db().rawUpdate("UPDATE items SET purchase_price=0.5 WHERE id=?", {id});
    screen().applyItemToRow(0, purchaseRow(id));
    ASSERT_EQ(screen().lines()[0].unitCode, "BOX");
    EXPECT_EQ(screen().lines()[0].priceText, "15.00");
    screen().setLineQuantity(0, "4");
    // A typed price belongs to the unit it was typed for. Changing to the base unit replaces the
    // 99 by 0.5 x 1 = 0.50, since a box price kept on a single unit would be far too high. The
    // quantity 4 stays as typed and now means four base units.
    screen().setLinePrice(0, "99");
    screen().changeLineUnit(0, "BASE");
    EXPECT_EQ(screen().lines()[0].qtyText, "4");
    EXPECT_EQ(screen().lines()[0].priceText, "0.50");
    EXPECT_EQ(screen().lines()[0].unitFactor, 1);
    // A unit code the item does not have is ignored, and the line keeps the unit it had.
    screen().changeLineUnit(0, "NONE");
    EXPECT_EQ(screen().lines()[0].unitCode, "BASE");
}

// A fresh line has quantity 1. A step adds or takes away 1 and writes two decimals, and going down
// stops at zero: 0.5 less 1 gives 0.00, not a negative quantity.
TEST_F(PurchaseLineTest, QuantityStepsAndDeletingLines) {
    screen().stepQuantity(0, +1);
    EXPECT_EQ(screen().lines()[0].qtyText, "2.00");
    screen().setLineQuantity(0, "0.5");
    screen().stepQuantity(0, -1);
    EXPECT_EQ(screen().lines()[0].qtyText, "0.00");

    // The only line is cleared, never removed.
    screen().setLineLot(0, "L1");
    // Clearing puts the line back to its first state, with an empty lot and quantity 1, so the
    // screen still has a line to type in.
    screen().deleteRow(0);
    ASSERT_EQ(screen().lines().size(), 1);
    EXPECT_EQ(screen().lines()[0].lotText, "");
    EXPECT_EQ(screen().lines()[0].qtyText, "1");

    // Two more lines make three, with row 2 active. Deleting that row must move the active row to
    // 1, or it would point past the end of the list.
    screen().addRow();
    screen().addRow();
    ASSERT_EQ(screen().activeRow(), 2);
    screen().deleteRow(2);
    EXPECT_EQ(screen().lines().size(), 2);
    EXPECT_EQ(screen().activeRow(), 1);

    // With the confirmation answered by no, the line stays, even though it is empty.
    purchaseDialogs.confirmAnswer = false;
    screen().deleteRow(0);
    EXPECT_EQ(screen().lines().size(), 2);
}

TEST_F(PurchaseLineTest, AnExactBarcodeWinsOverANameThatContainsIt) {
    // This item is a decoy: a search by name would find the digits in it, so the test fails if
    // names are looked at before barcodes.
    stockedItem("مرهم 4711", 0, 3);
    const qint64 scanned = stockedItem("شراب", 0, 4, "4711");
    // The blanks around the code must not spoil the exact match.
    screen().setQuickSearch("  4711 ");
    screen().quickAddItem();
    EXPECT_TRUE(purchaseDialogs.pickerKeywords.isEmpty());
    EXPECT_EQ(screen().lines()[0].itemId, scanned);
    // The search field is emptied after a hit, so the next scan does not get added to the old
    // code.
    EXPECT_EQ(screen().quickSearch(), "");
}

TEST_F(PurchaseLineTest, ASharedBarcodeChangesNothingAndNoMatchOpensTheSearch) {
    stockedItem("أ", 0, 3, "999");
    stockedItem("ب", 0, 3, "999");
    // Two items carry this code, so it does not tell which was meant. The screen says so, leaves
    // the line empty and keeps the text in the field rather than choosing one.
    screen().setQuickSearch("999");
    screen().quickAddItem();
    EXPECT_EQ(screen().lastNotice(), text::kBarcodeShared.arg("999"));
    EXPECT_EQ(screen().lines()[0].itemId, 0);
    EXPECT_EQ(screen().quickSearch(), "999");

    const qint64 other = stockedItem("مرهم", 0, 3);
    // The answer has to be set before quickAddItem(), because the picker is asked during that
    // call. The typed part of a name matches no barcode, so it is handed to the picker as the
    // search text.
    purchaseDialogs.pickedItem = purchaseRow(other);
    screen().setQuickSearch("مره");
    screen().quickAddItem();
    EXPECT_EQ(purchaseDialogs.pickerKeywords, QStringList{"مره"});
    EXPECT_EQ(screen().lines()[0].itemId, other);
}

// The search looks in every item, not only in the hundred it opened with.
TEST_F(PurchaseLineTest, TheItemSearchAsksTheDatabaseWithTheTypedText) {
    // One item more than the picker's limit of 100. The item looked for is created last and stands
    // late in the alphabet, so that it should fall outside the rows the picker opens with.
    for (int i = 0; i < 101; ++i)
        stockedItem(QStringLiteral("أدوية %1").arg(i, 3, 10, QLatin1Char('0')), 0, 1);
    const qint64 late = stockedItem("يانسون", 0, 2);
    screen().openItemDialogForRow(0);
    ASSERT_EQ(purchaseDialogs.pickerRows.size(), 1);
    EXPECT_EQ(purchaseDialogs.pickerRows[0].size(), 100);
    // The picker is given a search function along with its first rows. Calling it here does what
    // typing in the dialog would do.
    ASSERT_TRUE(purchaseDialogs.pickerSearch);
    // The blanks around the text are dropped before the search, and the match comes from the items
    // table, not from the hundred rows already handed over.
    const Rows found = purchaseDialogs.pickerSearch(" يانسون ");
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].value("id").toLongLong(), late);
    // The limit holds for a search as well: 101 names contain this word and 100 rows come back.
    EXPECT_EQ(purchaseDialogs.pickerSearch("أدوية").size(), 100);
}

// A barcode stored with blanks around it is still the scanned code exactly.
TEST_F(PurchaseLineTest, AStoredBarcodeWithBlanksIsStillAnExactMatch) {
    // The name contains the first code, so falling back to a search by name would show up as a
    // wrong item or an opened picker.
    stockedItem("مرهم 4712", 0, 3);
    // One code has spaces on both sides, the other a tab at its end, because trimming that knows
    // spaces alone would miss the tab.
    for (const QString& stored : {QStringLiteral(" 4712 "), QStringLiteral("4713\t")}) {
        SCOPED_TRACE(stored.toStdString());
        const qint64 scanned = stockedItem("شراب " + stored, 0, 4, stored);
        screen().newInvoice();
        now += 1000;
        // The code is entered without blanks, as a scanner reads it, while the stored one keeps
        // them; both sides have to be compared trimmed.
        screen().setQuickSearch(stored.trimmed());
        screen().quickAddItem();
        EXPECT_TRUE(purchaseDialogs.pickerKeywords.isEmpty());
        EXPECT_EQ(screen().lines()[0].itemId, scanned);
    }
}

// As at the counter, the supplier picker never opens on a list whose load
// failed.
TEST_F(PurchaseLineTest, TheSupplierPickerWaitsForALoadThatFailed) {
    // Moving the table away makes the load of the supplier list fail without losing any data, and
    // renaming it back repairs the load.
    database().db().execute("ALTER TABLE purchase_invoices RENAME TO purchases_away");
    // The new screen does its first load while the table is missing, so it starts with a failed
    // list.
    resetScreen(admin());
    screen().pickSupplier();
    EXPECT_EQ(purchaseDialogs.supplierPicks, 0);
    database().db().execute("ALTER TABLE purchases_away RENAME TO purchase_invoices");
    purchaseDialogs.supplierToPick = supplierId;
    // Nothing reloads the screen between the two calls, so pickSupplier() itself has to try the
    // failed load again before it opens the picker.
    screen().pickSupplier();
    EXPECT_EQ(purchaseDialogs.supplierPicks, 1);
    EXPECT_TRUE(screen().selectedSupplier().has_value());
}

TEST_F(PurchaseLineTest, TheItemColumnKeepsItsBoundsAndResets) {
    // Widths are held between 160 and 560: 600 becomes 560, 90 becomes 160, and 333 lies between
    // them and is kept.
    for (const auto& [asked, kept] : {std::pair{600.0, 560.0}, {90.0, 160.0}, {333.0, 333.0}}) {
        screen().setItemColumnWidth(asked);
        EXPECT_EQ(screen().itemColumnWidth(), kept) << asked;
    }
    screen().resetItemColumnWidth();
    // A reset gives the starting width of 240, not the last width that was set.
    EXPECT_EQ(screen().itemColumnWidth(), 240);
}

TEST_F(PurchaseLineTest, TheDraftCopyKeepsWhatWasTyped) {
    // The comma in the name is there on purpose. Draft lines separate their fields by commas, so
    // the one in the name has to become a blank, or the line would seem to have five fields.
    const qint64 id = stockedItem("شاش, معقم", 0, 5);
    chooseSupplier();
    screen().applyItemToRow(0, purchaseRow(id));
    screen().setLineQuantity(0, "2");
    screen().setLinePrice(0, "3.5");
    const QString noBank = screen().draftText();
    // Quantity and price stand as they were typed, and the line total is worked out: 2 x 3.5 =
    // 7.00. The name shows two blanks, one of them in place of its comma.
    EXPECT_TRUE(noBank.contains("\nشاش  معقم,2,3.5,7.00\n")) << noBank.toStdString();
    // The bank account has no line in the draft as long as no bank amount is typed.
    EXPECT_FALSE(noBank.contains(invoice_draft_text::kDraftBankAccount));
    // Nothing is paid yet, so the whole 7.00 remains and closes the text.
    EXPECT_TRUE(noBank.endsWith(invoice_draft_text::kDraftRemaining + "7.00\n"));
    EXPECT_TRUE(noBank.startsWith(shared_text::kPurchaseInvoiceNumberPrefix +
                                  QString::number(screen().nextNumber()) + "\n" +
                                  text::kDraftSupplier.arg("المورد") + "\n"));

    screen().setBank("5");
    // The choice is taken away expressly, since the screen may have chosen a single account by
    // itself. A bank amount without an account then shows a dash.
    screen().selectBankAccount(std::nullopt);
    EXPECT_TRUE(screen().draftText().contains("\n" + invoice_draft_text::kDraftBankAccount +
                                              text::kDash + "\n"));
}

// --- saving -------------------------------------------------------------------

class PurchaseSaveTest : public test::PurchaseFixture {
protected:
    // A supplier and one line of 2 at 10, discount 5, tax 1: total 16.
    qint64 sixteen() {
        const qint64 id = stockedItem("قطن", 0, 5);
        chooseSupplier();
        screen().applyItemToRow(0, purchaseRow(id));
        screen().setLineQuantity(0, "2");
        screen().setLinePrice(0, "10");
        screen().setDiscount("5");
        screen().setTax("1");
        return id;
    }
    // Puts a recorder before the real save: the request is kept, then saved as usual, so a test
    // can look at what the screen sent and at what reached the tables. It sets the service on the
    // present screen, so tests that call resetScreen() call it afterwards.
    void countSaves() {
        screen().setSaveService([this](const PurchaseInvoiceRequest& request) {
            requests << request;
            return InvoiceService::instance().savePurchaseInvoice(request);
        });
    }
    // Grows over a whole test and is not emptied by a new screen, so a loop has to compare its
    // size before and after a save.
    QList<PurchaseInvoiceRequest> requests;
};

TEST_F(PurchaseSaveTest, TotalsFollowTheTypedFigures) {
    sixteen();
    // 2 x 10 = 20, less the discount of 5 and plus the tax of 1 gives 16. Cash of 10 then leaves
    // 6.
    EXPECT_DOUBLE_EQ(screen().subtotal(), 20);
    EXPECT_DOUBLE_EQ(screen().total(), 16);
    screen().setCash("10");
    EXPECT_DOUBLE_EQ(screen().remaining(), 6);
    // Lines without an item or with quantity 0 count for nothing.
    screen().addRow();
    // Row 1 is the empty line left behind the item, so the added line is row 2. Its price of 50
    // has no item and must not be counted.
    screen().setLinePrice(2, "50");
    // With quantity 0 on the only line that has an item, the sum would be 0 - 5 + 1 = -4. The
    // total is held at 0 instead.
    screen().setLineQuantity(0, "0");
    EXPECT_DOUBLE_EQ(screen().subtotal(), 0);
    EXPECT_DOUBLE_EQ(screen().total(), 0) << "a discount above the subtotal leaves 0";
}

TEST_F(PurchaseSaveTest, RefusesInOrderWithTheSystemsTexts) {
    struct Case {
        const char* name;
        // Runs after the screen is reset and before the recorder is set, because the permission
        // case replaces the screen with one for another user.
        std::function<void()> arrange;
        QString notice;
    };
    // The cases start from the same draft of 16, which could be saved, and spoil one thing each,
    // so the notice can be traced to that one cause.
    const Case cases[] = {
        {"no permission",
         [&] {
             // Starts from the administrator and changes both the role and the permissions,
             // leaving a user who may see purchases but not create them.
             AppUser clerk = admin();
             clerk.role = "cashier";
             clerk.permissions = {"purchase.view"};
             resetScreen(clerk);
             sixteen();
         },
         ui_text::kNoPurchaseCreate},
        {"no supplier",
         [&] {
             sixteen();
             screen().clearSupplier();
         },
         text::kChooseSupplierFirst},
        {"only invalid lines",
         [&] {
             // Covers both kinds of line that do not count: one with an item but quantity 0, and
             // lines without an item.
             sixteen();
             screen().setLineQuantity(0, "0");
             screen().addRow();
         },
         text::kNoLines},
        {"bank without an account",
         [&] {
             sixteen();
             // The amount is tiny and far below the total, so the missing account is the one
             // reason left for a refusal.
             screen().setBank("0.02");
             screen().selectBankAccount(std::nullopt);
         },
         shared_text::kChoosePayingBank},
        {"paid above the total",
         [&] {
             sixteen();
             // An account is chosen so that its absence cannot be the cause. Cash and bank make 10
             // + 6.02 = 16.02, two cents above the total of 16.
             screen().selectBankAccount(screen().bankAccounts().value(0).accountId);
             screen().setCash("10");
             screen().setBank("6.02");
         },
         text::kOverpaid},
        {"an invoice date that is no date",
         [&] {
             sixteen();
             // Written in the proper form but missing from the calendar, so a check of the pattern
             // alone would let it pass.
             screen().setDate("2024-02-30");
         },
         text::kSaveFailed + invoice_text::kInvalidPurchaseDate},
        {"an expiry that is no date names the line",
         [&] {
             sixteen();
             screen().setLineExpiry(0, "2026-13-01");
         },
         text::kSaveFailed + invoice_text::kInvalidExpiryDate.arg("قطن")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetScreen(admin());
        c.arrange();
        countSaves();
        const int asked = purchaseDialogs.saveLabels.size();
        // Taken after arranging, since that stores an item. Equal hashes afterwards show that the
        // refused save wrote nothing at all.
        const auto before = test::tableHashes();
        screen().save();
        EXPECT_EQ(screen().lastNotice(), c.notice);
        EXPECT_EQ(purchaseDialogs.saveLabels.size(), asked) << "refused before the dialog";
        EXPECT_TRUE(requests.isEmpty());
        EXPECT_EQ(test::tableHashes(), before);
        // A refusal has to leave this off: while it is on, the screen swallows its keys and the
        // user could not go on.
        EXPECT_FALSE(screen().saving());
    }
}

// Paying a cent over the total goes on to the save, as the posting takes it;
// two cents are refused here, at any total.
TEST_F(PurchaseSaveTest, PayingOneCentOverTheTotalPassesTwoCentsDoNot) {
    for (const test::CentCase& c : test::kCentCases) {
        SCOPED_TRACE(c.name);
        resetScreen(admin());
        chooseSupplier();
        screen().applyItemToRow(0, purchaseRow(stockedItem(QString::fromLatin1(c.name), 0, 5)));
        screen().setLineQuantity(0, "1");
        // The smaller amount is the price of a single item and so the total, and the larger one is
        // paid in cash. Both go in as text with two decimals, as a user types them.
        screen().setLinePrice(0, QString::number(c.smaller, 'f', 2));
        screen().setCash(QString::number(c.larger, 'f', 2));
        countSaves();
        const qsizetype before = requests.size();
        screen().save();
        // One cent over must send one request, and a larger gap none. The difference is used
        // because the list still holds the requests of earlier cases.
        EXPECT_EQ(requests.size() - before, c.oneCent ? 1 : 0)
            << screen().lastNotice().toStdString();
        if (!c.oneCent) {
            EXPECT_EQ(screen().lastNotice(), text::kOverpaid);
        }
    }
}

TEST_F(PurchaseSaveTest, CancellingTheChoiceOrAFailedSaveKeepsTheDraft) {
    sixteen();
    // An empty choice stands for the save dialog being cancelled.
    purchaseDialogs.choice.reset();
    screen().save();
    EXPECT_FALSE(screen().saving());
    EXPECT_EQ(screen().validLines().size(), 1);

    purchaseDialogs.choice = SaveChoice::Save;
    // A service that refuses with a message for the user. The screen has to catch it, put its own
    // prefix before the text and keep the draft, so that the purchase can be corrected and saved
    // again.
    screen().setSaveService([](const PurchaseInvoiceRequest&) -> qint64 {
        throw UserError("قيم فاتورة الشراء غير صحيحة");
    });
    screen().save();
    EXPECT_EQ(screen().lastNotice(), text::kSaveFailed + "قيم فاتورة الشراء غير صحيحة");
    EXPECT_EQ(screen().validLines().size(), 1);
    EXPECT_TRUE(screen().selectedSupplier().has_value());
    EXPECT_FALSE(screen().saving());
}

TEST_F(PurchaseSaveTest, ASaveStoresLotsAsBatchesAndStartsAFreshDraft) {
    const qint64 pills = medicine("بنادول", 0, 30, 10, 3, true, true);
    // sixteen() fills row 0 and leaves an empty row 1 behind it, which the medicine takes below.
    const qint64 gauze = sixteen();
    const qint64 firstNumber = screen().nextNumber();
    // A medicine by the strip with its lot, dates typed with one-digit parts.
    now += 1000;
    screen().applyItemToRow(1, purchaseRow(pills));
    screen().changeLineUnit(1, "STRIP");
    // Three strips of 10 units are 30 base units, the quantity the batch must hold. At 4 a strip
    // they add 12 to the 20 of the first line, so the total is 32 - 5 + 1 = 28.
    screen().setLineQuantity(1, "3");
    screen().setLinePrice(1, "4");
    screen().setLineLot(1, "  LOT-7 ");
    screen().setLineMfgDate(1, "2025-1-5");
    screen().setLineExpiry(1, "2027-03-31");
    // The bank pays the rest, up to a cent over.
    screen().selectBankAccount(screen().bankAccounts().value(0).accountId);
    screen().setCash("10");
    // Together with the cash this makes 28.01, a cent above the total of 28, which is still
    // accepted.
    screen().setBank("18.01");
    // A blank date is no error: the request goes out with today's date.
    screen().setDate(" ");
    countSaves();
    screen().save();

    ASSERT_EQ(requests.size(), 1) << screen().lastNotice().toStdString();
    EXPECT_EQ(requests[0].date, todayText());
    ASSERT_EQ(requests[0].lines.size(), 2);
    // The blanks typed around the lot number are gone before the request is built, and the
    // medicine's line is marked as tracked while the cotton's is not.
    EXPECT_EQ(requests[0].lines[1].lotNumber, "LOT-7");
    EXPECT_TRUE(requests[0].lines[1].isTracked);
    EXPECT_FALSE(requests[0].lines[0].isTracked);
    const Rows saved = rows("SELECT id FROM purchase_invoices ORDER BY id DESC LIMIT 1");
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(screen().lastNotice(),
              text::kSavedPrefix + saved[0].value("id").toString() + text::kSavedDone);
    const Rows batches = rows(
        "SELECT lot_number, manufacture_date, expiry_date, quantity FROM pharmacy_batches "
        "WHERE item_id=?",
        {pills});
    ASSERT_EQ(batches.size(), 1);
    EXPECT_EQ(batches[0].value("lot_number").toString(), "LOT-7");
    // The one-digit month and day are filled up with zeros, so stored dates have one form and sort
    // in calendar order as text.
    EXPECT_EQ(batches[0].value("manufacture_date").toString(), "2025-01-05");
    EXPECT_EQ(batches[0].value("expiry_date").toString(), "2027-03-31");
    EXPECT_DOUBLE_EQ(batches[0].value("quantity").toDouble(), 30);
    EXPECT_DOUBLE_EQ(number("SELECT quantity FROM items WHERE id=?", {gauze}), 2);
    test::expectInvariantsHold();

    // After a save the screen is ready for the next purchase: one empty line, no supplier, the
    // next number and cash back at 0.
    EXPECT_EQ(screen().lines().size(), 1);
    EXPECT_FALSE(screen().selectedSupplier().has_value());
    EXPECT_EQ(screen().nextNumber(), firstNumber + 1);
    EXPECT_EQ(screen().cash(), "0");
}

TEST_F(PurchaseSaveTest, APrintFailureIsToldInsideTheSuccess) {
    sixteen();
    purchaseDialogs.choice = SaveChoice::SaveAndPrint;
    // Makes the printing fail after the purchase has been stored. The notice then has to report
    // the save and the failure together.
    purchaseDialogs.printFailure = "لا توجد طابعة";
    screen().save();
    EXPECT_TRUE(screen().lastNotice().endsWith(text::kSavedPrintFailed + "لا توجد طابعة"));
    EXPECT_EQ(purchaseDialogs.printed.size(), 1);
    // The draft must be gone although nothing came out of the printer; if it stayed, saving it
    // again would record the same purchase twice.
    EXPECT_EQ(screen().validLines().size(), 0);
    test::expectInvariantsHold();
}

// The purchase prints itself: its own lines, supplier and amounts, under the
// number and date it was saved with, and the tenant's pharmacy name.
TEST_F(PurchaseSaveTest, SaveAndPrintPrintsThePurchaseUnderItsSavedNumberAndDate) {
    bareInvoice("purchase_invoices");
    // The invoice was added without the screen taking part, so the screen has to load again before
    // the draft is filled.
    screen().reload();
    sixteen();
    screen().setCash("10");
    // A fixed date tells the draft's own date apart from the day on which the test runs.
    screen().setDate("2026-02-03");
    screen().setNotes("  فاتورة المورد 88 ");
    purchaseDialogs.choice = SaveChoice::SaveAndPrint;
    screen().save();
    ASSERT_EQ(purchaseDialogs.printedInvoices.size(), 1) << screen().lastNotice().toStdString();
    EXPECT_TRUE(screen().lastNotice().endsWith(text::kSavedPrinted));
    const Row saved =
        rows("SELECT invoice_number, date FROM purchase_invoices ORDER BY id DESC LIMIT 1")
            .value(0);
    // The screen has moved on to a fresh draft by now, so these figures must have been taken from
    // the purchase that was saved.
    const receipt::InvoicePrintSnapshot& s = purchaseDialogs.printedInvoices[0].snapshot;
    EXPECT_FALSE(s.isSales);
    EXPECT_EQ(s.invoiceNumber, saved.value("invoice_number").toString());
    EXPECT_EQ(s.dateText, "2026-02-03");
    EXPECT_EQ(s.partyName, "المورد");
    EXPECT_EQ(s.notes, "فاتورة المورد 88");
    EXPECT_TRUE(s.phone.isEmpty());
    ASSERT_EQ(s.lines.size(), 1);
    EXPECT_EQ(s.lines[0].name, "قطن");
    EXPECT_DOUBLE_EQ(s.lines[0].quantity, 2);
    EXPECT_DOUBLE_EQ(s.lines[0].total, 20);
    EXPECT_DOUBLE_EQ(s.subtotal, 20);
    EXPECT_DOUBLE_EQ(s.discount, 5);
    EXPECT_DOUBLE_EQ(s.tax, 1);
    EXPECT_DOUBLE_EQ(s.total, 16);
    EXPECT_DOUBLE_EQ(s.paidCash, 10);
    EXPECT_DOUBLE_EQ(s.remaining, 6);
    // Cash of 10 does not reach the total of 16, so 6 remain to be paid and there is no change to
    // give back.
    EXPECT_DOUBLE_EQ(s.change, 0);
    EXPECT_EQ(s.pharmacyName, "صيدلية الاختبار");
    test::expectInvariantsHold();
}

// An emptied sale price field means "no new price", never a price of 0.
TEST_F(PurchaseSaveTest, ABlankSalePriceLeavesTheItemsPriceAsItWas) {
    const qint64 id = sixteen();
    screen().setLineSalePrice(0, "  ");
    screen().setCash("16");
    screen().save();
    // Makes sure the purchase was really saved, since an unchanged price after a refused save
    // would prove nothing.
    ASSERT_EQ(number("SELECT COUNT(*) FROM purchase_invoices"), 1)
        << screen().lastNotice().toStdString();
    // The 5 is the sale price the item was created with in sixteen(). Neither the blank field nor
    // the purchase price of 10 may replace it.
    EXPECT_DOUBLE_EQ(number("SELECT sale_price FROM items WHERE id=?", {id}), 5);
    test::expectInvariantsHold();
}

TEST_F(PurchaseSaveTest, KeysDoNothingWhileSavingAndNewAsksOnlyWithContent) {
    sixteen();
    // This runner calls neither of the two functions it is given, so the save never finishes. The
    // key pressed inside it counts as handled, yet the draft stays.
    screen().setSaveRunner([&](std::function<void()>, std::function<void()>) {
        EXPECT_TRUE(screen().handleKey(PurchaseKey::NewInvoice));
        EXPECT_EQ(screen().validLines().size(), 1) << "Ctrl+N is swallowed while saving";
    });
    screen().save();
    EXPECT_TRUE(screen().saving());

    resetScreen(admin());
    // This screen is new and empty, so there is nothing to lose and no question to ask.
    screen().confirmNewInvoice();
    EXPECT_TRUE(purchaseDialogs.confirmations.isEmpty()) << "an empty draft clears at once";
    sixteen();
    purchaseDialogs.confirmAnswer = false;
    screen().confirmNewInvoice();
    EXPECT_EQ(purchaseDialogs.confirmations, QStringList{text::kConfirmNewTitle});
    EXPECT_EQ(screen().validLines().size(), 1);
    // The dialog's answer is still no, but the draft is cleared: the key goes straight to a new
    // invoice, without the question that confirmNewInvoice() asks.
    EXPECT_TRUE(screen().handleKey(PurchaseKey::NewInvoice));
    EXPECT_EQ(screen().validLines().size(), 0);
}

class PurchaseQuickCreateTest : public test::PurchaseFixture {
protected:
    // Changes the role as well as the list, so that the user is no longer the administrator and
    // the given permissions decide.
    AppUser buyerWith(const QStringList& permissions) {
        AppUser user = admin();
        user.role = "buyer";
        user.permissions = permissions;
        return user;
    }
};

TEST_F(PurchaseQuickCreateTest, ANewSupplierIsSelectedAndListedFirst) {
    namespace q = quick_create_text;
    resetScreen(buyerWith({"purchase.create"}));
    screen().addSupplier();
    EXPECT_EQ(screen().lastNotice(), q::kNoSupplierPermission);
    EXPECT_TRUE(purchaseDialogs.partyTitles.isEmpty()) << "permission comes before any dialog";

    resetScreen(admin());
    // A supplier is chosen first, so that a cancelled form can be shown to leave the selection
    // alone.
    chooseSupplier();
    screen().addSupplier();  // the form cancelled
    EXPECT_EQ(purchaseDialogs.partyTitles, QStringList{q::kAddSupplierTitle});
    EXPECT_EQ(screen().selectedSupplier()->value("id").toLongLong(), supplierId);

    // The name is stored without its blanks, and the empty phone is stored as 0.
    purchaseDialogs.partyAnswer = sales::NewPartyInput{"  مستودع الشفاء  ", ""};
    screen().addSupplier();
    EXPECT_EQ(purchaseDialogs.confirmations.last(), q::kAddSupplierConfirmTitle);
    const Row stored = rows("SELECT id, phone FROM suppliers WHERE name='مستودع الشفاء'").value(0);
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(stored.value("phone").toString(), "0");
    ASSERT_TRUE(screen().selectedSupplier());
    EXPECT_EQ(screen().selectedSupplier()->value("id"), stored.value("id"));
    EXPECT_EQ(screen().supplierText(), "مستودع الشفاء");
    EXPECT_EQ(screen().suppliers().first().value("id"), stored.value("id"));
    int listed = 0;
    // The new supplier is put first and must not stand in the list a second time, so the rows are
    // counted.
    for (const Row& row : screen().suppliers())
        listed += row.value("id") == stored.value("id") ? 1 : 0;
    EXPECT_EQ(listed, 1);
}

TEST_F(PurchaseQuickCreateTest, ANewBankAccountIsChosenForTheBankPayment) {
    namespace q = quick_create_text;
    // The right to create purchases does not include adding bank accounts; that takes
    // accounts.edit as well. Without it the call ends in a notice, before any dialog.
    resetScreen(buyerWith({"purchase.create"}));
    EXPECT_FALSE(screen().mayAddBankAccount());
    screen().addBankAccount();
    EXPECT_EQ(screen().lastNotice(), q::kNoBankPermission);
    EXPECT_EQ(purchaseDialogs.bankDialogs, 0);

    resetScreen(buyerWith({"purchase.create", "accounts.edit"}));
    EXPECT_TRUE(screen().mayAddBankAccount());
    purchaseDialogs.bankAnswer = sales::NewBankAccountInput{"بنك الإسكان", "HB", "IBAN 1"};
    screen().addBankAccount();
    const auto chosen = screen().selectedBankAccount();
    ASSERT_TRUE(chosen) << screen().lastNotice().toStdString();
    EXPECT_EQ(chosen->name, "بنك الإسكان");

    // A second account: the new one is chosen although two are listed now.
    purchaseDialogs.bankAnswer = sales::NewBankAccountInput{"بنك القاهرة", "", ""};
    // A single listed account may be taken without a choice, so the first addition alone proves
    // little. With two or more listed, the new one is selected only if the screen picks it
    // expressly.
    screen().addBankAccount();
    ASSERT_TRUE(screen().selectedBankAccount());
    EXPECT_EQ(screen().selectedBankAccount()->name, "بنك القاهرة");
    EXPECT_GE(screen().bankAccounts().size(), 2);
}

}  // namespace
}  // namespace wexa
