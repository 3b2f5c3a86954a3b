/*
 * Checks the archive of invoices and returns on three levels: the queries and text helpers, the
 * state object that accepts loaded pages, and the page widget with its dialogs. The first group
 * writes rows straight into the tables, while the tests of deletion, cancelling and correction
 * work on sales and returns made by the real services. A load starts with a ticket from
 * beginLoad() and ends with finishLoad(), which drops an answer that is no longer the newest. The
 * widget loads and selects through the event loop, so its tests wait for the state to settle
 * before they act or compare.
 */
#include "fixtures/answering_dialogs.h"
#include "fixtures/busy_writer.h"
#include "fixtures/widget_driving.h"
#include "invoicing/invoice_return_service.h"
#include "invoicing/return_texts.h"
#include "screens/invoices/returns/archive_logic.h"
#include "screens/invoices/returns/archive_texts.h"
#include "screens/invoices/returns/delete_reason_dialog.h"
#include "screens/invoices/returns/invoice_archive_page.h"
#include "screens/invoices/shared/counter_sales_fixture.h"
#include "support/shared_texts.h"
#include "support/support_texts.h"
#include "ui/dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace wexa::test {
namespace {

namespace text = archive_text;

// Invoices and returns written straight into the tables, so each case shows
// exactly the rows it is about.
class ArchiveFixture : public CounterSalesFixture {
protected:
    // Writes one sale and gives back its id. The amounts are stored as given and nothing here
    // makes them agree, so a caller wanting a consistent invoice passes a total equal to cash,
    // bank and due together.
    qint64 sale(int number, const QString& date, double total, double cash, double due = 0,
                const Row& more = {}) {
        Row row{{"invoice_number", number},
                {"date", date},
                {"total", total},
                {"cash", cash},
                {"bank", 0},
                {"account_due", due},
                {"company_id", 1},
                {"fiscal_year_id", 1}};
        // Applied last, so a column named here replaces the default above, as the bank amount of
        // 234.5 does in the copy test, or adds a new one such as reversed_at.
        for (const auto& [column, value] : more)
            row.set(column, value);
        return insert("sales_invoices", row);
    }
    // A line of the sale: `quantity` of the item at `price`, in the unit so
    // named.
    void saleLine(qint64 invoice, qint64 item, double quantity, double price,
                  const QString& unitName) {
        insert("sales_invoice_items", Row{{"sales_invoice_id", invoice},
                                          {"item_id", item},
                                          {"quantity", quantity},
                                          {"price", price},
                                          {"sale_unit_name", unitName}});
    }
    // Writes the return alone, refunded wholly in cash, without touching the invoice or looking it
    // up. One test uses that to store a return whose invoice does not exist.
    qint64 salesReturn(qint64 invoice, int number, const QString& date, double total,
                       const QString& notes = {}) {
        return insert("sales_returns", Row{{"return_number", number},
                                           {"original_invoice_id", invoice},
                                           {"date", date},
                                           {"total", total},
                                           {"refund_cash", total},
                                           {"refund_total", total},
                                           {"notes", notes},
                                           {"company_id", 1},
                                           {"fiscal_year_id", 1}});
    }
    // Reads a page directly, without an ArchiveLogic. A test can therefore decide when, and
    // against which ticket, the answer is handed to finishLoad().
    archive::PageResult page(archive::ArchiveFilters filters = {}, int index = 0,
                             bool isSales = true) {
        return archive::loadPage(isSales, filters, index);
    }
    // Writes each row as its kind and number, for example SALE#12. The order of the list is kept,
    // so comparing it checks the sorting as well as the selection.
    static QStringList docs(const Rows& rows) {
        QStringList out;
        for (const Row& row : rows)
            out << row.value("kind").toString() + "#" + archive::str(row.value("doc_no"));
        return out;
    }
};

TEST_F(ArchiveFixture, PagesOfAHundredTellWhetherMoreFollow) {
    struct Case {
        const char* name;
        int documents;
        int firstPage;
        bool more;
    };
    // The two sides of the limit: exactly 100 must not promise a second page, and 101 must leave
    // one document for it.
    for (const Case& c : {Case{"exactly 100", 100, 100, false}, Case{"101", 101, 100, true}}) {
        SCOPED_TRACE(c.name);
        // Both cases share one database, so the sales of the first are removed before the second
        // is counted.
        database().db().rawUpdate("DELETE FROM sales_invoices");
        // The days run over 01 to 28, so each date exists in January: 27 gives day 28, and 28
        // starts again at 01.
        for (int i = 1; i <= c.documents; ++i)
            sale(i, QStringLiteral("2025-01-%1").arg(1 + i % 28, 2, 10, QChar('0')), 10, 10);
        archive::ArchiveLogic state(admin(), true);
        // True starts over at the first page. The ticket carries the page to read and later tells
        // finishLoad() which load the answer belongs to.
        auto ticket = state.beginLoad(true);
        state.finishLoad(ticket, page({}, ticket.page));
        EXPECT_EQ(state.rows().size(), c.firstPage);
        EXPECT_EQ(state.canNext(), c.more);
        EXPECT_FALSE(state.canPrevious());
        // The call both moves on and reports whether it could, so at exactly 100 it returns false
        // and there is no second load to make.
        EXPECT_EQ(state.nextPage(), c.more);
        if (c.more) {
            // False keeps the page just moved to, where true would go back to the first.
            ticket = state.beginLoad(false);
            EXPECT_FALSE(state.canNext());  // not while loading
            state.finishLoad(ticket, page({}, ticket.page));
            EXPECT_EQ(state.rows().size(), 1);
            EXPECT_FALSE(state.canNext());
            EXPECT_TRUE(state.canPrevious());
        }
    }
}

TEST_F(ArchiveFixture, ReversalsAreHiddenAndDueOnlyKeepsReturns) {
    const qint64 paid = sale(1, "2025-02-01", 100, 100);
    sale(2, "2025-02-02", 80, 30, 50);
    // Reversed by its own column, whereas the third return below is known as a reversal by the
    // marker in its notes.
    const qint64 reversed = sale(3, "2025-02-03", 60, 0, 60, {{"reversed_at", "2025-02-04"}});
    salesReturn(paid, 1, "2025-02-05", 30);
    salesReturn(reversed, 2, "2025-02-05", 10);
    salesReturn(paid, 3, "2025-02-06", 70, return_text::kReversalMarker + "خطأ");
    salesReturn(999, 4, "2025-02-07", 5);  // its invoice is gone: still listed

    // Newest first. Sale 3 is missing because it is reversed, return 2 because it belongs to that
    // sale, and return 3 because its notes begin with the marker.
    EXPECT_EQ(docs(page().rows),
              QStringList({"SALES_RETURN#4", "SALES_RETURN#1", "SALE#2", "SALE#1"}));
    // Only sale 2 still owes something, 80 - 30 = 50, so sale 1 drops out. The returns stay
    // although nothing is due on them.
    EXPECT_EQ(docs(page({{}, {}, {}, true}).rows),
              QStringList({"SALES_RETURN#4", "SALES_RETURN#1", "SALE#2"}));
}

TEST_F(ArchiveFixture, AReturnCountsNegativeInTheNetAndAddsToThePaid) {
    const qint64 invoice = sale(7, "2025-03-01", 100, 100);
    salesReturn(invoice, 1, "2025-03-02", 30);
    archive::ArchiveLogic state(admin(), true);
    const auto ticket = state.beginLoad(true);
    state.finishLoad(ticket, page());
    // The return is dated a day after its sale, so it is the first row.
    const Row& returned = state.rows().at(0);
    EXPECT_EQ(returned.value("kind_label").toString(), text::kSalesReturnLabel);
    EXPECT_EQ(archive::money(returned.value("total")), "-30.00");
    EXPECT_EQ(archive::money(returned.value("paid")), "30.00");
    // The net takes the return away, 100 - 30 = 70, while the paid sum adds the refund as money
    // that changed hands, 100 + 30 = 130.
    EXPECT_DOUBLE_EQ(state.pageNet(), 70);
    EXPECT_DOUBLE_EQ(state.pagePaid(), 130);
}

TEST_F(ArchiveFixture, DatesAreComparedByTheirDayAndANumberSearchLeavesDatesOut) {
    const qint64 customer = addCustomer("صيدلية 12 الشفاء");
    sale(5, "2025-03-01T10:00:00", 10, 10);
    // As plain text this stamp sorts after "2025-01-31", so comparing whole strings would lose it
    // from a range ending that day.
    sale(12, "2025-01-31T23:59:00", 10, 10);
    // Number 6 has no 12 in it. Only the customer's name does, which shows that the search reads
    // names too.
    sale(6, "2025-02-01", 10, 10, 0, {{"customer_id", customer}});
    // The date holds 12 twice but the number does not, so a search for 12 must leave this sale
    // out.
    sale(7, "2024-12-12", 10, 10);
    struct Case {
        const char* name;
        archive::ArchiveFilters filters;
        QStringList expected;
    };
    // The spaces around a typed date are dropped, and an empty bound leaves that side open. A
    // search of digits alone skips the dates, and Arabic digits are read as the same number. With
    // its dash "2024-12" is more than a number, so it finds sale 7 by its date.
    const Case cases[] = {
        {"one day holds a stamp with a time", {"2025-03-01", "2025-03-01", {}, false}, {"SALE#5"}},
        {"open start up to a day", {{}, " 2025-01-31 ", {}, false}, {"SALE#12", "SALE#7"}},
        {"a number searches numbers and names", {{}, {}, "12", false}, {"SALE#6", "SALE#12"}},
        {"typed on the Arabic layout", {{}, {}, "١٢", false}, {"SALE#6", "SALE#12"}},
        {"a date's text searches dates too", {{}, {}, "2024-12", false}, {"SALE#7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(docs(page(c.filters).rows), c.expected);
    }
}

TEST_F(ArchiveFixture, TheCopyTextNamesEveryFigureAndKeepsFiveFieldsALine) {
    const qint64 bank = insert("accounts", Row{{"name", "بنك المدينة"}, {"company_id", 1}});
    // The comma in the name would split the copied line into six fields. It becomes a space, which
    // is why the expected text has two spaces in that place.
    const qint64 item = addItem("شراب, للأطفال");
    // The figures agree: 1000 in cash and 234.5 by bank make 1234.5, the same as two pieces at
    // 617.25. The time in the date must not reach the copied text.
    const qint64 invoice = sale(9, "2025-04-02T09:30:00", 1234.5, 1000, 0,
                                {{"bank", 234.5}, {"bank_account_id", bank}});
    saleLine(invoice, item, 2, 617.25, "");
    const Rows rows = page().rows;
    ASSERT_EQ(rows.size(), 1);
    const Rows lines = archive::detailLines(rows.first());
    EXPECT_EQ(archive::copyText(rows.first(), lines, true),
              "فاتورة بيع #9\n"
              "التاريخ: 2025-04-02\n"
              "الزبون: \n"
              "الصافي: 1234.50\n"
              "المدفوع: 1234.50\n"
              "نقدي: 1000.00\n"
              "بنكي: 234.50\n"
              "الحساب البنكي: بنك المدينة\n"
              "على الحساب: 0.00\n"
              "\n"
              "الصنف,الكمية,الوحدة,السعر,الإجمالي\n"
              "شراب  للأطفال,2.00,قطعة,617.25,1234.50\n");
}

TEST_F(ArchiveFixture, TheCopyTextCarriesNothingAPasteWouldObeyOrReorder) {
    // The name begins with a sign that a spreadsheet takes for a formula, and holds U+202E, which
    // reverses the text after it, and a tab, which would start a new cell.
    const qint64 customer = insert(
        "customers", Row{{"name", QString("@cmd") + QChar(0x202E) + "x\ty"}, {"company_id", 1}});
    // A leading minus, a direction mark (U+2066) and an escape character. The last two are
    // invisible and must be gone from the copy.
    const qint64 item = addItem(QString("-2+3") + QChar(0x2066) + "شراب" + QChar(0x1B));
    const qint64 invoice = sale(10, "2025-04-02", 10, 10, 0, {{"customer_id", customer}});
    saleLine(invoice, item, 1, 10, "=1");
    const Rows rows = page().rows;
    ASSERT_EQ(rows.size(), 1);
    const QStringList copied =
        archive::copyText(rows.first(), archive::detailLines(rows.first()), true).split('\n');
    // The caption stands before the name, so the @ does not open the line and needs no quote. The
    // direction mark is removed and the tab turned into a space.
    EXPECT_EQ(copied.value(2), "الزبون: @cmdx y");
    // The item line is at index 10, one earlier than in the full text above, because a sale
    // without a bank account has no line for it. Fields opening with a minus or an equals sign get
    // an apostrophe, which makes a spreadsheet read them as text.
    EXPECT_EQ(copied.value(10), "'-2+3شراب,1.00,'=1,10.00,10.00");
}

TEST_F(ArchiveFixture, APurchaseLineShowsTheUnitBoughtAndItsPrice) {
    const qint64 item = addItem("قفازات");
    const qint64 invoice = insert("purchase_invoices", Row{{"invoice_number", 3},
                                                           {"date", "2025-05-05"},
                                                           {"total", 30},
                                                           {"company_id", 1},
                                                           {"fiscal_year_id", 1}});
    // The row is stored in pieces, 20 at 1.5, with the purchase unit beside it: 2 boxes of 10. The
    // archive shows it as bought, so the price is 1.5 * 10 = 15 and the total 2 * 15 = 30.
    insert("purchase_invoice_items", Row{{"purchase_invoice_id", invoice},
                                         {"item_id", item},
                                         {"purchase_unit_qty", 2},
                                         {"quantity", 20},
                                         {"price", 1.5},
                                         {"unit_factor", 10},
                                         {"purchase_unit_name", "علبة"}});
    const Rows rows = page({}, 0, false).rows;
    ASSERT_EQ(rows.size(), 1);
    const Rows lines = archive::detailLines(rows.first());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_DOUBLE_EQ(lines[0].value("qty").toDouble(), 2);
    EXPECT_DOUBLE_EQ(lines[0].value("price").toDouble(), 15);
    EXPECT_DOUBLE_EQ(lines[0].value("total").toDouble(), 30);
}

TEST_F(ArchiveFixture, AnAnswerOlderThanTheNewestLoadIsDropped) {
    sale(1, "2025-01-01", 10, 10);
    archive::ArchiveLogic state(admin(), true);
    const auto older = state.beginLoad(true);
    // A second load begun before the first was answered makes the first ticket worthless,
    // whichever answer arrives first.
    const auto newer = state.beginLoad(true);
    EXPECT_TRUE(state.finishLoad(newer, page()));
    archive::PageResult stale;
    // The late answer carries a failure, so accepting it would show both as an error message and
    // as lost rows.
    stale.failure = "late";
    EXPECT_FALSE(state.finishLoad(older, stale));
    EXPECT_EQ(state.rows().size(), 1);
    EXPECT_FALSE(state.errorMessage().has_value());
    // The same for the lines of a row: a tap after the load's own read wins.
    const auto first = state.beginDetails(0);
    const auto second = state.beginDetails(0);
    // beginDetails() gives an optional ticket, which is why it is dereferenced here. The row
    // exists, so there is a ticket for each call.
    EXPECT_TRUE(state.finishDetails(*second, Rows{Row{{"name", "new"}}}));
    // The older answer is empty. Had it been taken, the one line just stored would be gone.
    EXPECT_FALSE(state.finishDetails(*first, Rows{}));
    EXPECT_EQ(state.detailLines().size(), 1);
}

TEST(ArchiveReaders, CommasAreThousandsAndIdsAreWhole) {
    EXPECT_EQ(archive::money("1,234.5"), "1234.50");
    EXPECT_EQ(archive::money(QVariant()), "0.00");
    EXPECT_EQ(archive::money(-12.5), "-12.50");
    // Text that is not a whole number reads as 0, even when its value is whole. Only spaces around
    // the digits are forgiven.
    EXPECT_EQ(archive::id("12.0"), 0);
    EXPECT_EQ(archive::id(" 12 "), 12);
    EXPECT_EQ(archive::datePart("2025-03-01T10:00:00"), "2025-03-01");
    // Length is counted after trimming: two letters are too few however many spaces surround them,
    // and three are enough.
    EXPECT_FALSE(archive::reasonAcceptable("  ab  "));
    EXPECT_TRUE(archive::reasonAcceptable(" abc "));
}

// --- the actions, over real sales

class ArchiveActions : public ArchiveFixture {
protected:
    // Stocks a new item and sells it through the real service, giving back the invoice's id. Each
    // call makes its own item, so the highest item id belongs to the latest sale.
    qint64 soldInvoice(double qty = 3) {
        const qint64 item = stockedItem("بنادول", 10, 5);
        return invoices().saveSalesInvoice(cashSale({line(item, qty, 5)}));
    }
    int count(const char* sql) { return static_cast<int>(number(sql)); }
    // A return of one piece of the invoice's (only) item.
    void returnOne(qint64 invoice) {
        // Saved by the service instead of written into the table like the fixture's salesReturn().
        // The query takes the item from the first sale line it finds, so this is meant for a
        // database with a single sale line.
        InvoiceReturnService::instance().saveReturnInvoice(
            Rows{Row{{"item_id", qint64(number("SELECT item_id FROM sales_invoice_items"))},
                     {"qty", 1}}},
            {}, invoice, true, userId);
    }
};

// Answers the page's questions at once, where real dialogs would wait for a person. A test sets
// the answers beforehand and reads afterwards what was asked or copied.
class Answers : public ArchiveDialogs {
public:
    std::optional<QString> askDeleteReason(QWidget*, const Row&) override {
        ++reasons;
        return reason;
    }
    bool askCancel(QWidget*, const Row&) override { return yes; }
    bool askCorrection(QWidget*, const Row&) override { return yes; }
    void copyText(const QString& text) override { copied = text; }
    std::optional<QString> reason = QStringLiteral("إدخال خاطئ");
    bool yes = true;
    // How often a reason was asked for. Zero after a deletion request means it was turned down
    // before any dialog.
    int reasons = 0;
    QString copied;
};

// The row of the invoice itself: a return of the same day and number may
// stand before or after it.
int invoiceIndex(InvoiceArchivePage& page) {
    const Rows& rows = page.state().rows();
    for (int i = 0; i < rows.size(); ++i)
        if (archive::isOriginalInvoice(&rows[i]))
            return i;
    return -1;
}

// The first return in the list, or -1 when there is none. The index holds only until the next
// load, so it is looked up again where it is needed.
int returnIndex(InvoiceArchivePage& page) {
    const Rows& rows = page.state().rows();
    for (int i = 0; i < rows.size(); ++i)
        if (!archive::isOriginalInvoice(&rows[i]))
            return i;
    return -1;
}

// Waits for the running load and gives back the same page. It belongs after creating a page and
// after each load(), since the rows seen earlier are those of the previous load. A load longer
// than 10 seconds is recorded as a failure, but the test continues.
InvoiceArchivePage* loaded(InvoiceArchivePage* page) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->state().loading(); }, 10000));
    // The list shows what was loaded.
    test::runPendingEvents();
    return page;
}

