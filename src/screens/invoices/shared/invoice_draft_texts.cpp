/*
 * Holds the Arabic labels for the figures of a copied invoice draft. The header must be included
 * here: its extern declarations give these constants external linkage, which a const at namespace
 * level lacks by itself.
 */
#include "screens/invoices/shared/invoice_draft_texts.h"

#include "support/texts_first.h"

namespace wexa::invoice_draft_text {

WEXA_TEXT_FIRST const QString kDraftSubtotal = QStringLiteral("الإجمالي قبل الخصم,");
WEXA_TEXT_FIRST const QString kDraftDiscount = QStringLiteral("الخصم,");
WEXA_TEXT_FIRST const QString kDraftTax = QStringLiteral("الضريبة,");
WEXA_TEXT_FIRST const QString kDraftTotal = QStringLiteral("الإجمالي النهائي,");
WEXA_TEXT_FIRST const QString kDraftCash = QStringLiteral("نقدي,");
WEXA_TEXT_FIRST const QString kDraftBank = QStringLiteral("بنكي,");
WEXA_TEXT_FIRST const QString kDraftBankAccount = QStringLiteral("الحساب البنكي,");
WEXA_TEXT_FIRST const QString kDraftRemaining = QStringLiteral("المتبقي,");

}  // namespace wexa::invoice_draft_text
