// The customer's own invoices and notices read as every list reads them:
// amounts with two decimals, days year first without a time.
#include "screens/portal/customer_portal_logic.h"
#include "screens/portal/customer_portal_page.h"

#include "fixtures/access_fixture.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace wexa {
namespace {

// The column's name picks the form. Amount columns show two decimals, so 10/3 reads 3.33, and a
// comma counts as the decimal point. Date columns lose the time after the day, and other columns
// pass through, so invoice 17 does not become 17.00. A missing amount stays blank, while a stored
// 0 reads 0.00.
TEST(PortalCellTest, AmountsAndDaysInTheirOneForm) {
    struct Case {
        const char* column;
        QVariant value;
        const char* shown;
    };
    const Case cases[] = {
        {"total", 62.5, "62.50"},
        {"cash", 100.0, "100.00"},
        {"bank", qint64(0), "0.00"},
        {"account_due", 10.0 / 3.0, "3.33"},
        {"amount", "12,5", "12.50"},
        {"total", QVariant(), ""},
        {"date", "2026-12-18", "2026-12-18"},
        {"transfer_date", "2026-12-18T10:30:00", "2026-12-18"},
        {"invoice_number", qint64(17), "17"},
        {"reference_no", "TRX-9", "TRX-9"},
        {"reference_no", QVariant(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(CustomerPortalLogic::tableCell(QString::fromLatin1(c.column), c.value), c.shown);
    }
}

class PortalFiguresTest : public test::AccessFixture {};

TEST_F(PortalFiguresTest, TheCustomersInvoicesAndNoticesShowTwoDecimals) {
    auto db = database().db();
    const qint64 customer = db.insert("customers", {{"name", "سالم"}, {"phone", "1"}});
    db.insert("sales_invoices", {{"customer_id", customer},
                                 {"invoice_number", 4},
                                 {"date", "2026-12-18"},
                                 {"total", 62.5},
                                 {"cash", 60.0},
                                 {"bank", 0.0},
                                 {"account_due", 2.5}});
    db.insert("customer_payment_confirmations",
              {{"customer_id", customer}, {"amount", 75.0}, {"transfer_date", "2026-12-17"}});
    // The account's customer_id ties the page to the rows inserted above.
    const AppUser user = signIn(addUser("portal", "customer", "Secret123",
                                        {{"user_type", "customer"}, {"customer_id", customer}}));
    CustomerPortalPage page(user, [] {});
    page.resize(1280, 900);
    page.show();
    // Loading goes on after the page is shown, so the models are read once it has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.logic().loading(); }, 10000));
    const QAbstractItemModel* invoices = page.invoicesModel();
    ASSERT_EQ(invoices->rowCount(), 1);
    QStringList shown;
    for (int column = 0; column < invoices->columnCount(); ++column)
        shown << invoices->index(0, column).data().toString();
    // Number, day, total, cash, bank and amount due, in that order; 60.00 + 0.00 + 2.50 make up
    // the total. Comparing the whole list also fixes the number of columns.
    EXPECT_EQ(shown, QStringList({"4", "2026-12-18", "62.50", "60.00", "0.00", "2.50"}));
    const QAbstractItemModel* notices = page.noticesTable()->model();
    ASSERT_EQ(notices->rowCount(), 1);
    // The first two columns are the amount and the day of the transfer.
    EXPECT_EQ(notices->index(0, 0).data().toString(), "75.00");
    EXPECT_EQ(notices->index(0, 1).data().toString(), "2026-12-17");
}

}  // namespace
}  // namespace wexa
