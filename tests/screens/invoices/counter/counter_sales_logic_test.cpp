/*
 * Checks the sales counter's rules without building a page. The first tests pin plain functions
 * and a small class with tables of cases: totals, number reading, layout sizes, keys and the party
 * a module passes on. The fixture tests then drive counter() against a database, with scripted
 * dialogs that record what they were asked and give preset answers. A save runs from the counter
 * through its save service into the database, so the save tests look at both ends: the stored
 * invoices, and the notice, cart and fields left on the counter.
 */
#include "db/sql_executor.h"
#include "fixtures/busy_writer.h"
#include "fixtures/category_log.h"
#include "fixtures/cent_cases.h"
#include "fixtures/count.h"
#include "fixtures/invariant_fixture.h"
#include "invoicing/invoice_texts.h"
#include "ledger/ledger_texts.h"
#include "screens/invoices/counter/counter_arrangement.h"
#include "screens/invoices/counter/phone_texts.h"
#include "screens/invoices/counter/sales_drafts_logic.h"
#include "screens/invoices/counter/sales_texts.h"
#include "screens/invoices/module_party.h"
#include "screens/invoices/shared/counter_sales_fixture.h"
#include "screens/invoices/shared/invoice_draft_texts.h"
#include "screens/invoices/shared/invoice_save_run.h"
#include "screens/invoices/shared/picker_texts.h"
#include "screens/invoices/shared/sales_numbers.h"
#include "support/errors.h"
#include "support/shared_texts.h"
#include "support/support_texts.h"
#include "support/values.h"
#include "ui/ui_texts.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

