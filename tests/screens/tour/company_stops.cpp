/*
 * Adds two stops: the companies and fiscal years page, opened as a window of its own, and the
 * payments hub at its expenses section. The first seeds a second company and a vendor account,
 * loads the page with that account's permissions, then hydrates the earlier user again before the
 * tour moves on.
 */
#include "screens/tour/company_stops.h"

#include "access/auth_service.h"
#include "db/app_database.h"
#include "records/table_registry.h"
#include "screens/accounting/companies_fiscal_years_page.h"
#include "screens/accounting/hub_screens.h"
#include "screens/shell/generic_table_page.h"
#include "support/values.h"

#include <QTest>

namespace wexa::test {

namespace {

using Kind = TourStop::Kind;

// A second company with two years beside the tenant's own, and the vendor's
// administrator, who alone sees the page.
AppUser vendorWithTwoCompanies() {
    const auto db = AppDatabase::instance().db();
    // Fixed ids with OR IGNORE leave rows from an earlier visit as they are. The years refer to
    // company 2, so the company goes in first.
    db.execute(
        "INSERT OR IGNORE INTO companies (id, group_id, name, code) "
        "VALUES (2, 1, 'صيدلية الشفاء - الفرع الثاني', 'C2')");
    db.execute(
        "INSERT OR IGNORE INTO fiscal_years (id, company_id, name, start_date, end_date, status) "
        "VALUES (2, 2, '2025', '2025-01-01', '2025-12-31', 'CLOSED'), "
        "(3, 2, '2026', '2026-01-01', '2026-12-31', 'OPEN')");
    qint64 id = toInt(db.scalar("SELECT id FROM users WHERE username='wexa.support'"));
    // An id of 0 is taken to mean that no such user exists yet; the look-up keeps a second visit
    // from inserting another.
    if (id == 0) {
        id = db.insert("users", Row{{"username", QStringLiteral("wexa.support")},
                                    {"full_name", QStringLiteral("دعم WEXA")},
                                    {"password", QStringLiteral("-")},
                                    {"role", QStringLiteral("wexa_super_admin")},
                                    {"user_type", QStringLiteral("wexa_super_admin")},
                                    {"is_active", 1}});
    }
    const Row row = db.rawQuery("SELECT * FROM users WHERE id=?", {id}).value(0);
    return AuthService::userFromRow(row);
}

QWidget* companiesPage(AppTour& tour) {
    // Read before the vendor is hydrated, since this is the user restored below; with nobody
    // signed in, nothing is restored.
    const std::optional<AppUser> previous = AuthService::instance().currentUser();
    const AppUser vendor = AuthService::instance().hydratePermissions(vendorWithTwoCompanies());
    auto* page = new CompaniesFiscalYearsPage(vendor, [](const TablePageRequest& request) {
        return new GenericTablePage(request.title, TableRegistry::byNames(request.tables),
                                    request.readOnly, request.user, request.permissionPrefix);
    });
    page->setWindowTitle(QStringLiteral("WEXA"));
    page->resize(1280, 720);
    page->show();
    std::ignore = QTest::qWaitFor([&] { return !page->loading(); }, 20000);
    // Looked up once the wait for the page is over. Without a table the next wait ends at once;
    // both waits drop their result, so a timeout still yields a page.
    auto* table = page->findChild<GenericTablePage*>();
    std::ignore =
        QTest::qWaitFor([&] { return table == nullptr || !table->state().loading(); }, 20000);
    // The tour goes on as the pharmacy's administrator.
    if (previous) {
        // Comes after both waits so that the page and its table load as the vendor.
        AuthService::instance().hydratePermissions(*previous);
    }
    return tour.keep(page);
}

}  // namespace

void addCompanyStops(QList<TourStop>& stops) {
    const QList<int> widths{1280, 680};
    stops.append(
        {QStringLiteral("11g_companies_years"), Kind::OwnWindow, companiesPage, {}, true, widths});
    stops.append(hubSectionStop(QStringLiteral("11h_payments_hub_expenses"),
                                QStringLiteral("payments_center"), "wexa::PaymentsCenterPage",
                                QStringLiteral("expenses"), widths));
}

}  // namespace wexa::test
