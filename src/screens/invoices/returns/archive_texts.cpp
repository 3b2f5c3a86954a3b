/*
 * Holds the wording of the archive, its deletion, reversal and correction steps and the return
 * screen as constant strings, in Arabic, with English lines for the log. Texts with %1, %2 or %3
 * are templates for QString::arg, which fills the lowest number first, so a changed wording must
 * keep its markers and their meaning. The header has to be included here: its extern declarations
 * give these objects external linkage, which a const at namespace level lacks by default.
 */
#include "screens/invoices/returns/archive_texts.h"

#include "support/texts_first.h"

namespace wexa::archive_text {

// The sales wordings have a purchases twin: this hint names the customer, the next one the
// supplier. Change both together, or the two modes drift apart.
WEXA_TEXT_FIRST const QString kSearchHintSales = QStringLiteral("رقم الفاتورة أو اسم الزبون");
WEXA_TEXT_FIRST const QString kSearchHintPurchases = QStringLiteral("رقم الفاتورة أو اسم المورد");
WEXA_TEXT_FIRST const QString kFrom = QStringLiteral("من");
WEXA_TEXT_FIRST const QString kTo = QStringLiteral("إلى");
// The same form as kFromDefault and kToDefault. With the year first and zeros filled in, dates
// sort as text in date order.
WEXA_TEXT_FIRST const QString kDateHint = QStringLiteral("yyyy-MM-dd");
WEXA_TEXT_FIRST const QString kDueOnly = QStringLiteral("آجل فقط");
WEXA_TEXT_FIRST const QString kLoadingRefresh = QStringLiteral("تحميل...");
WEXA_TEXT_FIRST const QString kAllDates = QStringLiteral("كل الفترات");
WEXA_TEXT_FIRST const QString kDocuments = QStringLiteral("المستندات");
WEXA_TEXT_FIRST const QString kShownNet = QStringLiteral("الصافي الظاهر");
// Speaks of returns as well as invoices because the list holds both, and of the current filters
// because an empty page may only mean that they are too narrow.
WEXA_TEXT_FIRST const QString kEmptySales =
    QStringLiteral("لا توجد فواتير بيع أو مرتجعات ضمن الفلاتر الحالية");
WEXA_TEXT_FIRST const QString kEmptyPurchases =
    QStringLiteral("لا توجد فواتير شراء أو مرتجعات ضمن الفلاتر الحالية");
WEXA_TEXT_FIRST const QString kShowAllDates = QStringLiteral("عرض كل الفترات");
WEXA_TEXT_FIRST const QString kSalesLog = QStringLiteral("سجل المبيعات");
WEXA_TEXT_FIRST const QString kPurchasesLog = QStringLiteral("سجل المشتريات");
WEXA_TEXT_FIRST const QString kColumnDocument = QStringLiteral("المستند");
WEXA_TEXT_FIRST const QString kReturnMarker = QStringLiteral("مرجع");
WEXA_TEXT_FIRST const QString kPickToSeeDetails = QStringLiteral("اختر فاتورة لعرض تفاصيلها");
// Says "party" rather than customer or supplier, so one text fits both modes.
WEXA_TEXT_FIRST const QString kNoPartyName = QStringLiteral("بدون اسم جهة");
WEXA_TEXT_FIRST const QString kCopyTooltip = QStringLiteral("نسخ التفاصيل");
WEXA_TEXT_FIRST const QString kCorrect = QStringLiteral("تعديل / تصحيح");
WEXA_TEXT_FIRST const QString kCancelReverse = QStringLiteral("إلغاء / عكس");
WEXA_TEXT_FIRST const QString kLinesHeading = QStringLiteral("بنود المستند");
WEXA_TEXT_FIRST const QString kItems = QStringLiteral("%1 صنف");
// Filled with 3, kg and 2.50 in this order, it reads "3 kg × 2.50".
WEXA_TEXT_FIRST const QString kLineQuantity = QStringLiteral("%1 %2 × %3");
WEXA_TEXT_FIRST const QString kNoLines = QStringLiteral("لا توجد بنود مسجلة لهذا المستند");
// Meant for the log; kLoadFailed is the text for the user. That one says the error was recorded,
// which is true only if this line is logged as well.
WEXA_TEXT_FIRST const QString kLoadFailedLog = QStringLiteral("Invoice archive load failed: %1");
WEXA_TEXT_FIRST const QString kLoadFailed =
    QStringLiteral("تعذر تحميل الأرشيف. تم تسجيل الخطأ: %1");
// The two ends of an open range: compared as text, 2025-03-01 lies after 0000-01-01 and before
// 9999-12-31, so no date with a four-digit year in this form falls outside.
WEXA_TEXT_FIRST const QString kFromDefault = QStringLiteral("0000-01-01");
WEXA_TEXT_FIRST const QString kToDefault = QStringLiteral("9999-12-31");
WEXA_TEXT_FIRST const QString kDetailsFailedLog =
    QStringLiteral("Invoice archive details failed: %1");
WEXA_TEXT_FIRST const QString kDocument = QStringLiteral("مستند");
WEXA_TEXT_FIRST const QString kCopyNet = QStringLiteral("الصافي: %1");
WEXA_TEXT_FIRST const QString kCopyCash = QStringLiteral("نقدي: %1");
WEXA_TEXT_FIRST const QString kCopyBank = QStringLiteral("بنكي: %1");
WEXA_TEXT_FIRST const QString kCopyBankAccount = QStringLiteral("الحساب البنكي: %1");
WEXA_TEXT_FIRST const QString kCopyDue = QStringLiteral("على الحساب: %1");
// Follows the order of the fields in a detail line: name, qty, unit_name, price, total. The plain
// comma divides the columns, so a heading must not contain one.
WEXA_TEXT_FIRST const QString kCopyHeader = QStringLiteral("الصنف,الكمية,الوحدة,السعر,الإجمالي");
WEXA_TEXT_FIRST const QString kCopied = QStringLiteral("تم نسخ تفاصيل المستند");
// A fixed tag, not wording: translated or respelled, it would no longer match text already written
// with it.
WEXA_TEXT_FIRST const QString kReversalMarker = QStringLiteral("[WEXA_DELETE_REVERSAL]");
// Has no marker, unlike kLoadFailed: it ends in a colon and a space so that the failure can be
// appended. QString::arg would leave it unchanged.
WEXA_TEXT_FIRST const QString kDetailsFailed = QStringLiteral("تعذر تحميل تفاصيل الفاتورة: ");
WEXA_TEXT_FIRST const QString kDeleteConfirmTitle = QStringLiteral("تأكيد حذف الفاتورة");
// %1 is the invoice number and %2 the reason, so with chained arg calls the number goes first.
WEXA_TEXT_FIRST const QString kDeleteConfirm =
    QStringLiteral("سيتم عكس الفاتورة رقم %1 بالكامل وإخفاؤها من الأرشيف التشغيلي. السبب: %2");
WEXA_TEXT_FIRST const QString kDeleteConfirmLabel = QStringLiteral("حذف مع العكس");
// The number shown is that of the reversal entry, not of the deleted invoice.
WEXA_TEXT_FIRST const QString kDeleted =
    QStringLiteral("تم حذف الفاتورة محاسبيًا وحفظ السبب. رقم قيد العكس/المرجع: %1");
WEXA_TEXT_FIRST const QString kReasonTitle = QStringLiteral("حذف الفاتورة مع سبب");
// The two literals are joined at compile time, and the space ending the first keeps the words
// apart. Keep it when the text is wrapped anew.
WEXA_TEXT_FIRST const QString kReasonIntro = QStringLiteral(
    "سيتم حذف الفاتورة رقم %1 من الأرشيف التشغيلي، لكن النظام سيعكس أثرها بالكامل ويحفظ السبب في "
    "سجل التدقيق. لا يمكن تنفيذ الحذف بدون سبب.");
WEXA_TEXT_FIRST const QString kReasonLabel = QStringLiteral("سبب الحذف *");
WEXA_TEXT_FIRST const QString kReasonHint =
    QStringLiteral("مثال: فاتورة تجريبية / إدخال خاطئ / تكرار فاتورة");
WEXA_TEXT_FIRST const QString kReasonNote = QStringLiteral(
    "الحذف هنا محاسبي آمن: عكس مخزون + دفع/ذمة + قيود، وليس حذفًا أعمى من قاعدة البيانات.");
WEXA_TEXT_FIRST const QString kContinueDelete = QStringLiteral("متابعة الحذف");
WEXA_TEXT_FIRST const QString kCancelTitle = QStringLiteral("إلغاء / عكس الفاتورة");
// Promises that the invoice stays in the log and that a return is opened for it, whereas
// kDeleteConfirm says the invoice is hidden from the archive.
WEXA_TEXT_FIRST const QString kCancelMessage = QStringLiteral(
    "لن يتم حذف الفاتورة رقم %1 من السجل. سيتم فتح مرجع العملية حتى يُعكس أثر الكميات والدفع والذمة "
    "بطريقة محاسبية قابلة للتدقيق.");
WEXA_TEXT_FIRST const QString kOpenReversal = QStringLiteral("فتح العكس");
WEXA_TEXT_FIRST const QString kCorrectTitle = QStringLiteral("تصحيح فاتورة مرحّلة");
// Promises an order: the posted invoice is first reversed through a return, then a new operation
// opens for the corrected one. kCorrectionBand tells the same, so the two must agree.
WEXA_TEXT_FIRST const QString kCorrectMessage = QStringLiteral(
    "للحفاظ على القيود والمخزون وسجل التدقيق، الفاتورة المرحّلة لا يتم تعديلها فوق الأصل. سيتم فتح "
    "مرجع العملية على الفاتورة رقم %1، وبعد عكسها تنتقل لعملية جديدة لإصدار النسخة المصححة.");
WEXA_TEXT_FIRST const QString kStartCorrection = QStringLiteral("بدء التصحيح");
WEXA_TEXT_FIRST const QString kReturnTitleSales = QStringLiteral("فاتورة مرجع البيع");
WEXA_TEXT_FIRST const QString kReturnTitlePurchases = QStringLiteral("فاتورة مرجع الشراء");
WEXA_TEXT_FIRST const QString kCorrectionTitleSales = QStringLiteral("تصحيح فاتورة بيع");
WEXA_TEXT_FIRST const QString kCorrectionTitlePurchases = QStringLiteral("تصحيح فاتورة شراء");
WEXA_TEXT_FIRST const QString kPickOriginal = QStringLiteral("اختيار فاتورة أصلية");
WEXA_TEXT_FIRST const QString kFillAll = QStringLiteral("تعبئة كامل");
WEXA_TEXT_FIRST const QString kCorrectionBand = QStringLiteral(
    "وضع تصحيح محاسبي: الأصل يبقى محفوظًا. اعكس الكميات/الأثر المطلوب أولًا، وبعد حفظ المرجع سيتم "
    "فتح عملية جديدة لإصدار النسخة المصححة.");
// Lets the user take all or part of the quantities, while a deletion reverses the invoice in full.
WEXA_TEXT_FIRST const QString kCancelBand = QStringLiteral(
    "إلغاء / عكس محاسبي: لا يتم حذف الأصل من السجل. حدّد كامل أو جزء الكميات ثم احفظ المرجع لعكس "
    "أثر العملية بصورة قابلة للتدقيق.");
WEXA_TEXT_FIRST const QString kInvoiceHintSales = QStringLiteral("اختر فاتورة بيع أصلية…");
WEXA_TEXT_FIRST const QString kInvoiceHintPurchases = QStringLiteral("اختر فاتورة شراء أصلية…");
WEXA_TEXT_FIRST const QString kAvailable = QStringLiteral("المتاح للمرجع");
WEXA_TEXT_FIRST const QString kReturnTotal = QStringLiteral("إجمالي المرجع");
WEXA_TEXT_FIRST const QString kColumnId = QStringLiteral("ID");
WEXA_TEXT_FIRST const QString kColumnSold = QStringLiteral("مباع");
WEXA_TEXT_FIRST const QString kColumnBought = QStringLiteral("مشتراة");
WEXA_TEXT_FIRST const QString kColumnPrevious = QStringLiteral("مرتجع سابق");
WEXA_TEXT_FIRST const QString kColumnRemaining = QStringLiteral("المتاح");
WEXA_TEXT_FIRST const QString kColumnQty = QStringLiteral("كمية المرجع");
// Two sets of three: for a sales return the money is paid back or lowers the customer's debt; for
// a purchase return it is received or lowers the debt to the supplier. Mixing the sets would show
// the money moving the wrong way.
WEXA_TEXT_FIRST const QString kRefundCash = QStringLiteral("إرجاع نقدي");
WEXA_TEXT_FIRST const QString kRefundBank = QStringLiteral("إرجاع بنكي");
WEXA_TEXT_FIRST const QString kReduceCustomer = QStringLiteral("تخفيض ذمة الزبون");
WEXA_TEXT_FIRST const QString kReceiveCash = QStringLiteral("استلام نقدي");
WEXA_TEXT_FIRST const QString kReceiveBank = QStringLiteral("استلام بنكي");
WEXA_TEXT_FIRST const QString kReduceSupplier = QStringLiteral("تخفيض ذمة المورد");
// States that the split comes from the original invoice and must equal the value of the returned
// quantity: of 40.00 returned, 30.00 in cash leaves exactly 10.00 for the other two.
WEXA_TEXT_FIRST const QString kSettlementNote = QStringLiteral(
    "التوزيع المالي تلقائي من الفاتورة الأصلية. لا يمكن أن تكون قيمة المرجع أكبر أو أصغر من قيمة "
    "الكمية المرتجعة.");
WEXA_TEXT_FIRST const QString kSaveReturn = QStringLiteral("حفظ المرجع");
WEXA_TEXT_FIRST const QString kPickerTitleSales = QStringLiteral("اختيار فاتورة بيع أصلية");
WEXA_TEXT_FIRST const QString kPickerTitlePurchases = QStringLiteral("اختيار فاتورة شراء أصلية");
WEXA_TEXT_FIRST const QString kPickerHint = QStringLiteral("بحث برقم الفاتورة أو الاسم");
WEXA_TEXT_FIRST const QString kPickerFailedLog = QStringLiteral("Invoice picker load failed: %1");
WEXA_TEXT_FIRST const QString kPickInvoiceFirst = QStringLiteral("اختر الفاتورة الأصلية أولاً");
WEXA_TEXT_FIRST const QString kSaveConfirmTitle = QStringLiteral("تأكيد حفظ المرجع");
WEXA_TEXT_FIRST const QString kSaveConfirmSales =
    QStringLiteral("هل تريد حفظ مرتجع البيع وتطبيق أثره على المخزون والحسابات؟");
WEXA_TEXT_FIRST const QString kSaveConfirmPurchases =
    QStringLiteral("هل تريد حفظ مرتجع الشراء وتطبيق أثره على المخزون والحسابات؟");
// %1 is the number of the return just saved, not of the original invoice.
WEXA_TEXT_FIRST const QString kSaved = QStringLiteral("تم حفظ فاتورة المرجع رقم %1");
// The # belongs to the text, so the number is passed bare: 15 and "Cash" give "#15 - Cash".
WEXA_TEXT_FIRST const QString kInvoiceLabel = QStringLiteral("#%1 - %2");

}  // namespace wexa::archive_text
