/*
 * Adds one tour stop that shows a customer's account statement in a window of its own. When the
 * stop runs, it first writes a customer, a ledger account and a set of dated movements to the
 * database, then opens the statement page for that customer's id and waits for it to load. Journal
 * entries, invoices and the voucher repeat the same numbers, dates and amounts, so a change to one
 * movement has to be carried over to its matching rows.
 */
#include "screens/tour/statement_stops.h"

#include "context/app_settings_service.h"
#include "db/app_database.h"
#include "ledger/accounting_service.h"
#include "screens/statements/official_entity_statement_page.h"

#include <QTest>

#include <tuple>

namespace wexa::test {

namespace {

// Shared by the customer row, the ledger account and the page, so that all three show the same
// name.
const QString kCustomerName = QStringLiteral("صيدلية الشفاء الحديثة");

// A customer with a quarter of credit sales, collections and a receipt voucher.
qint64 addSampleStatement() {
    const auto db = AppDatabase::instance().db();
    const qint64 customer = db.insert(
        QStringLiteral("customers"),
        {{"name", kCustomerName}, {"phone", QStringLiteral("0598765432")}, {"company_id", 1}});
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    // The account is created through the ledger service, which needs an open transaction. The id
    // comes back out of the lambda, and the journal lines below are posted to it.
    const qint64 account = db.transaction([&](Transaction& tx) {
        return AccountingService::instance().ensureEntityAccountTx(
            tx, context, QStringLiteral("CUSTOMER"), customer, kCustomerName);
    });
    // Movements are counted in days from the first of January of the current year, so offset 3 is
    // 4 January and offset 33 is 3 February.
    const QDate first(QDate::currentDate().year(), 1, 1);
    struct Movement {
        int day;
        const char* type;
        int reference;
        QString description;
        double debit;
        double credit;
    };
    // The rows are in date order. Debits come to 2045.5 and credits to 1145.25, which leaves the
    // customer owing 900.25.
    const Movement movements[] = {
        {3, "SALE", 101, QStringLiteral("فاتورة بيع آجلة رقم 101"), 450, 0},
        {9, "SALE", 102, QStringLiteral("فاتورة بيع آجلة رقم 102"), 1275.5, 0},
        {12, "SALE_PAYMENT", 102, QStringLiteral("تحصيل جزء من الفاتورة 102"), 0, 500},
        {20, "VOUCHER", 7, QStringLiteral("سند قبض نقدي من الزبون"), 0, 600},
        {27, "SALES_RETURN", 3, QStringLiteral("مرتجع علبتين من بنادول إكسترا"), 0, 45.25},
        {33, "SALE", 103, QStringLiteral("فاتورة بيع آجلة رقم 103"), 320, 0},
    };
    // Each movement becomes one journal entry with a single line on the customer's account, filed
    // under the company and fiscal year of the current context.
    for (const Movement& m : movements) {
        const QString date = first.addDays(m.day).toString(Qt::ISODate);
        const qint64 entry = db.insert(QStringLiteral("journal_entries"),
                                       {{"date", date},
                                        {"description", m.description},
                                        {"reference_type", QString::fromLatin1(m.type)},
                                        {"reference_id", m.reference},
                                        {"is_posted", 1},
                                        {"company_id", context.companyId},
                                        {"fiscal_year_id", context.fiscalYearId}});
        db.insert(QStringLiteral("journal_lines"), {{"journal_entry_id", entry},
                                                    {"account_id", account},
                                                    {"debit", m.debit},
                                                    {"credit", m.credit},
                                                    {"company_id", context.companyId},
                                                    {"fiscal_year_id", context.fiscalYearId}});
        // Wrapping the type in a QByteArray compares the text rather than the pointers. The match
        // is exact, so SALE_PAYMENT and SALES_RETURN get no invoice, while sales 101, 102 and 103
        // do.
        if (QByteArray(m.type) == "SALE") {
            db.insert(QStringLiteral("sales_invoices"), {{"invoice_number", m.reference},
                                                         {"customer_id", customer},
                                                         {"date", date},
                                                         {"subtotal", m.debit},
                                                         {"total", m.debit},
                                                         {"account_due", m.debit},
                                                         {"company_id", context.companyId},
                                                         {"fiscal_year_id", context.fiscalYearId}});
        }
    }
    // This is the document behind the VOUCHER movement above: number 7, 600 in cash, day offset
    // 20. The three values must stay equal in both places.
    db.insert(QStringLiteral("vouchers"), {{"voucher_number", 7},
                                           {"voucher_type", "RECEIPT"},
                                           {"entity_type", "CUSTOMER"},
                                           {"entity_id", customer},
                                           {"payment_method", "CASH"},
                                           {"cash", 600},
                                           {"total", 600},
                                           {"date", first.addDays(20).toString(Qt::ISODate)},
                                           {"description", QStringLiteral("دفعة على الحساب")},
                                           {"company_id", context.companyId},
                                           {"fiscal_year_id", context.fiscalYearId}});
    return customer;
}

}  // namespace

void addStatementStops(QList<TourStop>& stops) {
    TourStop stop{
        QStringLiteral("10w_customer_statement"), TourStop::Kind::OwnWindow,
        [](AppTour& tour) -> QWidget* {
            qint64 customer = 0;
            // A failed insert or ledger call is reported as a failure of the tour with its
            // message, and the null result ends this stop instead of letting the exception escape.
            try {
                customer = addSampleStatement();
            } catch (const std::exception& error) {
                tour.fail(QStringLiteral("sample statement: ") + QString::fromUtf8(error.what()));
                return nullptr;
            }
            // The page has no parent, so it opens as a top-level window. It is handed to the tour
            // at the end through keep.
            auto* page = new OfficialEntityStatementPage(QStringLiteral("customer"), customer,
                                                         kCustomerName, 0);
            page->resize(1280, 720);
            page->show();
            // The wait is capped at 20 seconds and its result ignored, so a slow load does not
            // fail the stop.
            std::ignore = QTest::qWaitFor([&] { return !page->logic().loading(); }, 20000);
            tour.settle();
            return tour.keep(page);
        }};
    // Set by name after construction, because the initialiser above gives only the first three
    // members.
    stop.widths = {1280, 700};
    stops.append(stop);
}

}  // namespace wexa::test