TEST_F(ArchiveActions, ADeletionReversesTheInvoiceAndHidesItWithItsReturns) {
    const qint64 invoice = soldInvoice();
    returnOne(invoice);
    Answers answers;
    // Answers the final yes or no question, which comes apart from the reason given by the other
    // object.
    test::AnsweringDialogs confirmations;
    InvoiceArchivePage page(admin(), true, {}, {}, &answers);
    loaded(&page);
    ASSERT_EQ(page.state().rows().size(), 2);
    const int invoiceRow = invoiceIndex(page);
    page.selectRow(invoiceRow);
    // The selection arrives through the event loop, and the deletion acts on the selected
    // document, so asking for it too early could miss the invoice.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.state().selectedIndex() == invoiceRow; }, 5000));
    ASSERT_TRUE(page.deleteButton()->isEnabled());

    // Declining the last question writes nothing.
    confirmations.answer = false;
    page.requestDelete();
    // The one return is that of returnOne() above, and the invoice still has no reversal date.
    EXPECT_EQ(count("SELECT COUNT(*) FROM sales_returns"), 1);
    EXPECT_TRUE(rows("SELECT reversed_at FROM sales_invoices")[0].value("reversed_at").isNull());

    confirmations.answer = true;
    page.requestDelete();
    EXPECT_TRUE(page.lastNotice().startsWith(text::kDeleted.arg(QString())));
    // The deletion removes no rows. It writes a return of its own, which takes the count from 1 to
    // 2.
    EXPECT_EQ(count("SELECT COUNT(*) FROM sales_returns"), 2);
    loaded(&page);
    // The deletion started a reload by itself. The reversed invoice is hidden now, and with it
    // both the ordinary return and the one just written.
    EXPECT_TRUE(page.state().rows().isEmpty());
    EXPECT_EQ(page.state().page(), 0);

    // Nothing left to return: the service's refusal is the notice.
    soldInvoice(2);
    page.load(true);
    loaded(&page);
    // A second sale of 2 pieces, returned in full. The lines of the deleted sale are still in the
    // table, so the highest item id is used to find the new item.
    InvoiceReturnService::instance().saveReturnInvoice(
        Rows{Row{{"item_id", qint64(number("SELECT MAX(item_id) FROM sales_invoice_items"))},
                 {"qty", 2}}},
        {}, page.state().rows().last().value("id").toLongLong(), true, userId);
    page.load(true);
    loaded(&page);
    page.selectRow(page.state().rows().size() - 1);
    // The wait makes sure that the invoice is selected and not its return, on which no deletion is
    // offered.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return archive::isOriginalInvoice(page.state().selected()); }, 5000));
    page.requestDelete();
    EXPECT_EQ(page.lastNotice(), return_text::kNothingLeftToDelete);
}

