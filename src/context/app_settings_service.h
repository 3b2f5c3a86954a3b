#pragma once

#include <QString>

namespace wexa {

// The interface settings and the current accounting context, as row 1 of
// app_settings holds them. Missing values read as the defaults below.
struct AppSettings {
    QString language = QStringLiteral("ar");
    QString theme = QStringLiteral("dark");
    qint64 currentGroupId = 1;
    qint64 currentCompanyId = 1;
    qint64 currentFiscalYearId = 1;

    bool operator==(const AppSettings&) const = default;
};

// The company and fiscal year every scoped read and write uses, and the label
// "group / company / fiscal year" shown in headers and reports.
struct CompanyContext {
    qint64 companyId = 1;
    qint64 fiscalYearId = 1;
    QString label;

    bool operator==(const CompanyContext&) const = default;
};

// Reads and writes row 1 of app_settings. Keeps nothing in memory: every call
// reads the row again, so a change of context is seen by the next call.
class AppSettingsService {
public:
    static AppSettingsService& instance();

    AppSettings getSettings() const;
    CompanyContext getCurrentContext() const;
    // Only the vendor's super administrator; the company must exist, belong to
    // the group, and own the fiscal year. Throws UserError otherwise.
    void setCurrentContext(qint64 companyId, qint64 fiscalYearId, qint64 groupId) const;
    // Requires settings.edit when someone is signed in; stores the texts as given.
    void updateThemeLanguage(const QString& language, const QString& theme) const;

private:
    AppSettingsService() = default;
};

}  // namespace wexa
