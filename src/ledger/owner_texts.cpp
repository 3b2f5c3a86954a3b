/*
 * Defines the Arabic wording behind the owners' accounts, movement labels and refusals, which
 * PartnerService uses to name accounts, describe entries and explain a rejected save or movement.
 * The header's extern declarations make these constants visible to other files.
 */
#include "ledger/owner_texts.h"

#include "support/texts_first.h"

namespace wexa::owner_text {

WEXA_TEXT_FIRST const QString kCapitalHeader = QStringLiteral("رأس مال الشركاء");
WEXA_TEXT_FIRST const QString kWithdrawalsHeader = QStringLiteral("مسحوبات الشركاء");
// %1 is the owner's name. The name matters when an account is looked up or created; afterwards the
// owner's row refers to it by id.
WEXA_TEXT_FIRST const QString kCapitalAccount = QStringLiteral("رأس مال - %1");
WEXA_TEXT_FIRST const QString kWithdrawalsAccount = QStringLiteral("مسحوبات - %1");
WEXA_TEXT_FIRST const QString kRetainedEarningsAccount = QStringLiteral("أرباح محتجزة");
WEXA_TEXT_FIRST const QString kCapitalContributionLabel = QStringLiteral("زيادة رأس مال");
WEXA_TEXT_FIRST const QString kWithdrawalLabel = QStringLiteral("مسحوبات");
WEXA_TEXT_FIRST const QString kProfitDistributionLabel = QStringLiteral("توزيع أرباح");
WEXA_TEXT_FIRST const QString kLossAllocationLabel = QStringLiteral("تحميل خسائر");
WEXA_TEXT_FIRST const QString kEntry = QStringLiteral("حركة شريك: %1 - %2");
WEXA_TEXT_FIRST const QString kNameRequired = QStringLiteral("اسم الشريك مطلوب");
WEXA_TEXT_FIRST const QString kShareOutOfRange =
    QStringLiteral("نسبة الحصة يجب أن تكون أكبر من صفر ولا تتجاوز 100%");
// %1 is the total of the other active owners, without the share being saved. The percent sign
// after it is plain text, since no digit follows.
WEXA_TEXT_FIRST const QString kSharesTotal =
    QStringLiteral("مجموع حصص الشركاء النشطين سيتجاوز 100% (المسجل حاليًا %1%)");
WEXA_TEXT_FIRST const QString kNotInCompany = QStringLiteral("الشريك غير موجود ضمن الشركة الحالية");
WEXA_TEXT_FIRST const QString kInvalidMovementType = QStringLiteral("نوع حركة الشريك غير صحيح");
WEXA_TEXT_FIRST const QString kNotFound = QStringLiteral("الشريك غير موجود");
WEXA_TEXT_FIRST const QString kAccountsIncomplete =
    QStringLiteral("حسابات الشريك غير مكتملة؛ احفظ بيانات الشريك أولاً");

}  // namespace wexa::owner_text