// Another program holding the database: the person reads why in Arabic.
TEST_F(ArchiveActions, ADeletionBehindAnotherProgramsWriteSaysSoInArabic) {
    soldInvoice();
    const Rows rows = page().rows;
    ASSERT_EQ(rows.size(), 1);
    archive::ArchiveLogic state(admin(), true);
    // Declared outside the block so that it outlives the lock.
    archive::ArchiveLogic::DeleteOutcome outcome;
    {
        // The database is held by the other writer until the end of this block. The count below is
        // therefore read after the lock is gone and shows that nothing was left half written.
        test::WriterHeldElsewhere held;
        outcome = state.deleteInvoice(rows.first(), "إدخال خاطئ");
    }
    EXPECT_FALSE(outcome.deleted);
    EXPECT_EQ(outcome.notice, support_text::kDatabaseBusy);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sales_returns"), 0);
}

TEST_F(ArchiveActions, ActionsAreOnlyForOriginalsAndOnlyWithTheEditPermission) {
    const qint64 invoice = soldInvoice();
    returnOne(invoice);
    Answers answers;
    QList<Row> cancelled;
    QList<Row> corrected;
    InvoiceArchivePage page(
        admin(), true, [&](const Row& row) { cancelled << row; },
        [&](const Row& row) { corrected << row; }, &answers);
    // A widget counts as visible only once its window is shown, so without this the checks of
    // isVisible() below would fail for the invoice too.
    page.show();
    loaded(&page);
    page.selectRow(returnIndex(page));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return page.state().selectedIndex() == returnIndex(page); }, 5000));
    EXPECT_FALSE(page.deleteButton()->isVisible());
    // Called directly, past the hidden button: the request itself must refuse a return, even
    // though the prepared answer is yes.
    page.requestCancel();
    EXPECT_TRUE(cancelled.isEmpty());

    page.selectRow(invoiceIndex(page));
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.deleteButton()->isVisible(); }, 5000));
    answers.yes = false;  // dismissed: no callback
    page.requestCancel();
    page.requestCorrection();
    EXPECT_TRUE(cancelled.isEmpty() && corrected.isEmpty());
    answers.yes = true;
    // The same request as before with the other answer, so it is the answer that decides whether
    // the callback runs.
    page.requestCorrection();
    ASSERT_EQ(corrected.size(), 1);
    EXPECT_EQ(corrected[0].value("id").toLongLong(), invoice);
    // The receiver gets the document's row with its id as the first column.
    EXPECT_EQ(corrected[0].columns().first(), "id");

    AppUser reader = admin();
    // This user may look at sales but not edit them. The buttons stay visible on an invoice and
    // are disabled, whereas on a return they are hidden.
    reader.role = "viewer";
    reader.permissions = {"sales.view"};
    InvoiceArchivePage readOnly(reader, true, {}, {}, &answers);
    readOnly.show();
    loaded(&readOnly);
    readOnly.selectRow(invoiceIndex(readOnly));
    EXPECT_TRUE(QTest::qWaitFor([&] { return readOnly.deleteButton()->isVisible(); }, 5000));
    EXPECT_FALSE(readOnly.deleteButton()->isEnabled());
    EXPECT_FALSE(readOnly.cancelButton()->isEnabled());
    readOnly.requestDelete();
    // No deletion was requested earlier in this test, so zero means that the person is not asked
    // for a reason they could not use.
    EXPECT_EQ(answers.reasons, 0);
}

