#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The texts of the invoice archive, its actions and the return screen.
namespace wexa::archive_text {

inline const QString& kSaleLabel = ui_text::kMatchSalesInvoice;
inline const QString& kPurchaseLabel = ui_text::kMatchPurchaseInvoice;
inline const QString& kSalesReturnLabel = ui_text::kSalesReturnLabel;
inline const QString& kPurchaseReturnLabel = ui_text::kPurchaseReturnLabel;
inline const QString kSearchHintSales = QStringLiteral("رقم الفاتورة أو اسم الزبون");
inline const QString kSearchHintPurchases = QStringLiteral("رقم الفاتورة أو اسم المورد");
inline const QString kFrom = QStringLiteral("من");
inline const QString kTo = QStringLiteral("إلى");
inline const QString kDateHint = QStringLiteral("yyyy-MM-dd");
inline const QString kDueOnly = QStringLiteral("آجل فقط");
inline const QString& kRefresh = ui_text::kRefresh;
inline const QString kLoadingRefresh = QStringLiteral("تحميل...");
inline const QString& kToday = ui_text::kToday;
inline const QString kAllDates = QStringLiteral("كل الفترات");
inline const QString& kClear = ui_text::kClear;
inline const QString kDocuments = QStringLiteral("المستندات");
inline const QString kShownNet = QStringLiteral("الصافي الظاهر");
inline const QString& kPaid = ui_text::kSumPaid;
inline const QString& kDue = ui_text::kOnAccount;
inline const QString& kRetry = ui_text::kRetry;
inline const QString kEmptySales =
    QStringLiteral("لا توجد فواتير بيع أو مرتجعات ضمن الفلاتر الحالية");
inline const QString kEmptyPurchases =
    QStringLiteral("لا توجد فواتير شراء أو مرتجعات ضمن الفلاتر الحالية");
inline const QString kShowAllDates = QStringLiteral("عرض كل الفترات");
inline const QString kSalesLog = QStringLiteral("سجل المبيعات");
inline const QString kPurchasesLog = QStringLiteral("سجل المشتريات");
inline const QString& kPagePrefix = ui_text::kPagePrefix;
inline const QString& kPrevious = ui_text::kPrevious;
inline const QString& kNext = ui_text::kNext;
inline const QString kColumnDocument = QStringLiteral("المستند");
inline const QString& kColumnDate = ui_text::kColDate;
inline const QString& kCustomer = ui_text::kCustomerLabel;
inline const QString& kSupplier = ui_text::kSupplier;
inline const QString& kNet = ui_text::kNet;
inline const QString kReturnMarker = QStringLiteral("مرجع");
inline const QString kPickToSeeDetails = QStringLiteral("اختر فاتورة لعرض تفاصيلها");
inline const QString kNoPartyName = QStringLiteral("بدون اسم جهة");
inline const QString kCopyTooltip = QStringLiteral("نسخ التفاصيل");
inline const QString kCorrect = QStringLiteral("تعديل / تصحيح");
inline const QString kCancelReverse = QStringLiteral("إلغاء / عكس");
inline const QString& kDelete = ui_text::kDelete;
inline const QString& kCash = ui_text::kCash;
inline const QString& kBank = ui_text::kBank;
inline const QString& kBankAccount = ui_text::kBankAccount;
inline const QString kLinesHeading = QStringLiteral("بنود المستند");
inline const QString kItemsSuffix = QStringLiteral(" صنف");
inline const QString kTimes = QStringLiteral(" × ");
inline const QString kNoLines = QStringLiteral("لا توجد بنود مسجلة لهذا المستند");
inline const QString kLoadFailedLog = QStringLiteral("Invoice archive load failed: ");
inline const QString kLoadFailed = QStringLiteral("تعذر تحميل الأرشيف. تم تسجيل الخطأ: ");
inline const QString kFromDefault = QStringLiteral("0000-01-01");
inline const QString kToDefault = QStringLiteral("9999-12-31");
inline const QString& kPiece = ui_text::kBaseUnitName;
inline const QString kDetailsFailedLog = QStringLiteral("Invoice archive details failed: ");
inline const QString kDocument = QStringLiteral("مستند");
inline const QString& kCopyDate = ui_text::kDraftDate;
inline const QString kCopyNet = QStringLiteral("الصافي: ");
inline const QString& kCopyPaid = ui_text::kCopyPaid;
inline const QString kCopyCash = QStringLiteral("نقدي: ");
inline const QString kCopyBank = QStringLiteral("بنكي: ");
inline const QString kCopyBankAccount = QStringLiteral("الحساب البنكي: ");
inline const QString kCopyDue = QStringLiteral("على الحساب: ");
inline const QString kCopyHeader = QStringLiteral("الصنف,الكمية,الوحدة,السعر,الإجمالي");
inline const QString kCopied = QStringLiteral("تم نسخ تفاصيل المستند");
inline const QString kReversalMarker = QStringLiteral("[WEXA_DELETE_REVERSAL]");
inline const QString kDetailsFailed = QStringLiteral("تعذر تحميل تفاصيل الفاتورة: ");
inline const QString kDeleteConfirmTitle = QStringLiteral("تأكيد حذف الفاتورة");
inline const QString kDeleteConfirmPrefix = QStringLiteral("سيتم عكس الفاتورة رقم ");
inline const QString kDeleteConfirmMiddle =
    QStringLiteral(" بالكامل وإخفاؤها من الأرشيف التشغيلي. السبب: ");
inline const QString kDeleteConfirmLabel = QStringLiteral("حذف مع العكس");
inline const QString kDeleted =
    QStringLiteral("تم حذف الفاتورة محاسبيًا وحفظ السبب. رقم قيد العكس/المرجع: ");
inline const QString kReasonTitle = QStringLiteral("حذف الفاتورة مع سبب");
inline const QString kReasonIntroPrefix = QStringLiteral("سيتم حذف الفاتورة رقم ");
inline const QString kReasonIntroSuffix = QStringLiteral(
    " من الأرشيف التشغيلي، لكن النظام سيعكس أثرها بالكامل ويحفظ السبب في سجل التدقيق. لا يمكن "
    "تنفيذ الحذف بدون سبب.");
inline const QString kReasonLabel = QStringLiteral("سبب الحذف *");
inline const QString kReasonHint =
    QStringLiteral("مثال: فاتورة تجريبية / إدخال خاطئ / تكرار فاتورة");
inline const QString kReasonNote = QStringLiteral(
    "الحذف هنا محاسبي آمن: عكس مخزون + دفع/ذمة + قيود، وليس حذفًا أعمى من قاعدة البيانات.");
inline const QString& kBack = ui_text::kBack;
inline const QString kContinueDelete = QStringLiteral("متابعة الحذف");
inline const QString kCancelTitle = QStringLiteral("إلغاء / عكس الفاتورة");
inline const QString kCancelPrefix = QStringLiteral("لن يتم حذف الفاتورة رقم ");
inline const QString kCancelSuffix = QStringLiteral(
    " من السجل. سيتم فتح مرجع العملية حتى يُعكس أثر الكميات والدفع والذمة بطريقة محاسبية قابلة "
    "للتدقيق.");
inline const QString kOpenReversal = QStringLiteral("فتح العكس");
inline const QString kCorrectTitle = QStringLiteral("تصحيح فاتورة مرحّلة");
inline const QString kCorrectPrefix = QStringLiteral(
    "للحفاظ على القيود والمخزون وسجل التدقيق، الفاتورة المرحّلة لا يتم تعديلها فوق الأصل. سيتم فتح "
    "مرجع العملية على الفاتورة رقم ");
inline const QString kCorrectSuffix =
    QStringLiteral("، وبعد عكسها تنتقل لعملية جديدة لإصدار النسخة المصححة.");
inline const QString& kCancel = ui_text::kCancel;
inline const QString kStartCorrection = QStringLiteral("بدء التصحيح");
inline const QString kReturnTitleSales = QStringLiteral("فاتورة مرجع البيع");
inline const QString kReturnTitlePurchases = QStringLiteral("فاتورة مرجع الشراء");
inline const QString kCorrectionTitleSales = QStringLiteral("تصحيح فاتورة بيع");
inline const QString kCorrectionTitlePurchases = QStringLiteral("تصحيح فاتورة شراء");
inline const QString kPickOriginal = QStringLiteral("اختيار فاتورة أصلية");
inline const QString kFillAll = QStringLiteral("تعبئة كامل");
inline const QString kCorrectionBand = QStringLiteral(
    "وضع تصحيح محاسبي: الأصل يبقى محفوظًا. اعكس الكميات/الأثر المطلوب أولًا، وبعد حفظ المرجع سيتم "
    "فتح عملية جديدة لإصدار النسخة المصححة.");
inline const QString kCancelBand = QStringLiteral(
    "إلغاء / عكس محاسبي: لا يتم حذف الأصل من السجل. حدّد كامل أو جزء الكميات ثم احفظ المرجع لعكس "
    "أثر العملية بصورة قابلة للتدقيق.");
inline const QString kInvoiceHintSales = QStringLiteral("اختر فاتورة بيع أصلية…");
inline const QString kInvoiceHintPurchases = QStringLiteral("اختر فاتورة شراء أصلية…");
inline const QString kAvailable = QStringLiteral("المتاح للمرجع");
inline const QString kReturnTotal = QStringLiteral("إجمالي المرجع");
inline const QString kColumnId = QStringLiteral("ID");
inline const QString& kColumnItem = ui_text::kColumnItem;
inline const QString& kColumnUnit = ui_text::kUnit;
inline const QString kColumnSold = QStringLiteral("مباع");
inline const QString kColumnBought = QStringLiteral("مشتراة");
inline const QString kColumnPrevious = QStringLiteral("مرتجع سابق");
inline const QString kColumnRemaining = QStringLiteral("المتاح");
inline const QString kColumnQty = QStringLiteral("كمية المرجع");
// The detail lines' quantity: what the document sold or bought.
inline const QString& kLinesColumnQty = ui_text::kQuantity;
inline const QString& kColumnPrice = ui_text::kColumnPrice;
inline const QString& kColumnTotal = ui_text::kHeadTotal;
inline const QString kRefundCash = QStringLiteral("إرجاع نقدي");
inline const QString kRefundBank = QStringLiteral("إرجاع بنكي");
inline const QString kReduceCustomer = QStringLiteral("تخفيض ذمة الزبون");
inline const QString kReceiveCash = QStringLiteral("استلام نقدي");
inline const QString kReceiveBank = QStringLiteral("استلام بنكي");
inline const QString kReduceSupplier = QStringLiteral("تخفيض ذمة المورد");
inline const QString kSettlementNote = QStringLiteral(
    "التوزيع المالي تلقائي من الفاتورة الأصلية. لا يمكن أن تكون قيمة المرجع أكبر أو أصغر من قيمة "
    "الكمية المرتجعة.");
inline const QString& kNotes = ui_text::kNotes;
inline const QString kSaveReturn = QStringLiteral("حفظ المرجع");
inline const QString& kSaving = ui_text::kSaving;
inline const QString kPickerTitleSales = QStringLiteral("اختيار فاتورة بيع أصلية");
inline const QString kPickerTitlePurchases = QStringLiteral("اختيار فاتورة شراء أصلية");
inline const QString kPickerHint = QStringLiteral("بحث برقم الفاتورة أو الاسم");
inline const QString& kColumnNumber = ui_text::kColumnNumber;
inline const QString& kColumnParty = ui_text::kColumnParty;
inline const QString kPickerFailedLog = QStringLiteral("Invoice picker load failed: ");
inline const QString& kNoPermissionSales = ui_text::kNoReturnPermission;
inline const QString& kNoPermissionPurchases = ui_text::kModuleNoReturn;
inline const QString kPickInvoiceFirst = QStringLiteral("اختر الفاتورة الأصلية أولاً");
inline const QString& kNoReturnLines = shared_text::kNoSalesReturnItems;
inline const QString kSaveConfirmTitle = QStringLiteral("تأكيد حفظ المرجع");
inline const QString kSaveConfirmSales =
    QStringLiteral("هل تريد حفظ مرتجع البيع وتطبيق أثره على المخزون والحسابات؟");
inline const QString kSaveConfirmPurchases =
    QStringLiteral("هل تريد حفظ مرتجع الشراء وتطبيق أثره على المخزون والحسابات؟");
inline const QString kSavedPrefix = QStringLiteral("تم حفظ فاتورة المرجع رقم ");
inline const QString kLabelSeparator = QStringLiteral(" - ");

}  // namespace wexa::archive_text
