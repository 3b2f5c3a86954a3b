/*
 * Holds the Arabic wording of the statement screens: reference names, titles, column headers,
 * empty-table texts and the pieces of the CSV copy. Some are patterns whose %1 and %2 are filled
 * in by QString::arg, so a new wording has to keep the same markers.
 */
#include "screens/statements/statement_texts.h"

#include "support/texts_first.h"

namespace wexa::statement_text {

// A const at namespace scope is private to its file unless declared extern first, so the include
// of the header above is what lets other files link to these.
WEXA_TEXT_FIRST const QString kLabelEmployee = QStringLiteral("الموظف");
WEXA_TEXT_FIRST const QString kRefSalePayment = QStringLiteral("تحصيل فاتورة");
WEXA_TEXT_FIRST const QString kRefSalesReturnRefund = QStringLiteral("رد مرجع بيع");
WEXA_TEXT_FIRST const QString kRefPurchasePayment = QStringLiteral("سداد فاتورة");
WEXA_TEXT_FIRST const QString kRefPurchaseReturnRefund = QStringLiteral("استرداد مرجع شراء");
WEXA_TEXT_FIRST const QString kRefOpening = QStringLiteral("رصيد افتتاحي");
WEXA_TEXT_FIRST const QString kRefEntry = QStringLiteral("قيد");
// A word and then a number: kRefEntry with 12 gives "قيد #12".
WEXA_TEXT_FIRST const QString kReference = QStringLiteral("%1 #%2");
WEXA_TEXT_FIRST const QString kLoadFailed = QStringLiteral("فشل تحميل كشف الحساب: %1");
WEXA_TEXT_FIRST const QString kTitleInvoices = QStringLiteral("فواتير %1 - %2");
WEXA_TEXT_FIRST const QString kTitleVouchers = QStringLiteral("سندات %1 - %2");
WEXA_TEXT_FIRST const QString kTitleStatement = QStringLiteral("كشف حساب %1 - %2");
WEXA_TEXT_FIRST const QString kCsvTitle = QStringLiteral("كشف حساب %1: %2");
// The page puts it between the party's label and name, so the space after the colon belongs to it.
WEXA_TEXT_FIRST const QString kLabelSeparator = QStringLiteral(": ");
WEXA_TEXT_FIRST const QString kOpeningBalance = QStringLiteral("الرصيد الافتتاحي");
WEXA_TEXT_FIRST const QString kClosingBalance = QStringLiteral("الرصيد الختامي");
WEXA_TEXT_FIRST const QString kTabStatement = QStringLiteral("كشف الحساب");
// Also serves as a key: the page compares tab titles with it to choose the rows.
WEXA_TEXT_FIRST const QString kTabInvoices = QStringLiteral("الفواتير");
WEXA_TEXT_FIRST const QString kNoLines =
    QStringLiteral("لا توجد حركات محاسبية مرحلة ضمن الفترة المحددة");
WEXA_TEXT_FIRST const QString kNoRows = QStringLiteral("لا توجد بيانات في %1 للفترة المحددة");
WEXA_TEXT_FIRST const QString kColumnNumber = QStringLiteral("الرقم");
WEXA_TEXT_FIRST const QString kColumnSubtotal = QStringLiteral("الفرعي");
WEXA_TEXT_FIRST const QString kColumnMethod = QStringLiteral("الطريقة");
WEXA_TEXT_FIRST const QString kColumnId = QStringLiteral("#");
WEXA_TEXT_FIRST const QString kColumnReview = QStringLiteral("المراجعة");
WEXA_TEXT_FIRST const QString kColumnApprovalVoucher = QStringLiteral("سند الاعتماد");
WEXA_TEXT_FIRST const QString kCsvPeriod = QStringLiteral("الفترة: %1 إلى %2");
// Six columns divided by plain commas, without the kind and status of the table on screen. A comma
// inside a name would split it in two.
WEXA_TEXT_FIRST const QString kCsvHeader = QStringLiteral("التاريخ,المرجع,البيان,مدين,دائن,الرصيد");
WEXA_TEXT_FIRST const QString kCopied =
    QStringLiteral("تم نسخ كشف الحساب بصيغة CSV ويمكن لصقه في Excel أو إرساله");

}  // namespace wexa::statement_text
