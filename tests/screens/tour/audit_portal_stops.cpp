/*
 * Adds four stops to the tour: the audit section of the accounting hub, shown inside the tour's
 * main window, and three views of the customer portal, each a page standing as a window of its
 * own. Adding them opens and writes nothing; that happens when a stop's enter function runs. The
 * first linked portal stop to run inserts a sample customer with invoices and payment notices, and
 * later ones reuse its id.
 */
#include "screens/tour/audit_portal_stops.h"

#include "customers/customer_notification_service.h"
#include "db/app_database.h"
#include "screens/accounting/accounting_audit_page.h"
#include "screens/accounting/accounting_center_page.h"
#include "screens/portal/customer_portal_page.h"

#include <QTest>

#include <tuple>

namespace wexa::test {

namespace {

// A customer with invoices, notices in each review state and notifications.
qint64 addSamplePortalCustomer() {
    const auto db = AppDatabase::instance().db();
    const qint64 customer = db.insert(
        QStringLiteral("customers"),
        {{"name", QStringLiteral("صيدلية الأمل")}, {"phone", "0790000000"}, {"balance", 1250.75}});
    // Each invoice balances: total equals cash plus bank plus account_due. For i = 3 that is S-503
    // of 2025-03-04 with 375 = 100 + 0 + 275. The date pattern leaves one digit for the day.
    for (int i = 0; i < 4; ++i) {
        db.insert(QStringLiteral("sales_invoices"),
                  {{"invoice_number", QStringLiteral("S-%1").arg(500 + i)},
                   {"customer_id", customer},
                   {"date", QStringLiteral("2025-03-0%1").arg(i + 1)},
                   {"total", 300 + 25 * i},
                   {"cash", 100},
                   {"bank", 0},
                   {"account_due", 200 + 25 * i}});
    }
    const QList<std::tuple<QString, QString, QString>> notices{
        {"pending", "pending", "/tmp/slip.png"},
        {"approved", "synced", ""},
        {"rejected", "pending", ""}};
    // Amounts rise by 50 from 150, so the rejected notice (i = 2) is TR-902 over 250. An empty
    // path is passed as an invalid QVariant, not as an empty string.
    for (int i = 0; i < notices.size(); ++i) {
        const auto& [status, sync, path] = notices[i];
        db.insert(QStringLiteral("customer_payment_confirmations"),
                  {{"customer_id", customer},
                   {"amount", 150.0 + 50 * i},
                   {"transfer_date", "2025-03-05"},
                   {"payment_channel", "bank_transfer"},
                   {"status", status},
                   {"reference_no", QStringLiteral("TR-%1").arg(900 + i)},
                   {"notice_file_path", path.isEmpty() ? QVariant() : QVariant(path)},
                   {"sync_status", sync},
                   {"company_id", 1},
                   {"fiscal_year_id", 1}});
    }
    return customer;
}

// The sample customer, added the first time it is asked for.
qint64 portalCustomer() {
    // A static local is initialised once per process, so both linked portal stops show the same
    // customer. If an insert throws, it stays uninitialised and the next call tries again.
    static const qint64 customer = addSamplePortalCustomer();
    return customer;
}

AppUser portalUser() {
    AppUser user;
    user.username = QStringLiteral("amal");
    user.fullName = QStringLiteral("صيدلية الأمل");
    user.userType = QStringLiteral("customer");
    user.customerId = portalCustomer();
    return user;
}

QWidget* portalPage(AppTour& tour, const AppUser& user) {
    auto* page = new CustomerPortalPage(user, [] {});
    page->resize(1280, 720);
    page->show();
    // The result of the wait is dropped: after 20 seconds the page is kept and returned in
    // whatever state it has reached.
    std::ignore = QTest::qWaitFor([&] { return !page->logic().loading(); }, 20000);
    tour.settle();
    return tour.keep(page);
}

// The page of the sample customer.
QWidget* enterPortal(AppTour& tour) {
    AppUser user;
    try {
        // The first call writes the sample rows and may throw; the error is then reported with its
        // message and no page is opened.
        user = portalUser();
    } catch (const std::exception& error) {
        tour.fail(QStringLiteral("sample portal customer: ") + QString::fromUtf8(error.what()));
        return nullptr;
    }
    return portalPage(tour, user);
}

}  // namespace

void addAuditPortalStops(QList<TourStop>& stops) {
    stops.append({QStringLiteral("19a_accounting_audit"),
                  TourStop::Kind::Window,
                  [](AppTour& tour) -> QWidget* {
                      // A null from openShellPage passes through both casts, so the single check
                      // below covers a page that did not open, a section not found and a widget of
                      // another class.
                      auto* hub = qobject_cast<AccountingCenterPage*>(tour.openShellPage(
                          QStringLiteral("accounting_center"), "wexa::AccountingCenterPage"));
                      auto* page = hub ? qobject_cast<AccountingAuditPage*>(
                                             hub->selectSectionByKey(QStringLiteral("audit")))
                                       : nullptr;
                      if (page == nullptr)
                          return nullptr;
                      std::ignore =
                          QTest::qWaitFor([&] { return !page->logic().running(); }, 30000);
                      tour.settle();
                      return &tour.window;
                  },
                  {},
                  true,
                  {1280, 680}});
    stops.append({QStringLiteral("19b_customer_portal"),
                  TourStop::Kind::OwnWindow,
                  enterPortal,
                  {},
                  true,
                  {1280, 680}});
    // The lower part of the same page: the invoices and the notices.
    stops.append({QStringLiteral("19b_customer_portal_lists"),
                  TourStop::Kind::OwnWindow,
                  enterPortal,
                  {},
                  true,
                  {1280, 680},
                  [](AppTour& tour) {
                      QWidget* page = tour.kept();
                      if (page == nullptr)
                          return;
                      // The invoices are scrolled to last, so they are what ends up in view where
                      // the room cannot hold both lists.
                      scrollIntoView(page->findChild<QWidget*>(QStringLiteral("portalNotices")));
                      scrollIntoView(page->findChild<QWidget*>(QStringLiteral("portalInvoices")));
                  }});
    stops.append({QStringLiteral("19c_customer_portal_unlinked"),
                  TourStop::Kind::OwnWindow,
                  [](AppTour& tour) -> QWidget* {
                      // customerId keeps AppUser's default, which makes this the unlinked account;
                      // no sample rows are written here.
                      AppUser user;
                      user.username = QStringLiteral("visitor");
                      user.userType = QStringLiteral("customer");
                      return portalPage(tour, user);
                  },
                  {},
                  true,
                  {1280, 680}});
}

}  // namespace wexa::test