// Right to left, the row whose details are shown is drawn selected after a
// load, a choice and a reload: the actions act on it.
TEST_F(ArchiveFixture, TheSelectedDocumentIsDrawnSelectedAfterEachLoad) {
    // Three days, newest first in the list, so row 0 is sale 3 and row 2 is sale 1.
    sale(1, "2026-12-14", 10, 10);
    sale(2, "2026-12-15", 20, 0, 20);
    sale(3, "2026-12-16", 30, 30);
    Answers answers;
    InvoiceArchivePage page(admin(), true, {}, {}, &answers);
    page.resize(1280, 720);
    page.show();
    QTableView* table = page.table();
    ASSERT_EQ(table->layoutDirection(), Qt::RightToLeft);
    // Compares what the table draws, not what the state says. The current row, the selected row
    // and the number of selected rows can each go wrong separately, so all three are checked.
    const auto drawnSelected = [&](int row) {
        return table->currentIndex().row() == row &&
               table->selectionModel()->isRowSelected(row, {}) &&
               table->selectionModel()->selectedRows().size() == 1;
    };
    loaded(&page);
    ASSERT_EQ(page.state().rows().size(), 3);
    // Nothing has been chosen yet: the first load selects the top row by itself.
    EXPECT_TRUE(drawnSelected(0)) << "after the first load";
    page.selectRow(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.state().selectedIndex() == 2; }, 5000));
    EXPECT_TRUE(drawnSelected(2)) << "after a choice";
    page.load(true);
    loaded(&page);
    // The state says which row is selected after the reload, and the table has to agree with it.
    EXPECT_TRUE(drawnSelected(page.state().selectedIndex())) << "after a reload";
}

