/*
 * Turns the single settings row into plain values and writes its two independent halves: the
 * accounting context, and the theme and language. Reads are lenient, with a default standing in
 * for a missing row or value, while a change of context is checked against the companies and
 * fiscal years before it is stored. The context read builds on the settings read for its ids and
 * adds a second query for the names in the label. Both writes are updates, so they change nothing
 * when row 1 does not exist.
 */
#include "context/app_settings_service.h"

#include "access/auth_service.h"
#include "access/authorization_guard.h"
#include "context/context_texts.h"
#include "db/app_database.h"
#include "support/errors.h"
#include "support/values.h"

#include <QDate>

namespace wexa {

namespace {

// An id column as the settings read it: a whole number in text form, else 1.
qint64 settingsId(const Row& row, const char* column) {
    // Both a null and a text that is not a number give 1, the same default the structs declare.
    const QVariant value = row.value(column);
    return value.isNull() ? 1 : toInt(value, 1);
}

// Only null falls back; an empty text that was stored is returned as it is.
QString settingsText(const Row& row, const char* column, const QString& fallback) {
    const QVariant value = row.value(column);
    return value.isNull() ? fallback : toText(value);
}

}  // namespace

AppSettingsService& AppSettingsService::instance() {
    static AppSettingsService service;
    return service;
}

AppSettings AppSettingsService::getSettings() const {
    // With no row, value(0) yields an empty Row instead of failing, and the readers below then
    // fill in the defaults.
    const Row row =
        AppDatabase::instance().rawQuery("SELECT * FROM app_settings WHERE id=1 LIMIT 1").value(0);
    AppSettings settings;
    settings.language = settingsText(row, "language", settings.language);
    settings.theme = settingsText(row, "theme", settings.theme);
    settings.currentGroupId = settingsId(row, "current_group_id");
    settings.currentCompanyId = settingsId(row, "current_company_id");
    settings.currentFiscalYearId = settingsId(row, "current_fiscal_year_id");
    return settings;
}

CompanyContext AppSettingsService::getCurrentContext() const {
    const AppSettings settings = getSettings();
    // The left joins keep the settings row even when an id points at a record that is gone; that
    // name is then blank in the label, but the ids are still returned.
    const Rows names = AppDatabase::instance().rawQuery(
        "SELECT COALESCE(g.name,'') AS group_name, COALESCE(c.name,'') AS company_name, "
        "COALESCE(f.name,'') AS fiscal_name FROM app_settings s "
        "LEFT JOIN company_groups g ON g.id = s.current_group_id "
        "LEFT JOIN companies c ON c.id = s.current_company_id "
        "LEFT JOIN fiscal_years f ON f.id = s.current_fiscal_year_id "
        "WHERE s.id = 1 LIMIT 1");
    QStringList parts;
    if (names.isEmpty()) {
        // Without a settings row the ids are all 1, and the label is made of the default names and
        // the current year in four digits.
        parts = {context_text::kDefaultGroupName, context_text::kDefaultCompanyName,
                 QString::number(QDate::currentDate().year()).rightJustified(4, QLatin1Char('0'))};
    } else {
        const Row& row = names.first();
        parts = {toText(row.value("group_name")), toText(row.value("company_name")),
                 toText(row.value("fiscal_name"))};
    }
    return {settings.currentCompanyId, settings.currentFiscalYearId,
            parts.join(context_text::kLabelSeparator)};
}

void AppSettingsService::setCurrentContext(qint64 companyId, qint64 fiscalYearId,
                                           qint64 groupId) const {
    // Checked before the database is touched; having no one signed in is refused like the wrong
    // role.
    const auto user = AuthService::instance().currentUser();
    if (!user || !user->isWexaSuperAdmin()) {
        throw UserError(context_text::kContextChangeVendorOnly);
    }
    const auto db = AppDatabase::instance().db();
    // Both checks and the update share one transaction, so the stored group, company and year are
    // the combination that was checked. A throw from either check leaves before the update, and
    // the old context stays.
    db.transaction([&](Transaction& tx) {
        // IS compares like = here but also accepts null; since the bound group is a number, a
        // company without a group never matches.
        if (tx.rawQuery("SELECT 1 FROM companies WHERE id = ? AND group_id IS ?",
                        {companyId, groupId})
                .isEmpty()) {
            throw UserError(context_text::kCompanyNotInGroup);
        }
        if (tx.rawQuery("SELECT 1 FROM fiscal_years WHERE id = ? AND company_id IS ?",
                        {fiscalYearId, companyId})
                .isEmpty()) {
            throw UserError(context_text::kFiscalYearNotOfCompany);
        }
        tx.rawUpdate(
            "UPDATE app_settings SET current_group_id=?, current_company_id=?, "
            "current_fiscal_year_id=?, updated_at=CURRENT_TIMESTAMP WHERE id=1",
            {groupId, companyId, fiscalYearId});
    });
}

void AppSettingsService::updateThemeLanguage(const QString& language, const QString& theme) const {
    // With no one signed in the permission check is skipped, so language and theme can be changed
    // before sign-in.
    if (AuthService::instance().currentUser()) {
        AuthorizationGuard::require(QStringLiteral("settings.edit"));
    }
    // The values are bound as theme, then language, the reverse of the parameter order; swapping
    // them would store each text in the other's column without an error.
    AppDatabase::instance().rawUpdate(
        "UPDATE app_settings SET theme=?, language=?, updated_at=CURRENT_TIMESTAMP WHERE id=1",
        {theme, language});
}

}  // namespace wexa
