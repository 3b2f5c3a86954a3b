/*
 * Gives the treasury screen's captions, questions, notices and CSV pieces their Arabic wording.
 * Strings holding %1 or %2 are patterns, completed with QString::arg before use, so a placeholder
 * added or removed here has to be matched where the pattern is filled. Including the header is
 * essential: a const at namespace scope is local to its file unless an earlier extern declaration
 * gives it external linkage, and without that the header's names would not link.
 */
#include "screens/accounting/treasury_texts.h"

#include "support/texts_first.h"

namespace wexa::treasury_text {

WEXA_TEXT_FIRST const QString kLoadFailed = QStringLiteral("فشل تحميل أرصدة الصندوق والبنك: %1");
WEXA_TEXT_FIRST const QString kRefSalePayment = QStringLiteral("تحصيل فاتورة بيع");
WEXA_TEXT_FIRST const QString kRefPurchasePayment = QStringLiteral("سداد فاتورة شراء");
WEXA_TEXT_FIRST const QString kRefVoucher = QStringLiteral("سند قبض/صرف");
WEXA_TEXT_FIRST const QString kRefExpenseVoucher = QStringLiteral("سند مصروف");
WEXA_TEXT_FIRST const QString kRefAsset = QStringLiteral("شراء أصل");
WEXA_TEXT_FIRST const QString kRefSalesReturn = QStringLiteral("مرتجع بيع");
WEXA_TEXT_FIRST const QString kRefPurchaseReturn = QStringLiteral("مرتجع شراء");
WEXA_TEXT_FIRST const QString kRefPartnerCapital = QStringLiteral("رأس مال شريك");
WEXA_TEXT_FIRST const QString kRefPartnerWithdrawal = QStringLiteral("مسحوبات شريك");
WEXA_TEXT_FIRST const QString kRefJournal = QStringLiteral("قيد محاسبي");
WEXA_TEXT_FIRST const QString kCopyTab = QStringLiteral("نسخ كشف التبويب");
WEXA_TEXT_FIRST const QString kNothingToCopy =
    QStringLiteral("لا توجد حركات لنسخها في التبويب الحالي");
WEXA_TEXT_FIRST const QString kCashStatementTitle = QStringLiteral("كشف الصندوق النقدي");
WEXA_TEXT_FIRST const QString kStatement = QStringLiteral("كشف %1");
// The trailing comma closes the label's cell, so a value appended directly lands in the second CSV
// column. kCsvBalance is built the same way.
WEXA_TEXT_FIRST const QString kCsvContext = QStringLiteral("السياق,");
WEXA_TEXT_FIRST const QString kCsvBalance = QStringLiteral("الرصيد الحالي,");
// Seven captions split by plain commas. A data row must follow the same order and count, and a
// comma inside a caption would open an eighth column.
WEXA_TEXT_FIRST const QString kCsvHeader =
    QStringLiteral("التاريخ,البيان,المرجع,رقم المرجع,مدين/داخل,دائن/خارج,الرصيد بعد الحركة");
WEXA_TEXT_FIRST const QString kCopied = QStringLiteral("تم نسخ %1 بصيغة CSV ويمكن لصقه في Excel");
WEXA_TEXT_FIRST const QString kRebuild = QStringLiteral("ترحيل المستندات القديمة");
WEXA_TEXT_FIRST const QString kRebuildConfirmTitle = QStringLiteral("تأكيد إعادة بناء القيود");
WEXA_TEXT_FIRST const QString kRebuildConfirmMessage =
    QStringLiteral("سيتم إنشاء القيود المحاسبية الناقصة للمستندات القديمة. هل تريد المتابعة؟");
WEXA_TEXT_FIRST const QString kRebuildConfirmLabel = QStringLiteral("إعادة البناء");
WEXA_TEXT_FIRST const QString kAllPosted = QStringLiteral("جميع الفواتير والسندات مرحلة محاسبيًا.");
WEXA_TEXT_FIRST const QString kPosted =
    QStringLiteral("تم ترحيل %1 مستند قديم إلى القيود المحاسبية.");
WEXA_TEXT_FIRST const QString kRebuildFailed = QStringLiteral("تعذر ترحيل القيود القديمة: %1");
WEXA_TEXT_FIRST const QString kBankDetailsField = QStringLiteral("رقم الحساب / تفاصيل (اختياري)");
WEXA_TEXT_FIRST const QString kAddBankConfirmMessage =
    QStringLiteral("هل تريد إنشاء الحساب البنكي وحفظه ضمن حسابات الدفع؟");
WEXA_TEXT_FIRST const QString kBankAdded = QStringLiteral("تمت إضافة الحساب البنكي %1");
WEXA_TEXT_FIRST const QString kSubtitle =
    QStringLiteral("%1 — الرصيد الفعلي محسوب من القيود المحاسبية");
// Carries no placeholder: filling kSubtitle with an empty text would leave a line that starts with
// a dangling dash.
WEXA_TEXT_FIRST const QString kSubtitleEmpty =
    QStringLiteral("رصيد فعلي محسوب من القيود المحاسبية");
WEXA_TEXT_FIRST const QString kNegativeWarning = QStringLiteral("تنبيه: الرصيد سالب");
WEXA_TEXT_FIRST const QString kBankAccountsTitle = QStringLiteral("الحسابات البنكية");
// Both places are best filled by one arg(a, b) call. With chained calls, a first text that itself
// contains %2 would have the second value written into it too; kBankTab has the same shape.
WEXA_TEXT_FIRST const QString kChipLabel = QStringLiteral("%1: %2");
WEXA_TEXT_FIRST const QString kSearchHint =
    QStringLiteral("بحث بالتاريخ أو البيان أو نوع المرجع أو الرقم…");
WEXA_TEXT_FIRST const QString kCashTab = QStringLiteral("حركات الصندوق (%1)");
WEXA_TEXT_FIRST const QString kBankTab = QStringLiteral("حركات %1 (%2)");
WEXA_TEXT_FIRST const QString kNoCashMovements =
    QStringLiteral("لا توجد حركات على الصندوق النقدي.");
WEXA_TEXT_FIRST const QString kNoBankMovements =
    QStringLiteral("لا توجد حركات على الحساب البنكي المحدد.");
WEXA_TEXT_FIRST const QString kNoReferenceId = QStringLiteral("—");
WEXA_TEXT_FIRST const QString kColumnDebit = QStringLiteral("داخل / مدين");
WEXA_TEXT_FIRST const QString kColumnCredit = QStringLiteral("خارج / دائن");
WEXA_TEXT_FIRST const QString kColumnBalance = QStringLiteral("الرصيد بعد الحركة");

}  // namespace wexa::treasury_text