// The date buttons change the dates alone, keeping a search typed but not yet
// applied; the clear button empties every filter.
TEST_F(ArchiveFixture, TheDateButtonsKeepTheSearchAndClearEmptiesEveryFilter) {
    // Dates well in the past, so the button for today finds none of them.
    sale(1, "2020-01-14", 10, 10);
    sale(2, "2020-01-15", 20, 0, 20);
    sale(12, "2020-01-16", 30, 30);
    Answers answers;
    InvoiceArchivePage page(admin(), true, {}, {}, &answers);
    loaded(&page);
    // Presses the first button with this label, waits for the load it starts and stops there. A
    // label that no button carries is a failure, since the checks after it would otherwise look at
    // an unchanged page.
    const auto click = [&](const QString& label) {
        for (QPushButton* button : page.findChildren<QPushButton*>()) {
            if (button->text() == label) {
                button->click();
                loaded(&page);
                return;
            }
        }
        ADD_FAILURE() << "no button " << label.toStdString();
    };
    click(text::kToday);
    EXPECT_FALSE(page.state().filters.from.isEmpty());
    EXPECT_EQ(page.state().rows().size(), 0);
    // Typed without applying it, so the text is at this point in the field alone.
    page.searchField()->setText(QStringLiteral("12"));
    click(text::kAllDates);
    EXPECT_TRUE(page.state().filters.from.isEmpty());
    EXPECT_TRUE(page.state().filters.to.isEmpty());
    EXPECT_EQ(page.searchField()->text(), QStringLiteral("12"));
    // The reload takes the typed search along: of the three sales only number 12 matches, and the
    // digits in the dates do not count.
    EXPECT_EQ(page.state().rows().size(), 1);
    click(text::kClear);
    EXPECT_TRUE(page.searchField()->text().isEmpty());
    EXPECT_TRUE(page.state().filters.search.isEmpty());
    // With the search gone as well as the dates, all three sales are back.
    EXPECT_EQ(page.state().rows().size(), 3);
}

