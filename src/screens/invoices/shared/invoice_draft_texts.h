#pragma once

#include <QString>

// The lines of an invoice's copied draft that the counter and the purchase page share,
// each ending in the comma before its figure.
namespace wexa::invoice_draft_text {

inline const QString kDraftSubtotal = QStringLiteral("الإجمالي قبل الخصم,");
inline const QString kDraftDiscount = QStringLiteral("الخصم,");
inline const QString kDraftTax = QStringLiteral("الضريبة,");
inline const QString kDraftTotal = QStringLiteral("الإجمالي النهائي,");
inline const QString kDraftCash = QStringLiteral("نقدي,");
inline const QString kDraftBank = QStringLiteral("بنكي,");
inline const QString kDraftBankAccount = QStringLiteral("الحساب البنكي,");
inline const QString kDraftRemaining = QStringLiteral("المتبقي,");

}  // namespace wexa::invoice_draft_text
