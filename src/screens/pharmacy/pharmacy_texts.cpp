/*
 * Holds the wording of the pharmacy screen, from tab names and field labels to the pieces of the
 * stock report. Each text is one QString; those with %1 to %4 are patterns that need arg() before
 * they are shown. The include of pharmacy_texts.h matters, because a const at namespace scope is
 * private to its source file unless an earlier declaration says extern.
 */
#include "screens/pharmacy/pharmacy_texts.h"

#include "support/texts_first.h"

namespace wexa::pharmacy_text {

// Adjacent literals are joined with nothing between them, so the space that ends the first piece
// is what parts the words. kReportNote and kReportClosing are split the same way.
WEXA_TEXT_FIRST const QString kPharmacySubtitle = QStringLiteral(
    "إدارة صيدلانية متكاملة Local-First — الدُفعات، الصلاحية، FEFO والتنبيهات الدوائية الدوائية "
    "التشغيلية");
WEXA_TEXT_FIRST const QString kTabOverview = QStringLiteral("نظرة المخزون");
WEXA_TEXT_FIRST const QString kTabCards = QStringLiteral("سجل الأدوية");
WEXA_TEXT_FIRST const QString kTabBatches = QStringLiteral("الدُفعات والتواريخ");
WEXA_TEXT_FIRST const QString kTabAlerts = QStringLiteral("التنبيهات الدوائية الدوائية");
WEXA_TEXT_FIRST const QString kTabReport = QStringLiteral("تحليل المخزون");
WEXA_TEXT_FIRST const QString kTileDrugs = QStringLiteral("الأدوية المتتبعة");
WEXA_TEXT_FIRST const QString kTileLiveBatches = QStringLiteral("دفعات بها رصيد");
// The 90 is part of the wording and not a place for a value, so it has to be edited by hand if the
// counted period changes. The report's kReportSoonCount has its own fixed 30.
WEXA_TEXT_FIRST const QString kTileNearExpiry = QStringLiteral("قرب الانتهاء ≤ 90 يوم");
WEXA_TEXT_FIRST const QString kTileExpired = QStringLiteral("دفعات منتهية");
WEXA_TEXT_FIRST const QString kTileValue = QStringLiteral("قيمة الدفعات");
WEXA_TEXT_FIRST const QString kSectionExpiring = QStringLiteral("أقرب تواريخ انتهاء");
// The places take the name, the available stock and the reorder point, in that order. When arg()
// calls are chained, a name that itself contains %2 would take the stock figure; one arg() call
// with three strings fills the places in a single pass.
WEXA_TEXT_FIRST const QString kShortageLine = QStringLiteral("• %1 — المتاح %2 / نقطة الطلب %3");
WEXA_TEXT_FIRST const QString kExpiringLine = QStringLiteral("• %1 — دفعة %2 — %3 — %4");
WEXA_TEXT_FIRST const QString kNoLotNumber = QStringLiteral("بدون رقم");
WEXA_TEXT_FIRST const QString kSectionShortages = QStringLiteral("نواقص تحتاج متابعة");
WEXA_TEXT_FIRST const QString kNoItems = QStringLiteral("لا توجد عناصر حاليًا");
WEXA_TEXT_FIRST const QString kCardsSearchHint =
    QStringLiteral("اسم تجاري / علمي / مادة فعالة / باركود");
WEXA_TEXT_FIRST const QString kAddCard = QStringLiteral("بطاقة دواء");
WEXA_TEXT_FIRST const QString kColumnGeneric = QStringLiteral("الاسم العلمي");
WEXA_TEXT_FIRST const QString kColumnForm = QStringLiteral("الشكل");
WEXA_TEXT_FIRST const QString kColumnPacking = QStringLiteral("التعبئة");
WEXA_TEXT_FIRST const QString kColumnRx = QStringLiteral("Rx");
WEXA_TEXT_FIRST const QString kColumnReorder = QStringLiteral("إعادة الطلب");
WEXA_TEXT_FIRST const QString kPacking = QStringLiteral("%1 %2 × %3 %4");
WEXA_TEXT_FIRST const QString kNoAddPermission = QStringLiteral("لا توجد صلاحية لإضافة بطاقة دواء");
WEXA_TEXT_FIRST const QString kPickerTitle = QStringLiteral("اختيار صنف لبطاقة دواء");
WEXA_TEXT_FIRST const QString kPickerHint = QStringLiteral("اسم الصنف أو الباركود");
WEXA_TEXT_FIRST const QString kNoBarcode = QStringLiteral("بدون باركود");
WEXA_TEXT_FIRST const QString kScheduleNone = QStringLiteral("NONE");
WEXA_TEXT_FIRST const QString kUnitBox = QStringLiteral("BOX");
WEXA_TEXT_FIRST const QString kCardTitle = QStringLiteral("%1 بطاقة: %2");
WEXA_TEXT_FIRST const QString kFieldAtc = QStringLiteral("ATC / تصنيف");
// The label asks for smallest units, and so does kFieldMinStock. With 10 tablets to a strip and 3
// strips to a box, a point of two boxes is entered as 2 × 3 × 10 = 60.
WEXA_TEXT_FIRST const QString kFieldReorderPoint = QStringLiteral("نقطة إعادة الطلب (أصغر وحدة)");
WEXA_TEXT_FIRST const QString kFieldMinStock = QStringLiteral("الحد الأدنى (أصغر وحدة)");
WEXA_TEXT_FIRST const QString kFieldPackSize = QStringLiteral("وصف العبوة");
WEXA_TEXT_FIRST const QString kFieldSchedule = QStringLiteral("تصنيف الرقابة");
WEXA_TEXT_FIRST const QString kFieldPrescription = QStringLiteral("يتطلب وصفة");
WEXA_TEXT_FIRST const QString kFieldStorageNotes = QStringLiteral("تعليمات التخزين الداخلية");
WEXA_TEXT_FIRST const QString kPackingHeading = QStringLiteral("التعبئة ووحدات البيع");
WEXA_TEXT_FIRST const QString kFieldBoxUnit = QStringLiteral("الوحدة الكبيرة (علبة)");
WEXA_TEXT_FIRST const QString kFieldStripUnit = QStringLiteral("الوحدة الوسطى (شريط)");
WEXA_TEXT_FIRST const QString kFieldBaseUnit = QStringLiteral("أصغر وحدة (حبة)");
WEXA_TEXT_FIRST const QString kSell = QStringLiteral("بيع %1");
WEXA_TEXT_FIRST const QString kUnitChoiceBox = QStringLiteral("الوحدة الكبيرة / علبة");
WEXA_TEXT_FIRST const QString kUnitChoiceStrip = QStringLiteral("الوحدة الوسطى / شريط");
WEXA_TEXT_FIRST const QString kUnitChoiceBase = QStringLiteral("أصغر وحدة / حبة");
// The places take a larger unit, a count and the smallest unit: a box, 30 and a tablet read as
// "every box = 30 tablets".
WEXA_TEXT_FIRST const QString kStockLine =
    QStringLiteral("المخزون الأساسي: كل %1 = %2 %3. البيع من أي مستوى سيخصم تلقائيًا من أصغر وحدة.");
WEXA_TEXT_FIRST const QString kConfirmAddTitle = QStringLiteral("تأكيد إضافة بطاقة الدواء");
WEXA_TEXT_FIRST const QString kConfirmAddMessage =
    QStringLiteral("هل تريد إنشاء بطاقة الدواء وحفظ وحدات التعبئة والأسعار؟");
WEXA_TEXT_FIRST const QString kConfirmEditTitle = QStringLiteral("تأكيد تعديل بطاقة الدواء");
WEXA_TEXT_FIRST const QString kConfirmEditMessage =
    QStringLiteral("هل تريد حفظ جميع التعديلات على بطاقة الدواء ووحدات البيع؟");
WEXA_TEXT_FIRST const QString kBatchesSearchHint = QStringLiteral("بحث بالدواء أو رقم الدفعة");
WEXA_TEXT_FIRST const QString kColumnDrug = QStringLiteral("الدواء");
WEXA_TEXT_FIRST const QString kColumnLot = QStringLiteral("LOT");
WEXA_TEXT_FIRST const QString kColumnExpiry = QStringLiteral("انتهاء");
WEXA_TEXT_FIRST const QString kColumnDays = QStringLiteral("أيام");
WEXA_TEXT_FIRST const QString kNone = QStringLiteral("—");
WEXA_TEXT_FIRST const QString kNoStatusPermission =
    QStringLiteral("لا توجد صلاحية لتغيير حالة الدفعة");
WEXA_TEXT_FIRST const QString kStatusDialogTitle = QStringLiteral("حالة الدفعة %1");
WEXA_TEXT_FIRST const QString kHash = QStringLiteral("#");
// Quotes the button's label word for word, so it has to change together with kAnalyze.
WEXA_TEXT_FIRST const QString kReportInitial =
    QStringLiteral("اضغط «حلّل المخزون» للحصول على قراءة تشغيلية محلية.");
WEXA_TEXT_FIRST const QString kAlertTitle = QStringLiteral("%1 — LOT %2");
WEXA_TEXT_FIRST const QString kAlertSubtitle = QStringLiteral("الانتهاء %1 | الكمية %2");
// The words carry the direction, so the count goes in without a sign: a batch five days past takes
// 5 here, since -5 would print a minus after the word for expired. kLeftDays is the counterpart
// for days still to come.
WEXA_TEXT_FIRST const QString kExpiredDays = QStringLiteral("منتهي %1 يوم");
WEXA_TEXT_FIRST const QString kLeftDays = QStringLiteral("باقي %1 يوم");
WEXA_TEXT_FIRST const QString kSellable = QStringLiteral("المتاح الصالح: %1");
WEXA_TEXT_FIRST const QString kReorderPoint = QStringLiteral("نقطة الطلب: %1");
WEXA_TEXT_FIRST const QString kNoAlerts = QStringLiteral("لا توجد تنبيهات حالية");
WEXA_TEXT_FIRST const QString kReportCardTitle =
    QStringLiteral("صيدلية د. أوستريل فارم Intelligence");
WEXA_TEXT_FIRST const QString kAnalyze = QStringLiteral("حلّل المخزون");
// The note promises local analysis without sending patient data, and kReportTitle says local as
// well; both would have to change if the analysis moved to a server.
WEXA_TEXT_FIRST const QString kReportNote = QStringLiteral(
    "محاكي محلي آمن يمهّد للربط مع AI عبر الخادم مستقبلًا. يحلل المخزون والتواريخ والنواقص دون إرسال "
    "بيانات المرضى أو تقديم قرارات علاجية.");
WEXA_TEXT_FIRST const QString kReportTitle =
    QStringLiteral("صيدلية د. أوستريل فارم Intelligence — تحليل تشغيلي محلي");
WEXA_TEXT_FIRST const QString kReportExpiredCount = QStringLiteral("• دفعات منتهية وبها رصيد: %1");
WEXA_TEXT_FIRST const QString kReportSoonCount = QStringLiteral("• دفعات تنتهي خلال 30 يومًا: %1");
// The wording counts items at the reorder point as well as below it: stock 10 with a point of 10
// belongs in this figure.
WEXA_TEXT_FIRST const QString kReportLowCount =
    QStringLiteral("• أصناف عند/تحت نقطة إعادة الطلب: %1");
WEXA_TEXT_FIRST const QString kPriority1 = QStringLiteral("أولوية 1 — عزل المنتهي:");
// The three report line patterns are not interchangeable: the second place is the available stock
// here, the lot in kReportExpiredLine and the days in kReportSoonLine, while the last is a reorder
// point here and a quantity in the other two.
WEXA_TEXT_FIRST const QString kReportLowLine = QStringLiteral("- %1 | متاح %2 | نقطة الطلب %3");
WEXA_TEXT_FIRST const QString kReportExpiredLine = QStringLiteral("- %1 | LOT %2 | %3 وحدة");
WEXA_TEXT_FIRST const QString kReportSoonLine = QStringLiteral("- %1 | %2 يوم | %3 وحدة");
WEXA_TEXT_FIRST const QString kPriority2 = QStringLiteral("أولوية 2 — قرب انتهاء:");
WEXA_TEXT_FIRST const QString kPriority3 = QStringLiteral("أولوية 3 — مشتريات مقترحة للمراجعة:");
WEXA_TEXT_FIRST const QString kReportClosing = QStringLiteral(
    "هذا المحاكي للتحليل التشغيلي للمخزون فقط، وليس أداة تشخيص أو وصف جرعات أو بديلًا "
    "للصيدلي/الطبيب.");
WEXA_TEXT_FIRST const QString kLoadFailed = QStringLiteral("تعذر تحميل البيانات: %1");
WEXA_TEXT_FIRST const QString kCardSaveFailed = QStringLiteral("لم تُحفظ بطاقة الدواء: %1");
WEXA_TEXT_FIRST const QString kStatusSaveFailed = QStringLiteral("لم تُحفظ حالة الدفعة: %1");

}  // namespace wexa::pharmacy_text
