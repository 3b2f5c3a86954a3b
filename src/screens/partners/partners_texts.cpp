/*
 * Defines the Arabic wording of the partners screen: labels, confirmations, notices and the pieces
 * of the CSV statement. The header included here is needed for more than its names: a const at
 * namespace scope is private to its own source file unless an extern declaration comes first.
 * Strings shared with other screens aren't defined here, since the header refers to them where
 * they live. A new text therefore needs a line in both files.
 */
#include "screens/partners/partners_texts.h"

#include "support/texts_first.h"

namespace wexa::partners_text {

// The %1 is a placeholder for QString::arg() and has to survive any rewording; the same goes for
// the other texts that contain it.
WEXA_TEXT_FIRST const QString kLoadFailed = QStringLiteral("فشل تحميل الشركاء: %1");
WEXA_TEXT_FIRST const QString kEditPartnerTitle = QStringLiteral("تعديل الشريك");
// The name and the share, both starred, are also the two fields the page can move the focus to
// after a refused save.
WEXA_TEXT_FIRST const QString kNameLabel = QStringLiteral("اسم الشريك *");
WEXA_TEXT_FIRST const QString kShareLabel = QStringLiteral("نسبة الملكية % *");
WEXA_TEXT_FIRST const QString kActiveSwitch = QStringLiteral("شريك نشط");
WEXA_TEXT_FIRST const QString kConfirmEditTitle = QStringLiteral("تأكيد تعديل الشريك");
WEXA_TEXT_FIRST const QString kConfirmEditMessage =
    QStringLiteral("هل تريد حفظ التعديلات على بيانات الشريك؟");
WEXA_TEXT_FIRST const QString kConfirmAddTitle = QStringLiteral("تأكيد إضافة الشريك");
WEXA_TEXT_FIRST const QString kConfirmAddMessage =
    QStringLiteral("هل تريد إضافة هذا الشريك وحفظ حصته وبياناته؟");
WEXA_TEXT_FIRST const QString kConfirmAddLabel = QStringLiteral("إضافة الشريك");
WEXA_TEXT_FIRST const QString kPageTitle = QStringLiteral("الشركاء وحصص الملكية");
WEXA_TEXT_FIRST const QString kPageSubtitle =
    QStringLiteral("الحصص ورأس المال والمسحوبات وكشف كل شريك من القيود المحاسبية المرحلة.");
WEXA_TEXT_FIRST const QString kActiveSharesCard = QStringLiteral("إجمالي الحصص النشطة");
WEXA_TEXT_FIRST const QString kCountCard = QStringLiteral("عدد الشركاء");
WEXA_TEXT_FIRST const QString kNoPartners =
    QStringLiteral("لا يوجد شركاء. يمكن إضافة الشركاء من هذه الصفحة.");
// Ends in a space because it is a prefix, with a value to follow it directly.
WEXA_TEXT_FIRST const QString kEquityPrefix = QStringLiteral("الحقوق: ");
WEXA_TEXT_FIRST const QString kDotSeparator = QStringLiteral("  •  ");
WEXA_TEXT_FIRST const QString kInactive = QStringLiteral("غير نشط");
WEXA_TEXT_FIRST const QString kTransactionMenu = QStringLiteral("حركة مالية");
WEXA_TEXT_FIRST const QString kEditMenu = QStringLiteral("تعديل البيانات");
// Shown while no partner is selected, in place of the whole statement panel.
WEXA_TEXT_FIRST const QString kChoosePartner = QStringLiteral("اختر شريكاً لعرض كشف حسابه");
WEXA_TEXT_FIRST const QString kContributionType = QStringLiteral("إيداع / زيادة رأس مال");
WEXA_TEXT_FIRST const QString kContributionChannel = QStringLiteral("مصدر الإيداع");
WEXA_TEXT_FIRST const QString kWithdrawalType = QStringLiteral("مسحوبات شخصية");
WEXA_TEXT_FIRST const QString kWithdrawalChannel = QStringLiteral("جهة الصرف");
WEXA_TEXT_FIRST const QString kProfitType = QStringLiteral("توزيع أرباح إلى رأس المال");
WEXA_TEXT_FIRST const QString kLossType = QStringLiteral("تحميل خسائر على رأس المال");
// Joins a caption to its figure in the small boxes above the statement's lines.
WEXA_TEXT_FIRST const QString kMiniSeparator = QStringLiteral(": ");
WEXA_TEXT_FIRST const QString kStatementFailed = QStringLiteral("فشل تحميل كشف الشريك: %1");
// The closing comma is part of the text: it ends the first CSV cell, so the value after it falls
// in the second.
WEXA_TEXT_FIRST const QString kCsvTitle = QStringLiteral("كشف حساب شريك,");
WEXA_TEXT_FIRST const QString kCsvShare = QStringLiteral("الحصة,");
// Eight columns: date, reference, description, account, debit, credit, movement and balance.
// Reordering them means reordering the cells of the rows too.
WEXA_TEXT_FIRST const QString kCsvHeader =
    QStringLiteral("التاريخ,المرجع,البيان,الحساب,مدين,دائن,الحركة,الرصيد");
WEXA_TEXT_FIRST const QString kReferenceSeparator = QStringLiteral(" #");
WEXA_TEXT_FIRST const QString kCopied = QStringLiteral("تم نسخ كشف حساب الشريك بصيغة CSV");
WEXA_TEXT_FIRST const QString kTransactionTitle = QStringLiteral("حركة للشريك: %1");
WEXA_TEXT_FIRST const QString kTypeLabel = QStringLiteral("نوع الحركة");
WEXA_TEXT_FIRST const QString kDateLabel = QStringLiteral("التاريخ YYYY-MM-DD");
WEXA_TEXT_FIRST const QString kPostEntry = QStringLiteral("ترحيل القيد");
WEXA_TEXT_FIRST const QString kConfirmTransactionTitle = QStringLiteral("تأكيد ترحيل حركة الشريك");
WEXA_TEXT_FIRST const QString kConfirmTransactionMessage =
    QStringLiteral("سيتم إنشاء حركة مالية/محاسبية على حساب الشريك. هل تريد المتابعة؟");
WEXA_TEXT_FIRST const QString kConfirmTransactionLabel = QStringLiteral("ترحيل الحركة");
WEXA_TEXT_FIRST const QString kTransactionPosted = QStringLiteral("تم ترحيل حركة الشريك بنجاح");
// Shown when loading is over and there is no statement, unlike kNoMovements, which is for a
// statement that came back without rows.
WEXA_TEXT_FIRST const QString kStatementUnavailable = QStringLiteral("تعذر تحميل الكشف");
WEXA_TEXT_FIRST const QString kOpeningMini = QStringLiteral("افتتاحي");
WEXA_TEXT_FIRST const QString kClosingMini = QStringLiteral("ختامي");
WEXA_TEXT_FIRST const QString kCapitalMini = QStringLiteral("رأس المال");
WEXA_TEXT_FIRST const QString kWithdrawalsMini = QStringLiteral("المسحوبات");
WEXA_TEXT_FIRST const QString kNoMovements =
    QStringLiteral("لا توجد حركات مرحلة ضمن الفترة المحددة");
WEXA_TEXT_FIRST const QString kMovementColumn = QStringLiteral("الحركة");

}  // namespace wexa::partners_text
