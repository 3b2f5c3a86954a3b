/*
 * Reads the dashboard's figures from the database and the treasury snapshot and turns them into
 * card texts. A load runs read, which fills a Loaded without touching the object, and apply then
 * copies that into the members cards formats. The string keys of the figures link the two ends: a
 * key spelled differently in read and in cards shows as zero.
 */
#include "screens/shell/dashboard_logic.h"

#include "context/app_settings_service.h"
#include "db/app_database.h"
#include "ledger/treasury_service.h"
#include "screens/shell/shell_texts.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/values.h"

namespace wexa {

namespace {

// Rows of the current company, and of its fiscal year where the table has
// one; a row without either counts for company 1 and year 1.
constexpr const char* kCompany = "(company_id = ? OR (company_id IS NULL AND ? = 1))";
constexpr const char* kYear = "(fiscal_year_id = ? OR (fiscal_year_id IS NULL AND ? = 1))";

// The sum is parsed from its text; no row, no column or text that is no number gives 0.
double sumOf(const DatabaseHandle& db, const QString& sql, const QVariantList& args) {
    const Rows rows = db.rawQuery(sql, args);
    if (rows.isEmpty() || rows.first().size() == 0)
        return 0;
    bool ok = false;
    const double value = toText(rows.first().valueAt(0)).toDouble(&ok);
    return ok ? value : 0;
}

double countOf(const DatabaseHandle& db, const QString& sql, const QVariantList& args) {
    const Rows rows = db.rawQuery(sql, args);
    if (rows.isEmpty() || rows.first().size() == 0)
        return 0;
    return static_cast<double>(toInt(rows.first().valueAt(0)));
}

}  // namespace

DashboardLogic::Loaded DashboardLogic::read() {
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    const TreasurySnapshot snapshot = TreasuryService::instance().loadSnapshot();
    const auto db = AppDatabase::instance().db();
    // Each condition has two placeholders, so each id is bound twice. For company 1 the second
    // half lets rows without a company in; for company 2 it is false and they stay out.
    const QVariantList company{context.companyId, context.companyId};
    // The order follows inYear: the company pair first, then the year pair.
    const QVariantList year{context.companyId, context.companyId, context.fiscalYearId,
                            context.fiscalYearId};
    const QString inYear = QStringLiteral(" WHERE %1 AND %2").arg(kCompany, kYear);
    const QString inCompany = QStringLiteral(" WHERE %1").arg(kCompany);
    Loaded loaded;
    QHash<QString, double>& f = loaded.figures;
    f["sales_total"] =
        sumOf(db, "SELECT COALESCE(SUM(total), 0) FROM sales_invoices" + inYear, year);
    f["purchase_total"] =
        sumOf(db, "SELECT COALESCE(SUM(total), 0) FROM purchase_invoices" + inYear, year);
    f["sales_count"] = countOf(db, "SELECT COUNT(*) FROM sales_invoices" + inYear, year);
    f["purchase_count"] = countOf(db, "SELECT COUNT(*) FROM purchase_invoices" + inYear, year);
    f["customers"] = countOf(db, "SELECT COUNT(*) FROM customers" + inCompany, company);
    f["items"] = countOf(db, "SELECT COUNT(*) FROM items" + inCompany, company);
    f["vouchers"] = countOf(db, "SELECT COUNT(*) FROM vouchers" + inYear, year);
    // Debit minus credit, so debits of 500 and credits of 620 give -120.
    f["cash_balance"] = snapshot.cashDebit - snapshot.cashCredit;
    f["bank_balance"] = snapshot.bankDebit - snapshot.bankCredit;
    loaded.contextLabel = context.label;
    return loaded;
}

void DashboardLogic::load(std::function<void()> settled) {
    _load.run([] { return read(); },
              [this, settled](const Loaded& loaded) {
                  // Applied before settled runs, so a caller that redraws from cards() there sees
                  // the new figures.
                  apply(loaded);
                  settled();
              },
              [settled](const QString&) { settled(); });
}

void DashboardLogic::apply(const Loaded& loaded) {
    _figures = loaded.figures;
    _contextLabel = loaded.contextLabel;
}

void DashboardLogic::tick(const QTime& now) {
    _clock = clockText(now);
}

QString DashboardLogic::money(double value) {
    return moneyText(value);
}

QString DashboardLogic::clockText(const QTime& time) {
    return time.toString(QStringLiteral("HH:mm"));
}

QList<DashboardCard> DashboardLogic::cards() const {
    using namespace shell_text;
    const auto figure = [this](const char* key) { return _figures.value(key, 0); };
    const auto count = [&](const char* key) {
        // Counts share the hash of doubles; as a double, 1234567 would print as 1.23457e+06, so it
        // is made whole first.
        return QString::number(static_cast<qint64>(figure(key)));
    };
    // DashboardPage creates its value labels from this list once and later refreshes them by
    // index, so the number and order of cards must not depend on what was loaded.
    return {
        {kSalesTotal, money(figure("sales_total")), kCurrentPeriod, "point_of_sale"},
        {kPurchaseTotal, money(figure("purchase_total")), kCurrentPeriod, "shopping_cart"},
        {shared_text::kCashBoxName, money(figure("cash_balance")), kFromPostedEntries, "payments"},
        {kBankAccount, money(figure("bank_balance")), kFromPostedEntries, "account_balance"},
        {kVouchers, count("vouchers"), kReceiptsAndPayments, "receipt_long"},
        {shared_text::kPointOfSale, count("sales_count"), kDocumentCount, "receipt"},
        {shared_text::kMedicinePurchases, count("purchase_count"), kDocumentCount, "inventory"},
        {kCustomers, count("customers"), kActiveFiles, "people"},
        {shared_text::kMedicinesAndProducts, count("items"), kStockCards, "inventory_2"},
    };
}

// Tested from the widest down: 1200 fails the first step and passes the second, giving 4. There is
// no step with 3 columns.
int DashboardLogic::gridColumns(int width) {
    if (width >= 1460)
        return 5;
    if (width >= 1080)
        return 4;
    if (width >= 700)
        return 2;
    return 1;
}

// The page divides a card's width by this: 450 wide at 2.25 is 200 high, 300 wide at 3.0 is 100
// high.
double DashboardLogic::cardAspect(int width) {
    return width >= 700 ? 2.25 : 3.0;
}

}  // namespace wexa