// Each amount stands beside its caption, whole at any width, and the lines'
// heading names the quantity the document sold.
TEST_F(ArchiveFixture, TheDetailAmountsAreCaptionAndValuePairsAtEveryWidth) {
    sale(1, "2026-12-16", 120, 100, 20);
    Answers answers;
    InvoiceArchivePage page(admin(), true, {}, {}, &answers);
    page.show();
    // A desktop width and that of a narrow phone. The page is shown once and resized, so the
    // second round also covers a layout that has to change.
    for (const int width : {1280, 390}) {
        SCOPED_TRACE(width);
        page.resize(width, 720);
        // In the second round no load is running, but this still handles the events left by the
        // resize before anything is measured.
        loaded(&page);
        ASSERT_NE(page.state().selected(), nullptr);
        const QList<std::pair<QString, QString>> expected{
            {text::kNet + ":", "120.00"},
            {shared_text::kCashMethod + ":", "100.00"},
            {text::kBank + ":", "0.00"},
            {shared_text::kOnAccount + ":", "20.00"},
            {shared_text::kDate + ":", "2026-12-16"}};
        EXPECT_EQ(page.detailAmounts(), expected);
        for (QLabel* value : page.findChildren<QLabel*>()) {
            // Only labels with this property hold an amount. Hidden ones are passed over, as their
            // width says nothing about what is seen.
            if (!value->isVisible() || value->property("plainValue").toString().isEmpty())
                continue;
            // A label narrower than its size hint would show its text cut off.
            EXPECT_GE(value->width(), value->sizeHint().width())
                << value->property("plainValue").toString().toStdString();
        }
        EXPECT_EQ(page.linesTable()->model()->headerData(1, Qt::Horizontal).toString(),
                  shared_text::kQuantity);
    }
}

TEST_F(ArchiveActions, TheReasonNeedsThreeLettersBeforeTheDeletionGoesOn) {
    DeleteReasonDialog dialog(nullptr, Row{{"doc_no", 4}});
    dialog.show();
    // Six characters are typed but only two are left after trimming, so the button stays disabled.
    QTest::keyClicks(dialog.reasonField(), "  ab  ");
    EXPECT_FALSE(dialog.continueButton()->isEnabled());
    QTest::keyClicks(dialog.reasonField(), "c");
    EXPECT_TRUE(dialog.continueButton()->isEnabled());
    QTest::mouseClick(dialog.continueButton(), Qt::LeftButton);
    // The field now holds "  ab  c". Spaces at the ends are dropped and those inside are kept, so
    // the reason given back has five characters.
    EXPECT_EQ(dialog.reason(), "ab  c");
}

}  // namespace
}  // namespace wexa::test
