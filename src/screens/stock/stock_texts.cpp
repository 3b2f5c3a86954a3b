/*
 * Defines the Arabic wording of the stock screens, above all of the item import from file choice
 * to result. Placeholders such as %1 are filled with QString::arg by the code that shows the text,
 * so their number and order are a contract with that code. Several texts also promise what an
 * import leaves untouched, and have to change if that behaviour does.
 */
#include "screens/stock/stock_texts.h"

#include "support/texts_first.h"

namespace wexa::stock_text {

WEXA_TEXT_FIRST const QString kImportTitle = QStringLiteral("استيراد الأصناف من Excel");
WEXA_TEXT_FIRST const QString kPickPrompt = QStringLiteral("اختر ملف Excel لبدء الفحص.");
// chips() puts the row count into %1, so 12 rows give "الكل 12". Without the placeholder the count
// would be lost, as arg has nowhere to put it.
WEXA_TEXT_FIRST const QString kChipAll = QStringLiteral("الكل %1");
WEXA_TEXT_FIRST const QString kChipNew = QStringLiteral("جديد %1");
WEXA_TEXT_FIRST const QString kChipMatched = QStringLiteral("مرتبط %1");
WEXA_TEXT_FIRST const QString kChipReview = QStringLiteral("مراجعة %1");
WEXA_TEXT_FIRST const QString kChipDuplicate = QStringLiteral("مكرر %1");
WEXA_TEXT_FIRST const QString kChipSkip = QStringLiteral("متجاهل %1");
// Row statuses set by rowLine. The label for a new item is not in this group: it comes from
// ui_text::kNew.
WEXA_TEXT_FIRST const QString kStatusMatched = QStringLiteral("مرتبط بموجود");
WEXA_TEXT_FIRST const QString kStatusReview = QStringLiteral("يحتاج مراجعة");
WEXA_TEXT_FIRST const QString kStatusDuplicate = QStringLiteral("مكرر داخل الملف");
WEXA_TEXT_FIRST const QString kStatusInvalid = QStringLiteral("صف غير صالح");
// Seen on a pending row that is not up for review; a pending row to review shows kReviewButton
// instead.
WEXA_TEXT_FIRST const QString kDecisionPending = QStringLiteral("بانتظار القرار");
WEXA_TEXT_FIRST const QString kDecisionCreate = QStringLiteral("إنشاء");
WEXA_TEXT_FIRST const QString kDecisionLink = QStringLiteral("ربط");
// Serves both as a row's decision and as the skip action's label in reviewActionLabel, so the
// wording must suit both.
WEXA_TEXT_FIRST const QString kDecisionSkip = QStringLiteral("تجاهل");
WEXA_TEXT_FIRST const QString kReviewButton = QStringLiteral("مراجعة");
WEXA_TEXT_FIRST const QString kStoresLoadFailed = QStringLiteral("تعذر تحميل المخازن: %1");
WEXA_TEXT_FIRST const QString kIntroTitle =
    QStringLiteral("استيراد دليل الأصناف — بدون حركة مالية");
// States that quantities and prices in the workbook enter neither stock nor accounting cost.
// kRequestedQuantity and kConfirm say the same in their places, so keep the three in agreement.
WEXA_TEXT_FIRST const QString kIntroText = QStringLiteral(
    "Excel ينشئ أو يربط بطاقات أصناف فقط. الكميات والأسعار في ملف عروض الأسعار لا تدخل كمخزون أو "
    "تكلفة محاسبية.");
WEXA_TEXT_FIRST const QString kPickButton = QStringLiteral("اختيار Excel");
// Names the store for new items only, yet checkCommit asks for one even when no row is to be
// created.
WEXA_TEXT_FIRST const QString kStoreLabel = QStringLiteral("المخزن الافتراضي للأصناف الجديدة:");
// Promises that nothing is written to the items before approval, so an analysis that stored items
// would make it untrue.
WEXA_TEXT_FIRST const QString kEmptyPreview = QStringLiteral(
    "اختر ملف .xlsx. سيقوم النظام أولًا بالفحص والمطابقة ولن يكتب شيئًا في الأصناف قبل الاعتماد.");
WEXA_TEXT_FIRST const QString kSummaryRows = QStringLiteral("الصفوف");
WEXA_TEXT_FIRST const QString kSummaryMatched = QStringLiteral("مرتبط");
WEXA_TEXT_FIRST const QString kSummaryDuplicate = QStringLiteral("مكرر");
WEXA_TEXT_FIRST const QString kSummarySheet = QStringLiteral("ورقة Excel");
WEXA_TEXT_FIRST const QString kCommitButton = QStringLiteral("اعتماد الاستيراد");
// %1 takes the time of the earlier commit; if that is absent, the text ends after the colon.
WEXA_TEXT_FIRST const QString kCommittedBefore = QStringLiteral("الملف سبق اعتماده: %1");
WEXA_TEXT_FIRST const QString kReadyToCommit =
    QStringLiteral("جاهز للاعتماد. حاجز المحاسبة سيتحقق من عدم تغير القيود أو المخزون.");
// Used only while the count is not zero; at zero statusText switches to kReadyToCommit.
WEXA_TEXT_FIRST const QString kLeftToReview = QStringLiteral("المتبقي للمراجعة: %1");
WEXA_TEXT_FIRST const QString kExistingItem = QStringLiteral("الصنف الموجود: %1");
WEXA_TEXT_FIRST const QString kRequestedQuantity =
    QStringLiteral("الكمية المطلوبة في الملف: %1 — للمرجع فقط ولا تُضاف للمخزون.");
// Covers choosing and checking in one text, because beginPick sets it and it stays until the pick
// is cancelled or the analysis is applied.
WEXA_TEXT_FIRST const QString kPicking = QStringLiteral("جاري اختيار الملف وفحص التكرار...");
WEXA_TEXT_FIRST const QString kNoFilePicked = QStringLiteral("لم يتم اختيار ملف.");
WEXA_TEXT_FIRST const QString kFileUnreadable = QStringLiteral("تعذر قراءة الملف المختار.");
// Message line after analysing a file committed earlier. kCommitRepeated is the notice for the
// same state when a commit is attempted.
WEXA_TEXT_FIRST const QString kAlreadyCommittedMessage =
    QStringLiteral("هذا الملف سبق اعتماده ولن يسمح النظام بتكرار الاستيراد.");
WEXA_TEXT_FIRST const QString kAnalysed =
    QStringLiteral("تم الفحص. راجع الصفوف المعلّمة قبل الاعتماد.");
// %1 takes the error text of the analysis, which also goes out alone as a notice, so that text has
// to read well both ways.
WEXA_TEXT_FIRST const QString kAnalysisFailed = QStringLiteral("فشل فحص الملف: %1");
WEXA_TEXT_FIRST const QString kReviewTitle = QStringLiteral("مراجعة مطابقة الصنف");
WEXA_TEXT_FIRST const QString kRow = QStringLiteral("الصف: %1");
WEXA_TEXT_FIRST const QString kSuggested = QStringLiteral("المقترح الموجود: %1");
// Only %1 is a placeholder. The last percent sign has no digit after it, so arg leaves it in
// place: 87 gives "87%".
WEXA_TEXT_FIRST const QString kScore = QStringLiteral("درجة التشابه: %1%");
// Holds because a row to review changes its decision only through applyResolution.
WEXA_TEXT_FIRST const QString kReviewHint =
    QStringLiteral("لن يقوم النظام بدمج الصنف المشابه تلقائيًا. اختر القرار الصحيح.");
WEXA_TEXT_FIRST const QString kCreateStandalone = QStringLiteral("إنشاء كصنف مستقل");
WEXA_TEXT_FIRST const QString kPickExisting = QStringLiteral("اختيار صنف موجود");
WEXA_TEXT_FIRST const QString kLinkSuggested = QStringLiteral("ربط بالمقترح");
WEXA_TEXT_FIRST const QString kSearchExisting = QStringLiteral("بحث بالاسم أو الباركود");
// existingItemLine sets this on a second line under the name, and leaves it out for an item with
// no barcode.
WEXA_TEXT_FIRST const QString kBarcode = QStringLiteral("باركود: %1");
// Speaks of close matches because filterExisting only narrows the list it is given and searches no
// further.
WEXA_TEXT_FIRST const QString kNoExistingResults =
    QStringLiteral("لا توجد نتائج ضمن المطابقات القريبة.");
WEXA_TEXT_FIRST const QString kCommitRepeated =
    QStringLiteral("هذا الملف سبق اعتماده، ولا يمكن تكراره.");
// Answers an empty store list, a failed load and a cleared choice alike, so it suggests both
// creating and choosing a store.
WEXA_TEXT_FIRST const QString kNoStore = QStringLiteral("أنشئ مخزنًا أو اختر مخزنًا قبل الاستيراد.");
WEXA_TEXT_FIRST const QString kUnresolved = QStringLiteral("يوجد %1 صف يحتاج مراجعة.");
WEXA_TEXT_FIRST const QString kConfirmTitle = QStringLiteral("اعتماد استيراد دليل الأصناف");
// %1 is created, %2 linked and %3 skipped, in the order checkCommit passes them. The zeros are
// fixed text. Never put a digit directly after a placeholder: arg would read %1 followed by 0 as
// placeholder ten.
WEXA_TEXT_FIRST const QString kConfirm = QStringLiteral(
    "سيتم إنشاء %1 بطاقة صنف وربط %2 بموجود وتجاهل %3.\n\nالمخزون = 0 والتكلفة = 0 وسعر البيع = 0 "
    "للأصناف الجديدة. لن ينشأ أي قيد محاسبي أو حركة مخزون أو فاتورة شراء من هذا الاستيراد.");
WEXA_TEXT_FIRST const QString kCommitting =
    QStringLiteral("جاري الاعتماد داخل Transaction واحدة...");
WEXA_TEXT_FIRST const QString kSuccessTitle = QStringLiteral("تم الاستيراد بنجاح");
// Takes four numbers from successText: created, linked, skipped, and duplicates held back during
// the commit itself. The last can only be known afterwards, so kConfirm has no counterpart for it.
WEXA_TEXT_FIRST const QString kSuccess = QStringLiteral(
    "تم إنشاء: %1\nتم الربط بموجود: %2\nتم التجاهل: %3\nمنع تكرار إضافي أثناء الاعتماد: %4\n\nتم "
    "اجتياز حاجز المحاسبة: لا قيود ولا فواتير ولا حركات مخزون نتجت عن استيراد بطاقات الأصناف.");
WEXA_TEXT_FIRST const QString kCommitFailed = QStringLiteral("فشل الاعتماد: %1");
// The emoji here and in the tab names are part of the strings. Each takes two UTF-16 units in a
// QString, so size() exceeds the number of visible characters and cutting by index can split one.
WEXA_TEXT_FIRST const QString kStoresTitle = QStringLiteral("📦 المخازن والجرد");
WEXA_TEXT_FIRST const QString kStoresSubtitle = QStringLiteral(
    "الأدوية والمنتجات، المخازن، الحركات والباقات. استيراد Excel ينشئ بطاقات أصناف فقط ولا يغيّر "
    "المخزون أو القيود المحاسبية.");
WEXA_TEXT_FIRST const QString kTabItems = QStringLiteral("🧺 الأدوية والمنتجات");
WEXA_TEXT_FIRST const QString kTabStores = QStringLiteral("🏬 المخازن");
WEXA_TEXT_FIRST const QString kTabMovements = QStringLiteral("📈 الحركات");
WEXA_TEXT_FIRST const QString kTabPackages = QStringLiteral("📦 الباقات");

}  // namespace wexa::stock_text
