#pragma once

// The purchase screen's own texts, byte for byte.

#include <QString>

namespace wexa::purchase_text {

inline const QString kNoCreatePermission = QStringLiteral("لا توجد صلاحية لإنشاء فاتورة شراء");
inline const QString kChooseSupplierFirst = QStringLiteral("اختر مورد أولاً (F4)");
inline const QString kNoLines = QStringLiteral("لا يوجد أدوية / منتجات");
inline const QString kChooseBankAccount = QStringLiteral("اختر الحساب البنكي الذي خرجت منه الدفعة");
inline const QString kOverpaid =
    QStringLiteral("إجمالي المدفوع نقدي + بنك لا يمكن أن يتجاوز صافي فاتورة الشراء.");
inline const QString kDocumentLabel = QStringLiteral("فاتورة الشراء");
inline const QString kSavedPrefix = QStringLiteral("تم حفظ فاتورة الشراء رقم ");
inline const QString kSavedPrintFailed = QStringLiteral("، لكن تعذرت الطباعة: ");
inline const QString kSavedPrinted = QStringLiteral(" وفتح نافذة الطباعة");
inline const QString kSavedDone = QStringLiteral(" بنجاح");
inline const QString kSaveFailed = QStringLiteral("فشل حفظ مشتريات الأدوية: ");
inline const QString kConfirmNewTitle = QStringLiteral("تأكيد إنشاء فاتورة جديدة");
inline const QString kConfirmNewMessage =
    QStringLiteral("سيتم تفريغ مسودة فاتورة الشراء الحالية غير المحفوظة. هل تريد المتابعة؟");
inline const QString kConfirmNewLabel = QStringLiteral("فاتورة جديدة");
inline const QString kSupplierPickerTitle = QStringLiteral("اختيار مورد");
inline const QString kColumnName = QStringLiteral("الاسم");
inline const QString kColumnPhone = QStringLiteral("الهاتف");
inline const QString kColumnBalance = QStringLiteral("الرصيد");
inline const QString kSupplierPickerHint = QStringLiteral("بحث بالاسم أو الهاتف…");
inline const QString kSaving = QStringLiteral("جاري الحفظ...");
inline const QString kBarcodeSharedPrefix = QStringLiteral("الباركود ");
inline const QString kBarcodeSharedSuffix =
    QStringLiteral(" مرتبط بأكثر من صنف. راجع بطاقات الأصناف.");
inline const QString kCurrentLine = QStringLiteral("السطر الحالي");
inline const QString kDeleteLineTitle = QStringLiteral("تأكيد حذف السطر");
inline const QString kDeleteLinePrefix = QStringLiteral("هل تريد حذف ");
inline const QString kDeleteLineSuffix = QStringLiteral(" من فاتورة الشراء الحالية؟");
inline const QString kDeleteLineLabel = QStringLiteral("حذف السطر");
inline const QString kChooseItemFirst = QStringLiteral("اختر الصنف أولًا ثم استخدم زر التعديل.");
inline const QString kItemCardMissing = QStringLiteral("تعذر العثور على بطاقة الصنف.");
inline const QString kBarcodeUsedPrefix = QStringLiteral("هذا الباركود مستخدم للصنف ");
inline const QString kItemUpdated =
    QStringLiteral("تم تحديث بطاقة الصنف والباركود داخل فاتورة الشراء.");
inline const QString kConfirmAddTitle = QStringLiteral("تأكيد إضافة الدواء / الصنف");
inline const QString kConfirmAddMessage =
    QStringLiteral("هل تريد إنشاء هذا الصنف وحفظ بطاقة الدواء ووحدات التعبئة؟");
inline const QString kConfirmAddLabel = QStringLiteral("إضافة وحفظ");
inline const QString kDraftTitle = QStringLiteral("فاتورة شراء #");
inline const QString kDraftSupplier = QStringLiteral("المورد: ");
inline const QString kDraftDate = QStringLiteral("التاريخ: ");
inline const QString kDraftHeader = QStringLiteral("الصنف,الكمية,سعر الشراء,الإجمالي");
inline const QString kDraftSubtotal = QStringLiteral("الإجمالي قبل الخصم,");
inline const QString kDraftDiscount = QStringLiteral("الخصم,");
inline const QString kDraftTax = QStringLiteral("الضريبة,");
inline const QString kDraftTotal = QStringLiteral("الإجمالي النهائي,");
inline const QString kDraftCash = QStringLiteral("نقدي,");
inline const QString kDraftBank = QStringLiteral("بنكي,");
inline const QString kDraftBankAccount = QStringLiteral("الحساب البنكي,");
inline const QString kDash = QStringLiteral("—");
inline const QString kDraftRemaining = QStringLiteral("المتبقي,");
inline const QString kCopied = QStringLiteral("تم نسخ بيانات فاتورة الشراء إلى الحافظة");
inline const QString kTitle = QStringLiteral("مشتريات الأدوية #");
inline const QString kDateLabel = QStringLiteral("التاريخ");
inline const QString kSupplierLabel = QStringLiteral("المورد");
inline const QString kSupplierHint = QStringLiteral("اختيار المورد F4");
inline const QString kClearMark = QStringLiteral("✖");
inline const QString kAddMark = QStringLiteral("➕");
inline const QString kBalancePrefix = QStringLiteral("الرصيد: ");
inline const QString kLastInvoicePrefix = QStringLiteral("آخر فاتورة: ");
inline const QString kSupplierHintCompact = QStringLiteral("اختيار المورد");
inline const QString kSearchMark = QStringLiteral("🔎");
inline const QString kQuickSearchHint = QStringLiteral("بحث/باركود دواء سريع… Enter أو F3");
inline const QString kQuickSearchHintCompact = QStringLiteral("بحث/باركود دواء…");
inline const QString kAddLine = QStringLiteral("＋ سطر");
inline const QString kAddLineCompact = QStringLiteral("＋");
inline const QString kColItem = QStringLiteral("الدواء / المنتج");
inline const QString kColQty = QStringLiteral("الكمية");
inline const QString kColUnit = QStringLiteral("الوحدة");
inline const QString kColMfg = QStringLiteral("تاريخ الإنتاج");
inline const QString kColExpiry = QStringLiteral("تاريخ الانتهاء");
inline const QString kColPurchasePrice = QStringLiteral("سعر الشراء");
inline const QString kColSalePrice = QStringLiteral("سعر البيع");
inline const QString kColTotal = QStringLiteral("الإجمالي");
inline const QString kColDelete = QStringLiteral("حذف");
inline const QString kDeleteMark = QStringLiteral("🗑");
inline const QString kItemHint = QStringLiteral("اختر صنف…");
// A line of an item that is not a medicine keeps no batch: its LOT and dates.
inline const QString kLotNotKeptTip = QStringLiteral(
    "هذا الصنف ليس دواءً، فلا تُحفظ له دفعة (LOT) ولا تاريخ إنتاج أو انتهاء. "
    "بطاقة الدواء تجعل الصنف دواءً.");
inline const QString kLotClearedNotice = QStringLiteral(
    "مُسح رقم LOT والتاريخان من السطر: الصنف المختار ليس دواءً فلا تُحفظ له دفعة. "
    "بطاقة الدواء تجعل الصنف دواءً.");
inline const QString kMatchingCard = QStringLiteral("بيانات الدفع والمطابقة");
inline const QString kReferenceLabel = QStringLiteral("مرجع الحركة / التحويل");
inline const QString kReferenceHint = QStringLiteral("اختياري — رقم الحوالة أو رقم العملية إن وجد");
inline const QString kNotesLabel = QStringLiteral("ملاحظات (اختيارية)");
inline const QString kNotesHint = QStringLiteral("أي تفاصيل إضافية عن الدفع أو الفاتورة");
inline const QString kDiscountAmount = QStringLiteral("الخصم (مبلغ)");
inline const QString kTaxAmount = QStringLiteral("الضريبة (مبلغ)");
inline const QString kCashPaid = QStringLiteral("المدفوع نقدًا");
inline const QString kBankPaid = QStringLiteral("المدفوع بنك/تحويل");
inline const QString kFillCash = QStringLiteral("دفع كامل نقدًا (F8)");
inline const QString kFillBank = QStringLiteral("دفع كامل بنكيًا");
inline const QString kSumSubtotal = QStringLiteral("قبل الخصم");
inline const QString kSumDiscount = QStringLiteral("الخصم");
inline const QString kSumTax = QStringLiteral("الضريبة");
inline const QString kSumPaid = QStringLiteral("المدفوع");
inline const QString kSumRemaining = QStringLiteral("المتبقي");
inline const QString kSumTotal = QStringLiteral("الصافي");
inline const QString kDetailsShow = QStringLiteral("تفاصيل الدفع");
inline const QString kDetailsHide = QStringLiteral("إخفاء التفاصيل");
inline const QString kNewButton = QStringLiteral("🧾 جديد");
inline const QString kCopyButton = QStringLiteral("📋 نسخ");
inline const QString kSaveButton = QStringLiteral("💾 حفظ F2");
inline const QString kBankAccountLabel = QStringLiteral("الحساب البنكي");
inline const QString kBankAccountHint = QStringLiteral("اختر الحساب عند الدفع البنكي");
inline const QString kCashNotePrefix = QStringLiteral("النقدي ← ");
inline const QString kCashboxFallback = QStringLiteral("الصندوق النقدي");
inline const QString kAddBankAccount = QStringLiteral("إضافة حساب بنكي");
inline const QString kNoLinesCard = QStringLiteral("لا توجد أدوية / منتجات في الفاتورة");
inline const QString kPhoneSearchLabel = QStringLiteral("بحث / باركود دواء");
inline const QString kPhoneSearchHint = QStringLiteral("اكتب الاسم أو الباركود");
inline const QString kPhoneItemHint = QStringLiteral("اختر دواء…");
inline const QString kPurchaseUnitLabel = QStringLiteral("وحدة الشراء");
inline const QString kPhoneDiscount = QStringLiteral("الخصم");
inline const QString kPhoneTax = QStringLiteral("الضريبة");
inline const QString kPhoneCash = QStringLiteral("نقدي");
inline const QString kPhoneBank = QStringLiteral("بنك / تحويل");
inline const QString kPhoneFillCash = QStringLiteral("نقدي كامل (F8)");
inline const QString kPhoneFillBank = QStringLiteral("بنكي كامل");
inline const QString kPhoneSubtotal = QStringLiteral("قبل الخصم: ");
inline const QString kPhoneDiscountPrefix = QStringLiteral("خصم: ");
inline const QString kPhonePaidPrefix = QStringLiteral("مدفوع: ");
inline const QString kPhoneDetailsShow = QStringLiteral("الدفع");
inline const QString kPhoneDetailsHide = QStringLiteral("إخفاء الدفع");
inline const QString kPhoneNew = QStringLiteral("جديد");
inline const QString kPhoneCopy = QStringLiteral("نسخ");
inline const QString kPhoneSave = QStringLiteral("💾 حفظ فاتورة الشراء");
inline const QString kPieceUnit = QStringLiteral("قطعة");
inline const QString kModuleTitle = QStringLiteral("مشتريات الأدوية");
inline const QString kModuleNoCreate = QStringLiteral("لا توجد صلاحية لإنشاء فواتير شراء");
inline const QString kModuleNoReturn = QStringLiteral("لا توجد صلاحية لإنشاء مرتجع شراء");
inline const QString kItemSearchTitle = QStringLiteral("بحث عن الأصناف");
inline const QString kAddNewItem = QStringLiteral("➕ إضافة دواء أو منتج جديد");
inline const QString kAmName = QStringLiteral("اسم الدواء / المنتج");
inline const QString kAmNameHint = QStringLiteral("ابدأ بالكتابة وسيبحث الذكاء المحلي تلقائيًا");
inline const QString kAmBarcode = QStringLiteral("الباركود / GTIN");
inline const QString kAmBarcodeHint = QStringLiteral("أدخل رقم الباركود");
inline const QString kAmClearBarcode = QStringLiteral("مسح الرقم");
inline const QString kAmIngredient = QStringLiteral("المادة الفعالة");
inline const QString kAmIngredientHint = QStringLiteral("اقتراح محلي قابل للتعديل");
inline const QString kAmStrength = QStringLiteral("التركيز");
inline const QString kAmForm = QStringLiteral("الشكل الدوائي");
inline const QString kAmFormHint = QStringLiteral("أقراص / شراب / كريم");
inline const QString kAmMaker = QStringLiteral("الشركة المصنعة");
inline const QString kAmPack = QStringLiteral("حجم / وصف العبوة");
inline const QString kAmPackHint = QStringLiteral("20 قرص");
inline const QString kAmUnitsHeading = QStringLiteral("وحدات التعبئة والبيع");
inline const QString kAmBoxName = QStringLiteral("اسم الوحدة الكبيرة");
inline const QString kBoxUnit = QStringLiteral("علبة");
inline const QString kAmStripName = QStringLiteral("اسم الوحدة الوسطى");
inline const QString kStripUnit = QStringLiteral("شريط");
inline const QString kAmBaseName = QStringLiteral("أصغر وحدة");
inline const QString kBaseUnit = QStringLiteral("حبة");
inline const QString kAmStripsPerBox = QStringLiteral("عدد الشرائط في العلبة");
inline const QString kAmUnitsPerStrip = QStringLiteral("عدد الحبات في الشريط");
inline const QString kAmAlert = QStringLiteral("حد التنبيه (بأصغر وحدة)");
inline const QString kAmSellBox = QStringLiteral("بيع علبة");
inline const QString kAmSellStrip = QStringLiteral("بيع شريط");
inline const QString kAmSellBase = QStringLiteral("بيع حبة");
inline const QString kAmDefaultSale = QStringLiteral("وحدة البيع الافتراضية");
inline const QString kAmDefaultPurchase = QStringLiteral("وحدة الشراء الافتراضية");
inline const QString kAmPurchasePrice = QStringLiteral("سعر شراء الوحدة المختارة");
inline const QString kAmBoxPrice = QStringLiteral("سعر بيع العلبة");
inline const QString kAmStripPrice = QStringLiteral("سعر بيع الشريط (اختياري)");
inline const QString kAmBasePrice = QStringLiteral("سعر بيع الحبة (اختياري)");
inline const QString kAmBatchHeading = QStringLiteral("بيانات الدفعة في فاتورة الشراء");
inline const QString kAmQuantity = QStringLiteral("الكمية المشتراة");
inline const QString kAmConversionPrefix = QStringLiteral("المخزون سيُحفظ بأصغر وحدة: 1 ");
inline const QString kAiReady = QStringLiteral("الذكاء المحلي جاهز للتعلّم من بطاقات الصيدلية");
inline const QString kAmCategory = QStringLiteral("دواء / منتج صيدلي");
inline const QString kCancel = QStringLiteral("إلغاء");
inline const QString kAmSubmit = QStringLiteral("حفظ البطاقة وإضافتها للفاتورة");
inline const QString kAmNameRequired = QStringLiteral("اسم الدواء / المنتج مطلوب");
inline const QString kAiTypeMore = QStringLiteral("اكتب اسم الدواء ليبدأ الاقتراح المحلي");
inline const QString kAiManualKept =
    QStringLiteral("المادة الفعالة معدّلة يدويًا — لن يغيّرها الذكاء المحلي");
inline const QString kAiSearching = QStringLiteral("يبحث محليًا في المعرفة المتعلّمة…");
inline const QString kAiNothing =
    QStringLiteral("لا توجد معرفة محلية كافية بعد — أدخل المادة الفعالة وسيحفظها النظام ويتعلمها");
inline const QString kAiSuggestedPrefix = QStringLiteral("اقتراح محلي من ");
inline const QString kAiConfidence = QStringLiteral(" — ثقة ");
inline const QString kAiFailed =
    QStringLiteral("تعذر الاقتراح المحلي الآن؛ يمكنك إدخال المادة الفعالة يدويًا");
inline const QString kAiManualEdit =
    QStringLiteral("تعديل يدوي — سيعتمده الذكاء المحلي ويتعلمه عند حفظ البطاقة");
inline const QString kAiAgain = QStringLiteral("اقتراح محلي");
inline const QString kAiRestarting = QStringLiteral("إعادة تشغيل الاقتراح المحلي…");
inline const QString kQeTitle = QStringLiteral("تعديل الصنف من فاتورة الشراء #");
inline const QString kQeBarcode = QStringLiteral("الباركود");
inline const QString kQeBarcodeHint = QStringLiteral("امسح أو أدخل باركود العبوة");
inline const QString kQePieces = QStringLiteral("عدد القطع / الوحدات بالعبوة");
inline const QString kQeActive = QStringLiteral("الصنف فعال");
inline const QString kQeNote =
    QStringLiteral("التعديل لا يمسح كمية السطر ولا LOT/BATCH ولا تواريخ الدفعة الحالية.");
inline const QString kQeCarton = QStringLiteral("كرتونة");
inline const QString kQeBottle = QStringLiteral("زجاجة");
inline const QString kQeTube = QStringLiteral("أنبوب");
inline const QString kQeSave = QStringLiteral("حفظ التعديل");
inline const QString kQeNameRequired = QStringLiteral("اسم الصنف مطلوب");

}  // namespace wexa::purchase_text
