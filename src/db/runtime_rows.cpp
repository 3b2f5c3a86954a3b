#include "db/app_database.h"
#include "db/db_texts.h"
#include "db/sql_executor.h"
#include "db/startup_steps.h"
#include "support/time_text.h"
#include "support/values.h"

#include <QDate>
#include <QDateTime>

namespace wexa {

namespace {

QString orFallback(const QString& value, const QString& fallback) {
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}

// The database folder already needs a usable binding, so the fallbacks only
// serve a caller that runs without one.
RuntimeIdentity withFallbacks(const RuntimeIdentity& held) {
    return {
        orFallback(held.companyName, db_text::kDefaultCompanyName),
        orFallback(held.tenantId, db_text::kPlaceholderTenantId),
        orFallback(held.tenantSchema, db_text::kDefaultTenantSchema),
        orFallback(held.installationId, db_text::kFallbackInstallationPrefix +
                                            QString::number(QDateTime::currentMSecsSinceEpoch())),
    };
}

// Group 1 and company 1 always carry the installation's name and key, even
// after a user renamed them. The update is skipped when nothing differs, so a
// synchronised row is not sent again after every start.
void ensureCompanyRows(const DatabaseHandle& db, const RuntimeIdentity& identity) {
    const QString groupNote = db_text::kCompanyGroupNote;
    const QString companyNote = db_text::kCompanyNote;
    db.execute(
        "INSERT INTO company_groups (id, name, code, notes, is_active) SELECT 1, ?, ?, ?, 1 "
        "WHERE NOT EXISTS (SELECT 1 FROM company_groups WHERE id = 1)",
        {identity.companyName, identity.tenantId, groupNote});
    db.execute(
        "INSERT INTO companies (id, group_id, name, code, notes, is_active) "
        "SELECT 1, 1, ?, ?, ?, 1 WHERE NOT EXISTS (SELECT 1 FROM companies WHERE id = 1)",
        {identity.companyName, identity.tenantId, companyNote});
    db.updateIfChanged(
        QStringLiteral("company_groups"),
        Row{{"name", identity.companyName}, {"code", identity.tenantId}, {"notes", groupNote}},
        QStringLiteral("id = 1"));
    db.updateIfChanged(
        QStringLiteral("companies"),
        Row{{"name", identity.companyName}, {"code", identity.tenantId}, {"notes", companyNote}},
        QStringLiteral("id = 1"));
}

// The year of the first start; later changes to the row are the user's.
void ensureFiscalYearRow(const DatabaseHandle& db) {
    const QString year = QString::number(QDate::currentDate().year()).rightJustified(4, '0');
    db.execute(
        "INSERT INTO fiscal_years (id, company_id, name, start_date, end_date, status, "
        "is_active, notes) SELECT 1, 1, ?, ?, ?, 'OPEN', 1, ? "
        "WHERE NOT EXISTS (SELECT 1 FROM fiscal_years WHERE id = 1)",
        {year, year + "-01-01", year + "-12-31", db_text::kFiscalYearNote});
}

void storeIdentityKeys(const DatabaseHandle& db, const RuntimeIdentity& identity,
                       const QString& apiBaseUrl) {
    const std::pair<QString, QString> keys[] = {
        {QStringLiteral("api_base_url"), apiBaseUrl},
        {QStringLiteral("device_uuid"), identity.installationId},
        {QStringLiteral("tenant_id"), identity.tenantId},
        {QStringLiteral("tenant_schema"), identity.tenantSchema},
    };
    // A key that already holds its value is not written again, so a start on an
    // unchanged database writes nothing here.
    for (const auto& [key, value] : keys) {
        db.execute(
            "INSERT OR REPLACE INTO app_config (key, value) SELECT ?1, ?2 "
            "WHERE NOT EXISTS (SELECT 1 FROM app_config WHERE key = ?1 AND value IS ?2)",
            {key, value});
    }
}

}  // namespace

void ensureRuntimeRows(const DatabaseHandle& db, const RuntimeIdentity& held,
                       const QString& apiBaseUrl) {
    const RuntimeIdentity identity = withFallbacks(held);
    db.execute(
        "INSERT INTO app_settings (id, language, theme, current_group_id, current_company_id, "
        "current_fiscal_year_id) SELECT 1, 'ar', 'dark', 1, 1, 1 "
        "WHERE NOT EXISTS (SELECT 1 FROM app_settings WHERE id = 1)");
    ensureCompanyRows(db, identity);
    ensureFiscalYearRow(db);
    storeIdentityKeys(db, identity, apiBaseUrl);
}

}  // namespace wexa
