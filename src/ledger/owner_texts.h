#pragma once

#include "ledger/ledger_texts.h"
#include "support/shared_texts.h"

#include <QString>

// The owners' accounts, movement labels and messages, exactly as users see
// them. Accounts are found by their exact name, so each is written here once.
namespace wexa::owner_text {

// Accounts and the headers they hang under.
inline const QString& kEquityHeader = ledger_text::kOwnersEquityHeader;
inline const QString kCapitalHeader = QStringLiteral("رأس مال الشركاء");
inline const QString kWithdrawalsHeader = QStringLiteral("مسحوبات الشركاء");
inline const QString kCapitalAccountPrefix = QStringLiteral("رأس مال - ");
inline const QString kWithdrawalsAccountPrefix = QStringLiteral("مسحوبات - ");
inline const QString kRetainedEarningsAccount = QStringLiteral("أرباح محتجزة");

// Movement labels.
inline const QString kCapitalContributionLabel = QStringLiteral("زيادة رأس مال");
inline const QString kWithdrawalLabel = QStringLiteral("مسحوبات");
inline const QString kProfitDistributionLabel = QStringLiteral("توزيع أرباح");
inline const QString kLossAllocationLabel = QStringLiteral("تحميل خسائر");
// Entry description: prefix + owner's name + separator + label.
inline const QString kEntryPrefix = QStringLiteral("حركة شريك: ");
inline const QString kEntrySeparator = QStringLiteral(" - ");

// Refusals.
inline const QString kNameRequired = QStringLiteral("اسم الشريك مطلوب");
inline const QString kShareOutOfRange =
    QStringLiteral("نسبة الحصة يجب أن تكون أكبر من صفر ولا تتجاوز 100%");
// Followed by the current total with two decimals and kSharesTotalClose.
inline const QString kSharesTotalOpen =
    QStringLiteral("مجموع حصص الشركاء النشطين سيتجاوز 100% (المسجل حاليًا ");
inline const QString kSharesTotalClose = QStringLiteral("%)");
inline const QString kNotInCompany = QStringLiteral("الشريك غير موجود ضمن الشركة الحالية");
inline const QString& kAmountNotPositive = shared_text::kAmountNotPositive;
inline const QString kInvalidMovementType = QStringLiteral("نوع حركة الشريك غير صحيح");
inline const QString& kInvalidDate = ledger_text::kDateFormRefusal;
inline const QString kNotFound = QStringLiteral("الشريك غير موجود");
inline const QString kAccountsIncomplete =
    QStringLiteral("حسابات الشريك غير مكتملة؛ احفظ بيانات الشريك أولاً");

}  // namespace wexa::owner_text
