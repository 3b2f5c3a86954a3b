/*
 * Hands out the group, company and fiscal year rows without any filter by the current context. The
 * signed-in user is checked before the database is touched, so a refused caller gets an exception
 * and never a partly filled result.
 */
#include "context/company_directory.h"

#include "access/auth_service.h"
#include "context/context_texts.h"
#include "db/app_database.h"
#include "support/errors.h"

namespace wexa {

CompanyDirectory& CompanyDirectory::instance() {
    static CompanyDirectory directory;
    return directory;
}

CompanyDirectoryRows CompanyDirectory::listAll() const {
    const auto user = AuthService::instance().currentUser();
    if (!user || !user->isWexaSuperAdmin()) {
        throw UserError(context_text::kContextChangeVendorOnly);
    }
    const AppDatabase& db = AppDatabase::instance();
    CompanyDirectoryRows rows;
    rows.groups = db.rawQuery(QStringLiteral("SELECT * FROM company_groups ORDER BY id LIMIT 500"));
    rows.companies = db.rawQuery(QStringLiteral("SELECT * FROM companies ORDER BY id LIMIT 500"));
    // The descending order makes the limit drop the lowest ids here, while the two lists above
    // drop the highest.
    rows.fiscalYears =
        db.rawQuery(QStringLiteral("SELECT * FROM fiscal_years ORDER BY id DESC LIMIT 500"));
    return rows;
}

}  // namespace wexa
