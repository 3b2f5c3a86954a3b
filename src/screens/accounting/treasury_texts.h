#pragma once

#include "screens/accounting/accounting_texts.h"
#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The treasury screen's own texts, byte for byte.
namespace wexa::treasury_text {

inline const QString kLoadFailedPrefix = QStringLiteral("فشل تحميل أرصدة الصندوق والبنك: ");
inline const QString kRefSalePayment = QStringLiteral("تحصيل فاتورة بيع");
inline const QString kRefPurchasePayment = QStringLiteral("سداد فاتورة شراء");
inline const QString kRefVoucher = QStringLiteral("سند قبض/صرف");
inline const QString kRefExpenseVoucher = QStringLiteral("سند مصروف");
inline const QString kRefAsset = QStringLiteral("شراء أصل");
inline const QString kRefSalesReturn = QStringLiteral("مرتجع بيع");
inline const QString kRefPurchaseReturn = QStringLiteral("مرتجع شراء");
inline const QString& kRefPartnerTransaction = ui_text::kRefPartnerTransaction;
inline const QString kRefPartnerCapital = QStringLiteral("رأس مال شريك");
inline const QString kRefPartnerWithdrawal = QStringLiteral("مسحوبات شريك");
inline const QString kRefJournal = QStringLiteral("قيد محاسبي");
inline const QString kCopyTab = QStringLiteral("نسخ كشف التبويب");
inline const QString kNothingToCopy = QStringLiteral("لا توجد حركات لنسخها في التبويب الحالي");
inline const QString kCashStatementTitle = QStringLiteral("كشف الصندوق النقدي");
inline const QString kStatementPrefix = QStringLiteral("كشف ");
inline const QString& kBankFallbackName = ui_text::kBankAccount;
inline const QString kCsvContext = QStringLiteral("السياق,");
inline const QString kCsvBalance = QStringLiteral("الرصيد الحالي,");
inline const QString kCsvHeader =
    QStringLiteral("التاريخ,البيان,المرجع,رقم المرجع,مدين/داخل,دائن/خارج,الرصيد بعد الحركة");
inline const QString kCopiedPrefix = QStringLiteral("تم نسخ ");
inline const QString kCopiedSuffix = QStringLiteral(" بصيغة CSV ويمكن لصقه في Excel");
inline const QString kRebuild = QStringLiteral("ترحيل المستندات القديمة");
inline const QString kRebuildConfirmTitle = QStringLiteral("تأكيد إعادة بناء القيود");
inline const QString kRebuildConfirmMessage =
    QStringLiteral("سيتم إنشاء القيود المحاسبية الناقصة للمستندات القديمة. هل تريد المتابعة؟");
inline const QString kRebuildConfirmLabel = QStringLiteral("إعادة البناء");
inline const QString kAllPosted = QStringLiteral("جميع الفواتير والسندات مرحلة محاسبيًا.");
inline const QString& kPostedPrefix = accounting_text::kPostedPrefix;
inline const QString kPostedSuffix = QStringLiteral(" مستند قديم إلى القيود المحاسبية.");
inline const QString kRebuildFailedPrefix = QStringLiteral("تعذر ترحيل القيود القديمة: ");
inline const QString& kAddBank = ui_text::kAddBank;
inline const QString& kNoBankPermission = ui_text::kNoBankPermission;
inline const QString& kBankNameField = ui_text::kBankName;
inline const QString& kBankCodeField = ui_text::kBankCodeField;
inline const QString kBankDetailsField = QStringLiteral("رقم الحساب / تفاصيل (اختياري)");
inline const QString& kCancel = ui_text::kCancel;
inline const QString& kSave = ui_text::kSave;
inline const QString& kAddBankConfirmTitle = ui_text::kAddBankConfirmTitle;
inline const QString kAddBankConfirmMessage =
    QStringLiteral("هل تريد إنشاء الحساب البنكي وحفظه ضمن حسابات الدفع؟");
inline const QString& kAddBankConfirmLabel = ui_text::kAddBankConfirmLabel;
inline const QString kBankAddedPrefix = QStringLiteral("تمت إضافة الحساب البنكي ");
inline const QString& kAddBankFailedPrefix = ui_text::kAddBankFailedPrefix;
inline const QString& kTitle = accounting_text::kSecTreasuryTitle;
inline const QString kSubtitleSuffix = QStringLiteral(" — الرصيد الفعلي محسوب من القيود المحاسبية");
inline const QString kSubtitleEmpty = QStringLiteral("رصيد فعلي محسوب من القيود المحاسبية");
inline const QString& kRefresh = ui_text::kRefresh;
inline const QString& kCashCard = shared_text::kCashBoxBalance;
inline const QString& kBanksCard = shared_text::kBankBalances;
inline const QString& kLiquidityCard = shared_text::kTotalLiquidity;
inline const QString kNegativeWarning = QStringLiteral("تنبيه: الرصيد سالب");
inline const QString kBankAccountsTitle = QStringLiteral("الحسابات البنكية");
inline const QString kChipSeparator = QStringLiteral(": ");
inline const QString kSearchHint = QStringLiteral("بحث بالتاريخ أو البيان أو نوع المرجع أو الرقم…");
inline const QString kCashTabPrefix = QStringLiteral("حركات الصندوق (");
inline const QString kTabCountSuffix = QStringLiteral(")");
inline const QString kBankTabPrefix = QStringLiteral("حركات ");
inline const QString& kBankTabFallback = shared_text::kBankAccountName;
inline const QString kTabCountPrefix = QStringLiteral(" (");
inline const QString kNoCashMovements = QStringLiteral("لا توجد حركات على الصندوق النقدي.");
inline const QString kNoBankMovements = QStringLiteral("لا توجد حركات على الحساب البنكي المحدد.");
inline const QString& kColDate = ui_text::kColDate;
inline const QString& kColDescription = ui_text::kColDescription;
inline const QString& kColReference = ui_text::kColReference;
inline const QString& kColReferenceId = shared_text::kReferenceNumber;
inline const QString kNoReferenceId = QStringLiteral("—");
inline const QString kColDebit = QStringLiteral("داخل / مدين");
inline const QString kColCredit = QStringLiteral("خارج / دائن");
inline const QString kColBalance = QStringLiteral("الرصيد بعد الحركة");

}  // namespace wexa::treasury_text
