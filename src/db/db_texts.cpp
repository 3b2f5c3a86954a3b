/*
 * Defines the wording behind the constants of the header; start-up code such as ensureRuntimeRows
 * binds several of them into rows.
 */
#include "db/db_texts.h"

#include "support/texts_first.h"

namespace wexa::db_text {

WEXA_TEXT_FIRST const QString kNotInitialized = QStringLiteral("Database has not been initialized");
WEXA_TEXT_FIRST const QString kWalkInCustomerPhone = QStringLiteral("__WEXA_WALK_IN__");
WEXA_TEXT_FIRST const QString kDefaultCompanyName = QStringLiteral("الصيدلية");
WEXA_TEXT_FIRST const QString kPlaceholderTenantId = QStringLiteral("local-tenant");
WEXA_TEXT_FIRST const QString kDefaultTenantSchema = QStringLiteral("public");
WEXA_TEXT_FIRST const QString kFallbackInstallationPrefix = QStringLiteral("POS-");
// Compared with the stored note of group 1 at start-up, so a changed wording rewrites that row.
WEXA_TEXT_FIRST const QString kCompanyGroupNote =
    QStringLiteral("مجموعة الشركات الخاصة بهذا التثبيت");
WEXA_TEXT_FIRST const QString kCompanyNote = QStringLiteral("الشركة الخاصة بهذا التثبيت");
// Written only when fiscal year 1 is inserted; existing rows keep their old note.
WEXA_TEXT_FIRST const QString kFiscalYearNote =
    QStringLiteral("السنة المالية الافتراضية لهذا التثبيت");

}  // namespace wexa::db_text
