#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The pharmacy screen's own texts, byte for byte.
namespace wexa::pharmacy_text {

inline const QString& kPharmacyTitle = ui_text::kPharmacyName;
inline const QString kPharmacySubtitle = QStringLiteral(
    "إدارة صيدلانية متكاملة Local-First — الدُفعات، الصلاحية، FEFO والتنبيهات الدوائية الدوائية "
    "التشغيلية");
inline const QString kTabOverview = QStringLiteral("نظرة المخزون");
inline const QString kTabCards = QStringLiteral("سجل الأدوية");
inline const QString kTabBatches = QStringLiteral("الدُفعات والتواريخ");
inline const QString kTabAlerts = QStringLiteral("التنبيهات الدوائية الدوائية");
inline const QString kTabReport = QStringLiteral("تحليل المخزون");
inline const QString kTileDrugs = QStringLiteral("الأدوية المتتبعة");
inline const QString kTileLiveBatches = QStringLiteral("دفعات بها رصيد");
inline const QString kTileNearExpiry = QStringLiteral("قرب الانتهاء ≤ 90 يوم");
inline const QString kTileExpired = QStringLiteral("دفعات منتهية");
inline const QString kTileValue = QStringLiteral("قيمة الدفعات");
inline const QString kSectionExpiring = QStringLiteral("أقرب تواريخ انتهاء");
inline const QString kBullet = QStringLiteral("• ");
inline const QString kBatchSeparator = QStringLiteral(" — دفعة ");
inline const QString kNoLotNumber = QStringLiteral("بدون رقم");
inline const QString kDash = QStringLiteral(" — ");
inline const QString kSectionShortages = QStringLiteral("نواقص تحتاج متابعة");
inline const QString kAvailable = QStringLiteral(" — المتاح ");
inline const QString kReorderSeparator = QStringLiteral(" / نقطة الطلب ");
inline const QString kNoItems = QStringLiteral("لا توجد عناصر حاليًا");
inline const QString& kRefresh = ui_text::kRefresh;
inline const QString kCardsSearchHint = QStringLiteral("اسم تجاري / علمي / مادة فعالة / باركود");
inline const QString kAddCard = QStringLiteral("بطاقة دواء");
inline const QString& kColItem = ui_text::kColumnItem;
inline const QString kColGeneric = QStringLiteral("الاسم العلمي");
inline const QString& kColStrength = ui_text::kAmStrength;
inline const QString kColForm = QStringLiteral("الشكل");
inline const QString kColPacking = QStringLiteral("التعبئة");
inline const QString& kColStock = ui_text::kColumnBalance;
inline const QString kColRx = QStringLiteral("Rx");
inline const QString kColReorder = QStringLiteral("إعادة الطلب");
inline const QString& kColEdit = ui_text::kColEdit;
inline const QString kTimes = QStringLiteral(" × ");
inline const QString kNoAddPermission = QStringLiteral("لا توجد صلاحية لإضافة بطاقة دواء");
inline const QString kPickerTitle = QStringLiteral("اختيار صنف لبطاقة دواء");
inline const QString kPickerHint = QStringLiteral("اسم الصنف أو الباركود");
inline const QString kNoBarcode = QStringLiteral("بدون باركود");
inline const QString& kNoEditPermission = ui_text::kNoEditRight;
inline const QString kScheduleNone = QStringLiteral("NONE");
inline const QString kUnitBox = QStringLiteral("BOX");
inline const QString& kAddTitle = ui_text::kAddTitle;
inline const QString kCardTitleMiddle = QStringLiteral(" بطاقة: ");
inline const QString& kFieldActiveIngredient = ui_text::kAmIngredient;
inline const QString& kFieldDosageForm = ui_text::kAmForm;
inline const QString& kFieldManufacturer = ui_text::kAmMaker;
inline const QString kFieldAtc = QStringLiteral("ATC / تصنيف");
inline const QString kFieldReorderPoint = QStringLiteral("نقطة إعادة الطلب (أصغر وحدة)");
inline const QString kFieldMinStock = QStringLiteral("الحد الأدنى (أصغر وحدة)");
inline const QString kFieldPackSize = QStringLiteral("وصف العبوة");
inline const QString kFieldSchedule = QStringLiteral("تصنيف الرقابة");
inline const QString kFieldPrescription = QStringLiteral("يتطلب وصفة");
inline const QString kFieldStorageNotes = QStringLiteral("تعليمات التخزين الداخلية");
inline const QString kPackingHeading = QStringLiteral("التعبئة ووحدات البيع");
inline const QString kFieldBoxUnit = QStringLiteral("الوحدة الكبيرة (علبة)");
inline const QString kFieldStripUnit = QStringLiteral("الوحدة الوسطى (شريط)");
inline const QString kFieldBaseUnit = QStringLiteral("أصغر وحدة (حبة)");
inline const QString& kFieldStripsPerBox = ui_text::kAmStripsPerBox;
inline const QString& kFieldUnitsPerStrip = ui_text::kAmUnitsPerStrip;
inline const QString& kFieldBoxPrice = ui_text::kAmBoxPrice;
inline const QString& kFieldStripPrice = ui_text::kAmStripPrice;
inline const QString& kFieldBasePrice = ui_text::kAmBasePrice;
inline const QString kSellPrefix = QStringLiteral("بيع ");
inline const QString& kFieldSaleUnit = ui_text::kAmDefaultSale;
inline const QString& kFieldPurchaseUnit = ui_text::kAmDefaultPurchase;
inline const QString kUnitChoiceBox = QStringLiteral("الوحدة الكبيرة / علبة");
inline const QString kUnitChoiceStrip = QStringLiteral("الوحدة الوسطى / شريط");
inline const QString kUnitChoiceBase = QStringLiteral("أصغر وحدة / حبة");
inline const QString kStockLinePrefix = QStringLiteral("المخزون الأساسي: كل ");
inline const QString kEquals = QStringLiteral(" = ");
inline const QString kStockLineSuffix =
    QStringLiteral(". البيع من أي مستوى سيخصم تلقائيًا من أصغر وحدة.");
inline const QString& kCancel = ui_text::kCancel;
inline const QString& kSave = ui_text::kSave;
inline const QString kConfirmAddTitle = QStringLiteral("تأكيد إضافة بطاقة الدواء");
inline const QString kConfirmAddMessage =
    QStringLiteral("هل تريد إنشاء بطاقة الدواء وحفظ وحدات التعبئة والأسعار؟");
inline const QString& kConfirmAddButton = ui_text::kAddConfirm;
inline const QString kConfirmEditTitle = QStringLiteral("تأكيد تعديل بطاقة الدواء");
inline const QString kConfirmEditMessage =
    QStringLiteral("هل تريد حفظ جميع التعديلات على بطاقة الدواء ووحدات البيع؟");
inline const QString& kConfirmEditButton = ui_text::kEditConfirm;
inline const QString kBatchesSearchHint = QStringLiteral("بحث بالدواء أو رقم الدفعة");
inline const QString& kStatus = ui_text::kColStatus;
inline const QString kColDrug = QStringLiteral("الدواء");
inline const QString kColLot = QStringLiteral("LOT");
inline const QString kColExpiry = QStringLiteral("انتهاء");
inline const QString kColDays = QStringLiteral("أيام");
inline const QString& kColQuantity = ui_text::kQuantity;
inline const QString& kColCost = shared_text::kCost;
inline const QString kNone = QStringLiteral("—");
inline const QString kNoStatusPermission = QStringLiteral("لا توجد صلاحية لتغيير حالة الدفعة");
inline const QString kStatusDialogTitle = QStringLiteral("حالة الدفعة ");
inline const QString kHash = QStringLiteral("#");
inline const QString kReportInitial =
    QStringLiteral("اضغط «حلّل المخزون» للحصول على قراءة تشغيلية محلية.");
inline const QString& kHeadingExpiry = shared_text::kPermission;
inline const QString kLotSeparator = QStringLiteral(" — LOT ");
inline const QString kExpiresPrefix = QStringLiteral("الانتهاء ");
inline const QString kQuantitySeparator = QStringLiteral(" | الكمية ");
inline const QString kExpiredPrefix = QStringLiteral("منتهي ");
inline const QString kDaysSuffix = QStringLiteral(" يوم");
inline const QString kLeftPrefix = QStringLiteral("باقي ");
inline const QString kSellable = QStringLiteral("المتاح الصالح: ");
inline const QString kReorderPointPrefix = QStringLiteral("نقطة الطلب: ");
inline const QString kNoAlerts = QStringLiteral("لا توجد تنبيهات حالية");
inline const QString kReportCardTitle = QStringLiteral("صيدلية د. أوستريل فارم Intelligence");
inline const QString kAnalyze = QStringLiteral("حلّل المخزون");
inline const QString kReportNote = QStringLiteral(
    "محاكي محلي آمن يمهّد للربط مع AI عبر الخادم مستقبلًا. يحلل المخزون والتواريخ والنواقص دون إرسال "
    "بيانات المرضى أو تقديم قرارات علاجية.");
inline const QString kReportTitle =
    QStringLiteral("صيدلية د. أوستريل فارم Intelligence — تحليل تشغيلي محلي");
inline const QString kReportExpiredCount = QStringLiteral("• دفعات منتهية وبها رصيد: ");
inline const QString kReportSoonCount = QStringLiteral("• دفعات تنتهي خلال 30 يومًا: ");
inline const QString kReportLowCount = QStringLiteral("• أصناف عند/تحت نقطة إعادة الطلب: ");
inline const QString kPriority1 = QStringLiteral("أولوية 1 — عزل المنتهي:");
inline const QString kReportItemPrefix = QStringLiteral("- ");
inline const QString kReportLot = QStringLiteral(" | LOT ");
inline const QString kReportSeparator = QStringLiteral(" | ");
inline const QString kReportUnit = QStringLiteral(" وحدة");
inline const QString kPriority2 = QStringLiteral("أولوية 2 — قرب انتهاء:");
inline const QString kReportDaysSeparator = QStringLiteral(" يوم | ");
inline const QString kPriority3 = QStringLiteral("أولوية 3 — مشتريات مقترحة للمراجعة:");
inline const QString kReportAvailable = QStringLiteral(" | متاح ");
inline const QString kReportReorder = QStringLiteral(" | نقطة الطلب ");
inline const QString kReportClosing = QStringLiteral(
    "هذا المحاكي للتحليل التشغيلي للمخزون فقط، وليس أداة تشخيص أو وصف جرعات أو بديلًا "
    "للصيدلي/الطبيب.");

// Failures the tabs report rather than leave a spinner turning.
inline const QString kLoadFailedPrefix = QStringLiteral("تعذر تحميل البيانات: ");
inline const QString kCardSaveFailedPrefix = QStringLiteral("لم تُحفظ بطاقة الدواء: ");
inline const QString kStatusSaveFailedPrefix = QStringLiteral("لم تُحفظ حالة الدفعة: ");

}  // namespace wexa::pharmacy_text