namespace wexa {
namespace {

namespace text = sales_text;
using sales::computeTotals;
using sales::CounterKey;
using sales::money;

InvoiceLine cartLine(double qty, double price, const QString& name = "صنف") {
    InvoiceLine line;
    line.itemId = 1;
    line.name = name;
    line.qty = qty;
    line.price = price;
    return line;
}

TEST(CounterTotals, FollowTheFieldsAsTyped) {
    struct Case {
        const char* name;
        double subtotal;
        sales::TotalsInput input;
        double discount, tax, total, paid, remaining, change;
        QString status;
    };
    // The five strings are discount percent, discount amount, tax percent, cash and bank. In the
    // second case 10 percent of 100 takes 10, and the amount of 95 is cut to the 90 left, so the
    // discount is 100 and nothing remains to tax. In the third, 100 less 20 is 80, 15 percent of
    // that is 12, and the total is 92. Cash of "1,250.50" can't be read and counts as 0, so the 7
    // in bank is the whole payment and decides the status.
    const Case cases[] = {
        {"percent over 100 counts as 100",
         100,
         {"150", "0", "10", "0", "0"},
         100,
         0,
         0,
         0,
         0,
         0,
         shared_text::kOnAccount},
        {"amount cut to what the percent leaves",
         100,
         {"10", "95", "15", "0", "0"},
         100,
         0,
         0,
         0,
         0,
         0,
         shared_text::kOnAccount},
        {"tax on the discounted amount",
         100,
         {"0", "20", "15", "0", "0"},
         20,
         12,
         92,
         0,
         92,
         0,
         shared_text::kOnAccount},
        {"cash and bank: change",
         100,
         {"0", "0", "0", "50", "60"},
         0,
         0,
         100,
         110,
         0,
         10,
         text::kStatusMixed},
        {"cash only, comma as point",
         10,
         {"0", "0", "0", "1,5", "0"},
         0,
         0,
         10,
         1.5,
         8.5,
         0,
         shared_text::kCashMethod},
        {"thousands separator is unreadable",
         10,
         {"0", "0", "0", "1,250.50", "7"},
         0,
         0,
         10,
         7,
         3,
         0,
         shared_text::kBank},
        {"nothing paid", 40, {"", "", "", "", ""}, 0, 0, 40, 0, 40, 0, shared_text::kOnAccount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two units at half the subtotal give back the subtotal of the case: 40 becomes 2 at 20.
        const sales::Totals t = computeTotals({cartLine(2, c.subtotal / 2)}, c.input);
        EXPECT_NEAR(t.subtotal, c.subtotal, 1e-9);
        EXPECT_NEAR(t.discount, c.discount, 1e-9);
        EXPECT_NEAR(t.tax, c.tax, 1e-9);
        EXPECT_NEAR(t.total, c.total, 1e-9);
        EXPECT_NEAR(t.paid, c.paid, 1e-9);
        EXPECT_NEAR(t.remaining, c.remaining, 1e-9);
        EXPECT_NEAR(t.change, c.change, 1e-9);
        EXPECT_EQ(t.status, c.status);
    }
}

TEST(CounterNumbers, ReadCommasAsPointsAndWriteLatinDigits) {
    // A default-constructed QLocale takes the default of that moment, so it has to be made before
    // setDefault. The checks below are EXPECTs, which carry on after a failure, so the old locale
    // is put back for later tests either way.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    EXPECT_EQ(money(1234.5), "1234.50");
    // The amount rounds to zero and must not keep its minus sign.
    EXPECT_EQ(money(-0.001), "0.00");
    EXPECT_DOUBLE_EQ(sales::num(" 1,5 "), 1.5);
    EXPECT_DOUBLE_EQ(sales::num("1,250.50"), 0);
    EXPECT_DOUBLE_EQ(sales::num("abc"), 0);
    EXPECT_EQ(sales::wholeNumber("12"), 12);
    // A whole number with a decimal part written out is refused and reads as 0, even when that
    // part is zero.
    EXPECT_EQ(sales::wholeNumber("12.0"), 0);
    QLocale::setDefault(before);
}

TEST(CounterArrangement, ChosenByWidthWithItsSizes) {
    struct Case {
        double width, height;
        bool details;
        sales::Arrangement kind;
        double drafts, invoice, items, invoiceHeight, minHeight;
        bool tillRow = false;
    };
    using sales::Arrangement;
    // In three columns the widths add up to 24 less than the page: 280 + 456 + 420 is 1156 of
    // 1180, and 320 + 1056 + 520 is 1896 of 1920. Stacked, the invoice takes 66 percent of the
    // height, so 800 gives 528. In a till row it takes the page height, but at least 500, and the
    // least height adds 326.4, which is 34 percent of 960: 719 + 326.4 is 1045.4. The widths
    // 1179.9 and 759.9 lie just under the two switching points.
    const Case cases[] = {
        // The least heights fit the page area of a 720-high window, the
        // payment details open or not.
        {1180, 800, false, Arrangement::ThreeColumns, 280, 456, 420, 0, 500},
        {1920, 800, true, Arrangement::ThreeColumns, 320, 1056, 520, 0, 500},
        {1179.9, 800, false, Arrangement::Stacked, -1, 1179.9, -1, 528, 500},
        {900, 1000, false, Arrangement::Stacked, -1, 900, -1, 660, 500},
        // Lower than a till's page: the invoice panel takes the page's
        // height, the drafts and items row its share of 960 below it.
        {900, 720, false, Arrangement::Stacked, -1, 900, -1, 475.2, 500},
        {1008, 719, false, Arrangement::Stacked, -1, 1008, -1, 719, 1045.4, true},
        {1008, 553, true, Arrangement::Stacked, -1, 1008, -1, 553, 879.4, true},
        {760, 400, false, Arrangement::Stacked, -1, 760, -1, 500, 826.4, true},
        {759.9, 800, true, Arrangement::Phone, -1, 759.9, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const auto a = sales::arrangeCounter(c.width, c.height, c.details);
        EXPECT_EQ(a.kind, c.kind);
        // A negative expected width marks a column whose width isn't checked for this arrangement.
        if (c.drafts >= 0) {
            EXPECT_NEAR(a.draftsWidth, c.drafts, 1e-9);
        }
        EXPECT_NEAR(a.invoiceWidth, c.invoice, 1e-9);
        if (c.items >= 0) {
            EXPECT_NEAR(a.itemsWidth, c.items, 1e-9);
        }
        EXPECT_NEAR(a.invoiceHeight, c.invoiceHeight, 1e-9);
        EXPECT_NEAR(a.minHeight, c.minHeight, 1e-9);
        EXPECT_EQ(a.tillRow, c.tillRow);
    }
}

TEST(CounterRegionSizes, FollowTheirOwnWidthOrTheWindow) {
    struct Case {
        const char* name;
        double bar, extra, card, windowWidth, windowHeight;
        bool barWide, sideBySide;
        double extraField;
        bool paired;
        double block, customer, sheet;
    };
    // Paired fields share their width after a gap of 8: (520 - 8) / 2 is 256, and (300 - 8) / 2 is
    // 146. Just below the threshold a field takes the full width instead. The drafts sheet is 62
    // percent of the window height, kept between 300 and 520: 700 gives 434, 1000 would give 620
    // and is cut to 520, and 400 would give 248 and is raised to 300.
    const Case cases[] = {
        {"all at their wide side", 520, 520, 300, 680, 1000, true, true, 256, true, 146, 310, 520},
        {"all just below", 519.9, 519.9, 299.9, 679.9, 400, false, false, 519.9, false, 299.9, 220,
         300},
        {"a sheet between its bounds", 600, 600, 340, 800, 700, true, true, 296, true, 166, 310,
         434},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto s = sales::regionSizes(c.bar, c.extra, c.card, c.windowWidth, c.windowHeight);
        EXPECT_EQ(s.quickBarWide, c.barWide);
        EXPECT_EQ(s.extraSideBySide, c.sideBySide);
        EXPECT_NEAR(s.extraFieldWidth, c.extraField, 1e-9);
        EXPECT_EQ(s.lineBlocksPaired, c.paired);
        EXPECT_NEAR(s.lineBlockWidth, c.block, 1e-9);
        EXPECT_NEAR(s.customerFieldWidth, c.customer, 1e-9);
        EXPECT_NEAR(s.draftsSheetHeight, c.sheet, 1e-9);
    }
}

TEST(CounterKeys, MapEveryKeyWithItsModifiers) {
    struct Case {
        int key;
        bool ctrl;
        CounterKey action;
    };
    // The Ctrl state is part of the match in both directions: F2 with Ctrl does nothing, and
    // neither does F without it. The codes 0x0649 and 0x0635 must give the same actions as N and
    // W, as 0x0628 does for F.
    const Case cases[] = {
        {Qt::Key_F2, false, CounterKey::Save},
        {Qt::Key_F10, false, CounterKey::Save},
        {Qt::Key_F2, true, CounterKey::None},
        {Qt::Key_F3, false, CounterKey::FocusItemSearch},
        {Qt::Key_F, true, CounterKey::FocusItemSearch},
        {0x0628, true, CounterKey::FocusItemSearch},  // the F key on an Arabic layout
        {Qt::Key_F, false, CounterKey::None},
        {Qt::Key_F4, false, CounterKey::PickCustomer},
        {Qt::Key_F6, false, CounterKey::HoldDraft},
        {Qt::Key_F8, false, CounterKey::FillCash},
        {Qt::Key_Escape, false, CounterKey::FocusScan},
        {Qt::Key_Escape, true, CounterKey::None},
        {Qt::Key_N, true, CounterKey::NewDraft},
        {0x0649, true, CounterKey::NewDraft},
        {Qt::Key_M, true, CounterKey::RenameDraft},
        {Qt::Key_W, true, CounterKey::CloseDraft},
        {0x0635, true, CounterKey::CloseDraft},
        {Qt::Key_Delete, true, CounterKey::ClearInvoice},
        {Qt::Key_Delete, false, CounterKey::None},
        {Qt::Key_A, true, CounterKey::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(sales::counterKeyFor(c.key, c.ctrl), c.action);
    }
}

TEST(InvoiceModuleParty, ACorrectionHandsOverItsPartyUntilACancellation) {
    struct Request {
        Row row;
        bool correction;
    };
    struct Case {
        const char* name;
        std::optional<qint64> initialId;
        QString initialName;
        QList<Request> requests;
        std::optional<qint64> id;
        QString partyName;
    };
    const Row mona{{"entity_id", 7}, {"entity_name", "  منى "}};
    const Row huda{{"entity_id", "9"}, {"entity_name", "هدى"}};
    const Row noParty{{"entity_id", 0}, {"entity_name", "   "}};
    // The expected party follows from the whole list of requests in order. After a correction for
    // 7 and then a cancellation for 9, the result is the opening party 3 again: neither the
    // corrected party nor the cancelled row's. An id of 0 and a name of blanks count as absent and
    // leave the party as it was. An id stored as the text "9" is accepted, but "7.5" is not.
    const Case cases[] = {
        {"opened for nobody", {}, {}, {}, {}, {}},
        {"opened for a party", 3, "سعاد", {}, 3, "سعاد"},
        {"a correction's party, trimmed", 3, "سعاد", {{mona, true}}, 7, "منى"},
        {"a row without a party keeps the first", 3, "سعاد", {{noParty, true}}, 3, "سعاد"},
        {"absent columns", {}, {}, {{Row{}, true}}, {}, {}},
        {"a fractional id is no id", {}, {}, {{Row{{"entity_id", "7.5"}}, true}}, {}, {}},
        {"a cancellation hands nothing over", 3, "سعاد", {{mona, false}}, 3, "سعاد"},
        {"a cancellation takes a correction's party back",
         3,
         "سعاد",
         {{mona, true}, {huda, false}},
         3,
         "سعاد"},
        {"the newest correction wins", {}, {}, {{mona, true}, {huda, true}}, 9, "هدى"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sales::ModuleParty party(c.initialId, c.initialName);
        for (const Request& request : c.requests)
            party.archiveRequest(request.row, request.correction);
        EXPECT_EQ(party.id(), c.id);
        EXPECT_EQ(party.name(), c.partyName);
    }
}

class CounterSalesTest : public test::CounterSalesFixture {};

// The module hands the party to a new page by id: a customer the list does
// not hold (the walk-in customer, one removed meanwhile) selects nobody.
TEST_F(CounterSalesTest, TheInitialCustomerIsSelectedWhenTheListHoldsIt) {
    const qint64 mona = addCustomer("منى");
    struct Case {
        const char* name;
        std::optional<qint64> id;
        std::optional<qint64> selected;
        QString shown;
    };
    for (const Case& c : {Case{"listed", mona, mona, "منى"}, Case{"not listed", 99999, {}, {}},
                          Case{"none", {}, {}, {}}}) {
        SCOPED_TRACE(c.name);
        // The name passed in differs from the one in the list, so the check on customerText()
        // shows that the text comes from the list's row, and that the passed name isn't shown when
        // nobody is selected.
        sales::CounterSalesLogic logic(admin(), dialogs, c.id, "اسم آخر");
        ASSERT_TRUE(logic.reload());
        EXPECT_EQ(logic.selectedCustomer().has_value(), c.selected.has_value());
        if (logic.selectedCustomer()) {
            EXPECT_EQ(logic.selectedCustomer()->value("id").toLongLong(), *c.selected);
        }
        EXPECT_EQ(logic.customerText(), c.shown);
    }
}

TEST_F(CounterSalesTest, ScanFindsAnExactBarcodeAmongManyThatContainIt) {
    // 85 items contain "100" in their barcodes and sort before the one whose
    // barcode is exactly "100".
    for (int i = 0; i < 85; ++i)
        insert("items", Row{{"name", QString("أ صنف %1").arg(i, 3, 10, QChar('0'))},
                            {"barcode", QString("9100%1").arg(i)},
                            {"quantity", 5},
                            {"sale_price", 1},
                            {"company_id", 1}});
    const qint64 own = stockedItem("ي صنف الرمز", 3, 7, "100");
    counter().setQuickScan(" 100 ");
    counter().scanEnter();
    ASSERT_EQ(counter().cart().size(), 1);
    EXPECT_EQ(counter().cart()[0].itemId, own);
    // The exact match is added without asking, and the blanks typed around the code don't prevent
    // it.
    EXPECT_TRUE(dialogs.pickerTitles.isEmpty());
    EXPECT_TRUE(counter().quickScan().isEmpty());

    // Two hits without an exact one ask; no hit asks over the items panel.
    stockedItem("شراب أ", 2, 3, "555001");
    stockedItem("شراب ب", 2, 3, "555002");
    counter().setQuickScan("5550");
    counter().scanEnter();
    ASSERT_EQ(dialogs.pickerRows.size(), 1);
    EXPECT_EQ(dialogs.pickerTitles[0], text::kPickItemTitle);
    // "5550" is part of both barcodes and equal to neither, so the picker gets just these two
    // rows.
    EXPECT_EQ(dialogs.pickerRows[0].size(), 2);
    counter().setQuickScan("لا شيء بهذا");
    counter().scanEnter();
    ASSERT_EQ(dialogs.pickerRows.size(), 2);
    EXPECT_EQ(dialogs.pickerRows[1].size(), counter().items().size());
    // The cart still holds just the first scan's line, so neither question added one.
    EXPECT_EQ(counter().cart().size(), 1);
}

TEST_F(CounterSalesTest, ItemSearchShowsTheNewestAnswerAndKeepsTheRowsOnAFailure) {
    stockedItem("شراب السعال الأزرق", 5, 3);
    stockedItem("مرهم الجلد الأخضر", 5, 4);
    struct Pending {
        std::function<void()> work;
        std::function<void()> done;
    };
    QList<Pending> pending;
    // The runner stores the two steps of a search instead of running them, so the test chooses
    // when and in which order searches answer. The index in pending is the order in which the
    // searches were started.
    counter().setSearchRunner([&](std::function<void()> work, std::function<void()> done) {
        pending.append({std::move(work), std::move(done)});
    });
    const auto answer = [&](int index) {
        pending[index].work();
        pending[index].done();
    };
    counter().setItemFilter("السعال");
    counter().setItemFilter("الجلد");
    ASSERT_EQ(pending.size(), 2);
    // The newer search answers first; the older one's late answer is dropped.
    answer(1);
    answer(0);
    ASSERT_EQ(counter().items().size(), 1);
    EXPECT_EQ(counter().items()[0].value("name").toString(), "مرهم الجلد الأخضر");

    // Enter before the search answered adds the only item of the text typed.
    counter().setItemFilter("السعال");
    // Search 2 is still unanswered here, so the rows on the panel belong to the text before it.
    // Enter must find the item by the text typed and not take it from those rows.
    counter().itemFilterEnter();
    ASSERT_EQ(counter().cart().size(), 1);
    EXPECT_EQ(counter().cart()[0].name, "شراب السعال الأزرق");
    answer(2);
    EXPECT_EQ(counter().items()[0].value("name").toString(), "شراب السعال الأزرق");

    // A failed read keeps the rows shown and the log says why, in the
    // database's own words.
    const Rows shown = counter().items();
    database().db().execute("ALTER TABLE pharmacy_drug_profiles RENAME TO profiles_away");
    {
        const test::CategoryLog log("wexa.support");
        counter().setItemFilter("الجلد");
        // The table is away while the stored work runs, so the read fails inside the search itself
        // and not when the filter is set.
        answer(3);
        EXPECT_TRUE(counter().items() == shown);
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines()[0].contains("profiles")) << qPrintable(log.lines()[0]);
    }
    database().db().execute("ALTER TABLE profiles_away RENAME TO pharmacy_drug_profiles");
}

// The picker is never opened on a list that was not loaded: with no customer
// loaded it loads first, and a failed load leaves it closed.
TEST_F(CounterSalesTest, TheCustomerPickerWaitsForALoadThatFailed) {
    database().db().execute("ALTER TABLE pharmacy_drug_profiles RENAME TO profiles_away");
    // A fresh counter is needed, because one that had already loaded customers would have a list
    // to open the picker on.
    resetCounter(admin());
    addCustomer("منى");
    {
        const test::CategoryLog log("wexa.screens");
        counter().pickCustomer();
    }
    EXPECT_EQ(dialogs.customerPicks, 0);
    EXPECT_TRUE(counter().customers().isEmpty());
    database().db().execute("ALTER TABLE profiles_away RENAME TO pharmacy_drug_profiles");
    // The same call now succeeds on the same counter: the failed load left nothing behind that
    // stops a later one.
    counter().pickCustomer();
    EXPECT_EQ(dialogs.customerPicks, 1);
    EXPECT_EQ(counter().customers().size(), 1);
}

TEST_F(CounterSalesTest, TheItemColumnKeepsItsBoundsAndResets) {
    // A width past a bound becomes that bound, so 600 gives 520 and 90 gives 140, while 333 is
    // kept as asked.
    for (const auto& [asked, kept] : {std::pair{600.0, 520.0}, {90.0, 140.0}, {333.0, 333.0}}) {
        counter().setItemColumnWidth(asked);
        EXPECT_EQ(counter().itemColumnWidth(), kept) << asked;
    }
    counter().resetItemColumnWidth();
    EXPECT_EQ(counter().itemColumnWidth(), 220);
}

TEST_F(CounterSalesTest, UnitsFitTheFreeStockFromBoxToPill) {
    // A box of 3 strips of 10 pills, 45 pills in stock.
    const qint64 drug = medicine("دواء", 45, 30, 10, 3, true, true);
    counter().reload();
    const Row row = itemRow(drug);
    const QStringList expected{"BOX", "STRIP", "BASE"};
    // Each scan takes the largest unit that still fits. The box uses 30 of 45 pills and leaves 15,
    // the strip uses 10 and leaves 5, and then only a single pill fits. The prices follow from the
    // box price of 30: a strip is 30 / 3 = 10 and a pill 30 / 30 = 1.
    for (int i = 0; i < 3; ++i)
        counter().addItem(row);
    ASSERT_EQ(counter().cart().size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(counter().cart()[i].unitCode, expected[i]);
    EXPECT_DOUBLE_EQ(counter().cart()[1].price, 10);
    EXPECT_DOUBLE_EQ(counter().cart()[2].price, 1);
    counter().addItem(row);
    // With 4 pills free, the fourth scan raises the existing pill line to 2 instead of adding a
    // fourth line.
    EXPECT_DOUBLE_EQ(counter().cart()[2].qty, 2);

    // A strip line that would become a box is refused when short.
    counter().changeLineUnit(1, "BOX");
    // The strip line as a box would need 30 + 30 + 2 = 62 pills of 45. The refusal names the unit
    // asked for, which is the first option, and the line keeps its old unit.
    EXPECT_EQ(counter().lastNotice(),
              text::kUnitShort.arg(counter().cart()[1].unitOptions[0].label));
    EXPECT_EQ(counter().cart()[1].unitCode, "STRIP");
    counter().changeLineUnit(2, "STRIP");  // 2 pills become 2 strips: 30 + 20 > 45
    EXPECT_EQ(counter().cart()[2].unitCode, "BASE");
    counter().decrement(2);
    counter().changeLineUnit(2, "STRIP");  // 30 + 10 + 10 fits in 45? no: 50
    EXPECT_EQ(counter().cart()[2].unitCode, "BASE");

    // Without single pills the third scan reports what is free.
    const qint64 strips = medicine("دواء شرائط", 45, 30, 10, 3, true, false);
    counter().reload();
    const Row stripRow = itemRow(strips);
    counter().addItem(stripRow);
    counter().addItem(stripRow);
    counter().addItem(stripRow);
    // A box and a strip use 40 of 45. The 5 pills left can't be sold singly, so the scan adds
    // nothing and the notice gives them as the free stock.
    EXPECT_EQ(counter().lastNotice(), text::kNoStock.arg("دواء شرائط", "5.00"));

    // One box in stock, one box in the cart: nothing free.
    const qint64 one = medicine("علبة واحدة", 30, 30, 10, 3, false, false);
    counter().reload();
    counter().addItem(itemRow(one));
    counter().addItem(itemRow(one));
    EXPECT_EQ(counter().lastNotice(), text::kNoStock.arg("علبة واحدة", "0.00"));
}

class CounterSaveTest : public test::CounterSalesFixture {
protected:
    void SetUp() override {
        CounterSalesFixture::SetUp();
        item = stockedItem("بنادول", 50, 25);
        customer = addCustomer("سامي");
        counter().reload();
    }
    // Four scans of the item at 25 make one line of 100. The invoice is emptied first, so whatever
    // a test wants on it, such as a payment, a discount or a customer, has to be set after this
    // call.
    void sellHundred() {
        counter().clearInvoice();
        for (int i = 0; i < 4; ++i)
            counter().addItem(itemRow(item));
    }
    // Counts the rows stored in the database, so a test sees what was really saved and not what
    // the counter reports.
    qint64 sales() { return test::count("SELECT COUNT(*) FROM sales_invoices"); }

    qint64 item = 0;
    qint64 customer = 0;
};

// The counter lets a walk-in sale leave one cent due, and a bank amount one
// cent above the total, exactly when the invoice service does; two cents it
// refuses before asking anything.
TEST_F(CounterSaveTest, OneCentDueOrOverTheTotalPassesAsTheServiceLetsIt) {
    for (const test::CentCase& c : test::kCentCases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        const qint64 dearer = stockedItem(name, 5, c.larger);
        const qint64 cheaper = stockedItem(name + " -", 5, c.smaller);
        counter().reload();

        // The counter is made anew for each half, so no payment, account or line of the previous
        // sale takes part in the next.
        resetCounter(admin());
        counter().addItem(itemRow(dearer));
        counter().setCash(QString::number(c.smaller, 'f', 2));
        qint64 before = sales();
        counter().save();
        // Sales from earlier cases stay in the database, so the difference is compared and not the
        // count itself. The first half pays the smaller amount in cash on the dearer item. The
        // second pays the larger amount by bank on the cheaper one.
        EXPECT_EQ(sales() - before, c.oneCent ? 1 : 0) << counter().lastNotice().toStdString();
        if (!c.oneCent) {
            EXPECT_EQ(counter().lastNotice(), text::kSaveCreditNeedsCustomer);
        }

        resetCounter(admin());
        counter().addItem(itemRow(cheaper));
        counter().selectBankAccount(counter().bankAccounts().value(0).accountId);
        counter().setBank(QString::number(c.larger, 'f', 2));
        before = sales();
        counter().save();
        EXPECT_EQ(sales() - before, c.oneCent ? 1 : 0) << counter().lastNotice().toStdString();
        if (!c.oneCent) {
            EXPECT_EQ(counter().lastNotice(), text::kSaveBankExceeds);
        }
    }
    test::expectInvariantsHold();
}

TEST_F(CounterSaveTest, RefusesInOrderBeforeAnyDialog) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString notice;
    };
    const QString bankAccountText = "5";
    const Case cases[] = {
        {"no permission",
         [&] {
             // This sale has neither payment nor customer, so it would also fail the credit check.
             // The permission notice shows that permission is checked first.
             AppUser clerk = admin();
             clerk.role = "cashier";
             clerk.permissions = {"sales.view"};
             resetCounter(clerk);
             sellHundred();
         },
         ui_text::kNoSalesCreate},
        {"empty cart", [&] { counter().clearInvoice(); }, text::kSaveEmpty},
        {"credit without a customer", [&] { sellHundred(); }, text::kSaveCreditNeedsCustomer},
        {"bank without an account",
         [&] {
             sellHundred();
             // Cash 50 and bank 50 cover the 100, so the credit check passes and the missing
             // account is what stops the sale.
             counter().setCash("50");
             counter().setBank("50");
             counter().selectBankAccount(std::nullopt);
         },
         shared_text::kChooseReceivingBank},
        {"bank above the total",
         [&] {
             sellHundred();
             counter().selectBankAccount(counter().bankAccounts().value(0).accountId);
             // Two cents above the total of 100, one more than is let through.
             counter().setBank("100.02");
         },
         text::kSaveBankExceeds},
        {"discount percent above 100",
         [&] {
             sellHundred();
             counter().setCash("100");
             // The totals on screen count 150 percent as 100, but saving refuses the value as
             // typed.
             counter().setDiscountPercent("150");
         },
         text::kSaveFailed + invoice_text::kInvalidSaleValues},
        {"discount above the subtotal",
         [&] {
             sellHundred();
             counter().setCash("100");
             // 10 percent of 100 is 10, and with the 95 the discount comes to 105. The totals cut
             // that to 100, while the save refuses it.
             counter().setDiscountPercent("10");
             counter().setDiscountAmount("95");
         },
         text::kSaveFailed + ledger_text::kSaleDiscountTooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetCounter(admin());
        c.arrange();
        counter().save();
        EXPECT_EQ(counter().lastNotice(), c.notice);
        // The dialogs and the database are shared by the cases, so both counts staying at 0 also
        // covers the cases before this one.
        EXPECT_EQ(dialogs.saveChoices, 0);
        EXPECT_EQ(sales(), 0);
    }
}

TEST_F(CounterSaveTest, StoresWhatWasPaidWithoutTheChange) {
    // Cash 120 on 100: 100 stored, the change not recorded.
    sellHundred();
    counter().setCash("120");
    counter().save();
    ASSERT_EQ(sales(), 1);
    EXPECT_DOUBLE_EQ(number("SELECT cash FROM sales_invoices"), 100);
    EXPECT_TRUE(counter().cart().isEmpty());
    test::expectInvariantsHold();

    // Bank 100.005 passes and stores 100.
    ASSERT_FALSE(counter().bankAccounts().isEmpty());
    sellHundred();
    counter().selectBankAccount(counter().bankAccounts().first().accountId);
    counter().setBank("100.005");
    counter().save();
    ASSERT_EQ(sales(), 2);
    // Half a cent over the total is within what the counter lets through, and the stored amount is
    // the invoice's total, not the amount typed.
    EXPECT_DOUBLE_EQ(number("SELECT bank FROM sales_invoices ORDER BY id DESC LIMIT 1"), 100);
    test::expectInvariantsHold();

    // Esc in the save choice leaves everything as it was.
    sellHundred();
    counter().setCash("100");
    // An empty choice stands for leaving the dialog without choosing.
    dialogs.choice.reset();
    counter().save();
    EXPECT_EQ(sales(), 2);
    EXPECT_EQ(counter().cart().size(), 1);
    EXPECT_EQ(counter().cash(), "100");
}

TEST_F(CounterSaveTest, ReportsTheSavedNumberAndIgnoresAKeyDuringTheSave) {
    // An older invoice makes the new number differ from the new row id.
    bareInvoice("sales_invoices");
    counter().reload();
    sellHundred();
    counter().setCash("100");
    int pressedDuringSave = 0;
    // The service runs in the middle of a save, so the key and the second save() arrive while the
    // first is still going. If either were accepted, the service would be entered again and the
    // save choice asked a second time. The count of 1 and the single saveChoices below rule that
    // out.
    counter().setSaveService([&](const SalesInvoiceRequest& request) {
        counter().handleKey(CounterKey::Save);
        counter().save();
        ++pressedDuringSave;
        return InvoiceService::instance().saveSalesInvoice(request);
    });
    counter().save();
    EXPECT_EQ(pressedDuringSave, 1);
    EXPECT_EQ(dialogs.saveChoices, 1);
    ASSERT_EQ(sales(), 2);
    const Row saved =
        rows("SELECT id, invoice_number FROM sales_invoices ORDER BY id DESC LIMIT 1").value(0);
    // Guards the check that follows: if the id and the invoice number were equal, a notice showing
    // the wrong one of the two would pass.
    ASSERT_NE(toText(saved.value("id")), toText(saved.value("invoice_number")));
    EXPECT_EQ(counter().lastNotice(),
              text::kSavedPrefix + toText(saved.value("invoice_number")) + text::kSavedDone);
    EXPECT_FALSE(counter().saving());

    // Save and print with a failing printer: saved, cleared, and said so.
    sellHundred();
    counter().setCash("100");
    dialogs.choice = sales::SaveChoice::SaveAndPrint;
    dialogs.printFailure = "الطابعة";
    counter().save();
    EXPECT_EQ(sales(), 3);
    EXPECT_TRUE(counter().cart().isEmpty());
    EXPECT_TRUE(counter().lastNotice().endsWith(text::kSavedPrintFailed + "الطابعة"));
    // The bare invoice, number 900, was only there to shift the numbers. It goes before the
    // invariants are checked.
    database().db().rawDelete("DELETE FROM sales_invoices WHERE invoice_number=900");
    test::expectInvariantsHold();
}

TEST_F(CounterSaveTest, AFailureAfterTheCommitIsStillASavedSale) {
    // The outbox refuses every row: the sale is committed before it.
    database().db().execute(
        "CREATE TRIGGER refuse_outbox BEFORE INSERT ON sync_queue "
        "BEGIN SELECT RAISE(ABORT, 'outbox refused'); END");
    // The refused outbox row comes after the sale's commit, so it can't undo the sale. The user
    // must see the plain saved notice and an empty cart, since a failure notice would invite
    // selling the same goods twice.
    sellHundred();
    counter().setCash("100");
    counter().save();
    EXPECT_EQ(sales(), 1);
    EXPECT_TRUE(counter().cart().isEmpty());
    EXPECT_TRUE(counter().lastNotice().startsWith(text::kSavedPrefix));
    EXPECT_TRUE(counter().lastNotice().endsWith(text::kSavedDone));
    // The trigger is dropped before the second half, which is about a refusal by the service
    // alone.
    database().db().execute("DROP TRIGGER refuse_outbox");
    test::expectInvariantsHold();

    // A refusal by the service keeps the cart for another try.
    sellHundred();
    counter().setCash("100");
    // The service throws before storing anything, so here, unlike above, the notice reports a
    // failure and the cart is kept. The saving flag must be cleared on this path too, or later
    // saves would be ignored.
    counter().setSaveService(
        [](const SalesInvoiceRequest&) -> qint64 { throw UserError("مرفوض"); });
    counter().save();
    EXPECT_EQ(counter().lastNotice(), text::kSaveFailed + "مرفوض");
    EXPECT_EQ(counter().cart().size(), 1);
    EXPECT_FALSE(counter().saving());
}

// A print step that throws (a receipt too large for memory) comes after the
// commit: the sale is reported saved and only the printing as failed.
TEST_F(CounterSaveTest, APrintStepThatThrowsIsAPrintFailureOfASavedSale) {
    sellHundred();
    counter().setCash("100");
    dialogs.choice = sales::SaveChoice::SaveAndPrint;
    dialogs.duringPrint = [] { throw std::bad_alloc(); };
    counter().save();
    EXPECT_EQ(sales(), 1);
    EXPECT_TRUE(counter().cart().isEmpty());
    const QString saved =
        toText(rows("SELECT invoice_number FROM sales_invoices").value(0).value("invoice_number"));
    // The notice joins the saved number with the print failure and its reason, so the exception
    // must be caught and turned into text after the sale is reported.
    EXPECT_EQ(counter().lastNotice(),
              text::kSavedPrefix + saved + text::kSavedPrintFailed + support_text::kOutOfMemory);
    EXPECT_FALSE(counter().saving());
}

// Another program holds the database's write lock: the sale says that it
// waits and tries again, a bounded number of times.
TEST_F(CounterSaveTest, ASaleWaitsBehindAnotherProgramsWriteWithinABound) {
    QStringList notices;
    // Collects the notices as they come, because lastNotice() keeps just the newest and the
    // waiting ones are replaced by the result.
    counter().onNotice = [&](const QString& notice) { notices << notice; };
    auto held = std::make_unique<test::WriterHeldElsewhere>();
    int tries = 0;
    int releasedAt = 3;
    counter().setSaveService([&](const SalesInvoiceRequest& request) {
        // The lock is let go just before the third try calls the service. Tries 1 and 2 meet the
        // lock and give a waiting notice each, and try 3 saves.
        if (++tries == releasedAt)
            held.reset();
        return InvoiceService::instance().saveSalesInvoice(request);
    });
    sellHundred();
    counter().setCash("100");
    counter().save();
    EXPECT_EQ(tries, 3);
    EXPECT_EQ(sales(), 1);
    EXPECT_EQ(notices.count(support_text::kWaitingForDatabase), 2);
    EXPECT_TRUE(counter().lastNotice().startsWith(text::kSavedPrefix));

    // Held all along: it gives up after its tries, in Arabic, cart kept.
    held = std::make_unique<test::WriterHeldElsewhere>();
    tries = 0;
    // The first try already counts as 1, so 0 is not reached and the service wrapper doesn't
    // release the lock in this half.
    releasedAt = 0;
    sellHundred();
    counter().setCash("100");
    counter().save();
    // Released after the save has given up and before the database is read and its invariants are
    // checked.
    held.reset();
    EXPECT_EQ(tries, kInvoiceSaveAttempts);
    EXPECT_EQ(sales(), 1);
    EXPECT_EQ(counter().lastNotice(), text::kSaveFailed + support_text::kDatabaseBusy);
    EXPECT_EQ(counter().cart().size(), 1);
    EXPECT_FALSE(counter().saving());
    test::expectInvariantsHold();
}

TEST_F(CounterSaveTest, CreditLimitReadsTheBalanceAfresh) {
    // The limit is set before the reload, so the counter's own customer list holds a limit of 500
    // and a balance of 0.
    database().db().rawUpdate("UPDATE customers SET credit_limit=500, balance=0 WHERE id=?",
                              {customer});
    counter().reload();
    dialogs.customerToPick = customer;
    sellHundred();
    counter().pickCustomer();
    ASSERT_TRUE(counter().selectedCustomer().has_value());
    // Another counter sold to the customer meanwhile.
    database().db().rawUpdate("UPDATE customers SET balance=450 WHERE id=?", {customer});
    dialogs.continueOverLimit = false;
    counter().save();
    ASSERT_EQ(dialogs.creditBodies.size(), 1);
    EXPECT_EQ(dialogs.creditTitles[0], text::kCreditTitle);
    // The figures are the limit, the balance, this sale, the balance after it and the excess: 450
    // + 100 is 550, which is 50 over 500. With the balance of 0 loaded earlier, the sale would
    // come to 100 and no warning would appear, so the balance has to be read again at the save.
    EXPECT_EQ(dialogs.creditBodies[0],
              text::kCreditWarning.arg("500.00", "450.00", "100.00", "550.00", "50.00"));
    EXPECT_EQ(sales(), 0);
    dialogs.continueOverLimit = true;
    // The refused warning left the cart and the customer in place, so the second save needs no new
    // input.
    counter().save();
    EXPECT_EQ(sales(), 1);
    EXPECT_DOUBLE_EQ(balanceOf("customers", customer), 550);
    test::expectInvariantsHold();
}

TEST_F(CounterSalesTest, DraftTextWritesLatinAmountsAndCleanNames) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    const qint64 item = stockedItem("فيتامين, 500", 10, 1234.5);
    counter().reload();
    counter().addItem(itemRow(item));
    counter().setBank("5");
    counter().setNotes("  ملاحظة  ");
    const QStringList lines = counter().draftText().split('\n');
    // The locale is put back before the first ASSERT, which would leave the test at once on a
    // failure and carry the Arabic locale into later tests.
    QLocale::setDefault(before);
    // The text ends with a line break, so splitting it gives an empty sixteenth part.
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines[0],
              shared_text::kSalesInvoiceNumberPrefix + QString::number(counter().nextNumber()));
    EXPECT_EQ(lines[1], text::kDraftCustomer.arg(shared_text::kWalkInCustomerName));
    EXPECT_EQ(lines[4], shared_text::kMatchingNotesNote + "ملاحظة");
    // Commas separate the columns of a line, so the comma in the item's name becomes a blank. With
    // the blank that followed it, two stand there.
    EXPECT_EQ(lines[6], "فيتامين  500,1.00,1234.50,1234.50");
    EXPECT_EQ(lines[7], invoice_draft_text::kDraftSubtotal + "1234.50");
    EXPECT_EQ(lines[12], invoice_draft_text::kDraftBank + "5.00");
    EXPECT_TRUE(lines[13].startsWith(invoice_draft_text::kDraftBankAccount));
    // 1234.50 less the 5 paid by bank.
    EXPECT_EQ(lines[14], invoice_draft_text::kDraftRemaining + "1229.50");
    EXPECT_TRUE(lines[15].isEmpty());
}

TEST_F(CounterSalesTest, PhoneClearAsksOnlyWhenSomethingWouldBeLost) {
    const qint64 item = stockedItem("قطن", 5, 2);
    const qint64 customer = addCustomer("سعاد");
    struct Case {
        const char* name;
        std::function<void(sales::CounterSalesLogic&)> fill;
        bool answer;
        bool asks;
        bool cleared;
    };
    const Case cases[] = {
        {"an empty invoice goes at once", [](auto&) {}, false, false, true},
        {"zero payments are nothing to lose",
         [](auto& c) {
             c.setCash("0.00");
             c.setBank("0");
             // A note alone doesn't count as something to lose: it is cleared without a question.
             c.setNotes("ملاحظة");
         },
         false, false, true},
        {"a line asks, and a refusal keeps it", [&](auto& c) { c.addItem(itemRow(item)); }, false,
         true, false},
        {"a line asks, and a yes clears", [&](auto& c) { c.addItem(itemRow(item)); }, true, true,
         true},
        {"a chosen customer asks",
         [&](auto& c) {
             dialogs.customerToPick = customer;
             c.pickCustomer();
         },
         false, true, false},
        {"a bank amount asks", [](auto& c) { c.setBank("0,5"); }, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetCounter(admin());
        c.fill(counter());
        // Questions asked while the invoice was being filled are dropped, so the list holds what
        // the clearing asked.
        dialogs.confirmations.clear();
        dialogs.confirmAnswer = c.answer;
        counter().confirmClearInvoice();
        EXPECT_EQ(dialogs.confirmations,
                  c.asks ? QStringList{phone_text::kClearTitle} : QStringList{});
        // The cases that don't ask have the answer set to no, so an emptied invoice there shows
        // that the answer played no part.
        const bool empty = counter().cart().isEmpty() && !counter().selectedCustomer() &&
                           sales::num(counter().bank()) == 0 && counter().notes().isEmpty();
        EXPECT_EQ(empty, c.cleared);
    }
}

TEST_F(CounterSalesTest, PhoneItemPickerLoadsFirstAndAddsThePickedItem) {
    // The counter was made before the item existed: its list is empty until
    // the picker loads it.
    const qint64 item = stockedItem("كريم", 5, 9);
    ASSERT_TRUE(counter().items().isEmpty());
    // The picker is closed without a choice first: the list it was given shows that the items were
    // loaded, and the cart stays empty.
    dialogs.pickedItem.reset();
    counter().openMobileItems();
    ASSERT_EQ(dialogs.pickerTitles, QStringList{picker_text::kPickMedicineForSale});
    ASSERT_EQ(dialogs.pickerRows[0].size(), 1);
    EXPECT_TRUE(counter().cart().isEmpty());

    // The row the dialog was offered becomes its answer, as if the user had tapped it.
    dialogs.pickedItem = dialogs.pickerRows[0][0];
    counter().openMobileItems();
    ASSERT_EQ(counter().cart().size(), 1);
    EXPECT_EQ(counter().cart()[0].itemId, item);
}

TEST_F(CounterSalesTest, DraftsSheetListsTheDraftsAndSwitchesToTheChosenOne) {
    const qint64 item = stockedItem("شاش", 20, 2.5);
    counter().addItem(itemRow(item));
    counter().addItem(itemRow(item));
    // The first draft is held with two pieces at 2.50 on one line. A new draft then takes the
    // third piece, so the two drafts differ in quantity and can be told apart later.
    counter().drafts().holdCurrent();
    counter().drafts().newPending();
    counter().addItem(itemRow(item));
    // With no draft chosen, opening the sheet must leave the current draft as it is.
    dialogs.draftToChoose.reset();
    counter().openDraftsSheet();
    ASSERT_EQ(dialogs.sheets.size(), 1);
    const QList<sales::DraftTile>& tiles = dialogs.sheets[0];
    ASSERT_EQ(tiles.size(), 2);
    // What was held, not what the screen shows now.
    EXPECT_EQ(tiles[0].detail, phone_text::kSheetDetail.arg("1", "5.00"));
    EXPECT_FALSE(tiles[0].current);
    EXPECT_TRUE(tiles[1].current);
    EXPECT_EQ(counter().drafts().currentId(), tiles[1].id);

    dialogs.draftToChoose = tiles[0].id;
    counter().openDraftsSheet();
    EXPECT_EQ(counter().drafts().currentId(), tiles[0].id);
    ASSERT_EQ(counter().cart().size(), 1);
    // The quantity of 2 shows that the held invoice came back, since the draft left behind had 1.
    EXPECT_DOUBLE_EQ(counter().cart()[0].qty, 2);
}

}  // namespace
}  // namespace wexa
