#pragma once

#include <QLatin1String>
#include <QStringView>

// The texts the runtime rows write into the tenant's database.
namespace wexa::runtime_text {

// Used only when the installation's identity gives no company name.
inline constexpr QStringView kDefaultCompanyName = u"الصيدلية";
// Stands in for the tenant id when the installation has no identity.
inline constexpr QLatin1String kPlaceholderTenantId{"local-tenant"};
inline constexpr QLatin1String kDefaultTenantSchema{"public"};
// Prefix of the stand-in installation id, followed by the milliseconds since 1970.
inline constexpr QLatin1String kFallbackInstallationPrefix{"POS-"};

inline constexpr QStringView kCompanyGroupNote = u"مجموعة الشركات الخاصة بهذا التثبيت";
inline constexpr QStringView kCompanyNote = u"الشركة الخاصة بهذا التثبيت";
inline constexpr QStringView kFiscalYearNote = u"السنة المالية الافتراضية لهذا التثبيت";

}  // namespace wexa::runtime_text
