#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The texts of the item import and the stores and stock screens, as the
// system shows them.
namespace wexa::stock_text {

inline const QString kImportTitle = QStringLiteral("استيراد الأصناف من Excel");
inline const QString kPickPrompt = QStringLiteral("اختر ملف Excel لبدء الفحص.");
inline const QString kChipAll = QStringLiteral("الكل ");
inline const QString kChipNew = QStringLiteral("جديد ");
inline const QString kChipMatched = QStringLiteral("مرتبط ");
inline const QString kChipReview = QStringLiteral("مراجعة ");
inline const QString kChipDuplicate = QStringLiteral("مكرر ");
inline const QString kChipSkip = QStringLiteral("متجاهل ");
inline const QString& kStatusNew = ui_text::kNew;
inline const QString kStatusMatched = QStringLiteral("مرتبط بموجود");
inline const QString kStatusReview = QStringLiteral("يحتاج مراجعة");
inline const QString kStatusDuplicate = QStringLiteral("مكرر داخل الملف");
inline const QString kStatusInvalid = QStringLiteral("صف غير صالح");
inline const QString kDecisionPending = QStringLiteral("بانتظار القرار");
inline const QString kDecisionCreate = QStringLiteral("إنشاء");
inline const QString kDecisionLink = QStringLiteral("ربط");
inline const QString kDecisionSkip = QStringLiteral("تجاهل");
inline const QString kReviewButton = QStringLiteral("مراجعة");
inline const QString kStoresLoadFailed = QStringLiteral("تعذر تحميل المخازن: ");
inline const QString kIntroTitle = QStringLiteral("استيراد دليل الأصناف — بدون حركة مالية");
inline const QString kIntroText = QStringLiteral(
    "Excel ينشئ أو يربط بطاقات أصناف فقط. الكميات والأسعار في ملف عروض الأسعار لا تدخل كمخزون أو "
    "تكلفة محاسبية.");
inline const QString kPickButton = QStringLiteral("اختيار Excel");
inline const QString kStoreLabel = QStringLiteral("المخزن الافتراضي للأصناف الجديدة:");
inline const QString kEmptyPreview = QStringLiteral(
    "اختر ملف .xlsx. سيقوم النظام أولًا بالفحص والمطابقة ولن يكتب شيئًا في الأصناف قبل الاعتماد.");
inline const QString kSummaryRows = QStringLiteral("الصفوف");
inline const QString kSummaryMatched = QStringLiteral("مرتبط");
inline const QString kSummaryDuplicate = QStringLiteral("مكرر");
inline const QString kSummarySheet = QStringLiteral("ورقة Excel");
inline const QString kCommitButton = QStringLiteral("اعتماد الاستيراد");
inline const QString kCommittedBefore = QStringLiteral("الملف سبق اعتماده: ");
inline const QString kReadyToCommit =
    QStringLiteral("جاهز للاعتماد. حاجز المحاسبة سيتحقق من عدم تغير القيود أو المخزون.");
inline const QString kLeftToReview = QStringLiteral("المتبقي للمراجعة: ");
inline const QString kExistingItem = QStringLiteral("الصنف الموجود: ");
inline const QString kRequestedQuantity = QStringLiteral("الكمية المطلوبة في الملف: ");
inline const QString kRequestedQuantitySuffix = QStringLiteral(" — للمرجع فقط ولا تُضاف للمخزون.");
inline const QString kPicking = QStringLiteral("جاري اختيار الملف وفحص التكرار...");
inline const QString kNoFilePicked = QStringLiteral("لم يتم اختيار ملف.");
inline const QString kFileUnreadable = QStringLiteral("تعذر قراءة الملف المختار.");
inline const QString kAlreadyCommittedMessage =
    QStringLiteral("هذا الملف سبق اعتماده ولن يسمح النظام بتكرار الاستيراد.");
inline const QString kAnalysed = QStringLiteral("تم الفحص. راجع الصفوف المعلّمة قبل الاعتماد.");
inline const QString kAnalysisFailed = QStringLiteral("فشل فحص الملف: ");
inline const QString kReviewTitle = QStringLiteral("مراجعة مطابقة الصنف");
inline const QString kRowPrefix = QStringLiteral("الصف: ");
inline const QString kSuggestedPrefix = QStringLiteral("المقترح الموجود: ");
inline const QString kScorePrefix = QStringLiteral("درجة التشابه: ");
inline const QString kReviewHint =
    QStringLiteral("لن يقوم النظام بدمج الصنف المشابه تلقائيًا. اختر القرار الصحيح.");
inline const QString kCreateStandalone = QStringLiteral("إنشاء كصنف مستقل");
inline const QString kPickExisting = QStringLiteral("اختيار صنف موجود");
inline const QString kLinkSuggested = QStringLiteral("ربط بالمقترح");
inline const QString kSearchExisting = QStringLiteral("بحث بالاسم أو الباركود");
inline const QString kBarcodePrefix = QStringLiteral("باركود: ");
inline const QString kNoExistingResults = QStringLiteral("لا توجد نتائج ضمن المطابقات القريبة.");
inline const QString kCommitRepeated = QStringLiteral("هذا الملف سبق اعتماده، ولا يمكن تكراره.");
inline const QString kNoStore = QStringLiteral("أنشئ مخزنًا أو اختر مخزنًا قبل الاستيراد.");
inline const QString& kUnresolvedPrefix = ui_text::kCloseRefusedStart;
inline const QString kUnresolvedSuffix = QStringLiteral(" صف يحتاج مراجعة.");
inline const QString kConfirmTitle = QStringLiteral("اعتماد استيراد دليل الأصناف");
inline const QString kConfirmCreate = QStringLiteral("سيتم إنشاء ");
inline const QString kConfirmLink = QStringLiteral(" بطاقة صنف وربط ");
inline const QString kConfirmSkip = QStringLiteral(" بموجود وتجاهل ");
inline const QString kConfirmNote = QStringLiteral(
    "المخزون = 0 والتكلفة = 0 وسعر البيع = 0 للأصناف الجديدة. لن ينشأ أي قيد محاسبي أو حركة مخزون "
    "أو فاتورة شراء من هذا الاستيراد.");
inline const QString kCommitting = QStringLiteral("جاري الاعتماد داخل Transaction واحدة...");
inline const QString kSuccessTitle = QStringLiteral("تم الاستيراد بنجاح");
inline const QString kSuccessCreated = QStringLiteral("تم إنشاء: ");
inline const QString kSuccessLinked = QStringLiteral("تم الربط بموجود: ");
inline const QString kSuccessSkipped = QStringLiteral("تم التجاهل: ");
inline const QString kSuccessDedup = QStringLiteral("منع تكرار إضافي أثناء الاعتماد: ");
inline const QString kSuccessNote = QStringLiteral(
    "تم اجتياز حاجز المحاسبة: لا قيود ولا فواتير ولا حركات مخزون نتجت عن استيراد بطاقات الأصناف.");
inline const QString& kSuccessClose = ui_text::kResetDoneClose;
inline const QString kCommitFailed = QStringLiteral("فشل الاعتماد: ");
inline const QString kStoresTitle = QStringLiteral("📦 المخازن والجرد");
inline const QString kStoresSubtitle = QStringLiteral(
    "الأدوية والمنتجات، المخازن، الحركات والباقات. استيراد Excel ينشئ بطاقات أصناف فقط ولا يغيّر "
    "المخزون أو القيود المحاسبية.");
inline const QString kTabItems = QStringLiteral("🧺 الأدوية والمنتجات");
inline const QString kTabStores = QStringLiteral("🏬 المخازن");
inline const QString kTabMovements = QStringLiteral("📈 الحركات");
inline const QString kTabPackages = QStringLiteral("📦 الباقات");
inline const QString& kItemsTableTitle = ui_text::kItems;
inline const QString& kStoresTableTitle = shared_text::kStores;
inline const QString& kMovementsTableTitle = shared_text::kInventoryMovements;
inline const QString& kPackagesTableTitle = shared_text::kPackages;
// The summary card of new rows reads as the status label of such a row.
inline const QString kSummaryNew = kStatusNew;
inline const QString kSummaryReview = kReviewButton;

}  // namespace wexa::stock_text
