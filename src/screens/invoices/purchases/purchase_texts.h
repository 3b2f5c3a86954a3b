#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

// The purchase screen's own texts, byte for byte.

#include <QString>

namespace wexa::purchase_text {

inline const QString& kNoCreatePermission = ui_text::kNoPurchaseCreate;
inline const QString kChooseSupplierFirst = QStringLiteral("اختر مورد أولاً (F4)");
inline const QString kNoLines = QStringLiteral("لا يوجد أدوية / منتجات");
inline const QString& kChooseBankAccount = shared_text::kChoosePayingBank;
inline const QString kOverpaid =
    QStringLiteral("إجمالي المدفوع نقدي + بنك لا يمكن أن يتجاوز صافي فاتورة الشراء.");
inline const QString kDocumentLabel = QStringLiteral("فاتورة الشراء");
inline const QString kSavedPrefix = QStringLiteral("تم حفظ فاتورة الشراء رقم ");
inline const QString& kSavedPrintFailed = ui_text::kSavedPrintFailed;
inline const QString& kSavedPrinted = ui_text::kSavedPrinted;
inline const QString& kSavedDone = ui_text::kSavedDone;
inline const QString kSaveFailed = QStringLiteral("فشل حفظ مشتريات الأدوية: ");
inline const QString kConfirmNewTitle = QStringLiteral("تأكيد إنشاء فاتورة جديدة");
inline const QString kConfirmNewMessage =
    QStringLiteral("سيتم تفريغ مسودة فاتورة الشراء الحالية غير المحفوظة. هل تريد المتابعة؟");
inline const QString kConfirmNewLabel = QStringLiteral("فاتورة جديدة");
inline const QString& kSupplierPickerTitle = ui_text::kSupplierPickerTitle;
inline const QString& kColumnName = ui_text::kColumnName;
inline const QString& kColumnPhone = ui_text::kColumnPhone;
inline const QString& kColumnBalance = ui_text::kColumnBalance;
inline const QString& kSupplierPickerHint = ui_text::kSupplierPickerHint;
inline const QString& kSaving = ui_text::kSaving;
inline const QString kBarcodeSharedPrefix = QStringLiteral("الباركود ");
inline const QString kBarcodeSharedSuffix =
    QStringLiteral(" مرتبط بأكثر من صنف. راجع بطاقات الأصناف.");
inline const QString kCurrentLine = QStringLiteral("السطر الحالي");
inline const QString kDeleteLineTitle = QStringLiteral("تأكيد حذف السطر");
inline const QString& kDeleteLinePrefix = ui_text::kRemoveMessage;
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
inline const QString& kConfirmAddLabel = ui_text::kAddConfirm;
inline const QString& kDraftTitle = shared_text::kPurchaseInvoiceNumberPrefix;
inline const QString kDraftSupplier = QStringLiteral("المورد: ");
inline const QString& kDraftDate = ui_text::kDraftDate;
inline const QString kDraftHeader = QStringLiteral("الصنف,الكمية,سعر الشراء,الإجمالي");
inline const QString kDash = QStringLiteral("—");
inline const QString kCopied = QStringLiteral("تم نسخ بيانات فاتورة الشراء إلى الحافظة");
inline const QString kTitle = QStringLiteral("مشتريات الأدوية #");
inline const QString& kDateLabel = ui_text::kColDate;
inline const QString& kSupplierLabel = ui_text::kSupplier;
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
inline const QString& kColQty = ui_text::kQuantity;
inline const QString& kColUnit = ui_text::kUnit;
inline const QString kColMfg = QStringLiteral("تاريخ الإنتاج");
inline const QString kColExpiry = QStringLiteral("تاريخ الانتهاء");
inline const QString& kColPurchasePrice = shared_text::kPurchasePrice;
inline const QString& kColSalePrice = shared_text::kSalePrice;
inline const QString& kColTotal = ui_text::kHeadTotal;
inline const QString& kColDelete = ui_text::kDelete;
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
inline const QString& kReferenceLabel = ui_text::kReferenceLabel;
inline const QString& kReferenceHint = ui_text::kReferenceHint;
inline const QString& kNotesLabel = ui_text::kNotesLabel;
inline const QString kNotesHint = QStringLiteral("أي تفاصيل إضافية عن الدفع أو الفاتورة");
inline const QString kDiscountAmount = QStringLiteral("الخصم (مبلغ)");
inline const QString kTaxAmount = QStringLiteral("الضريبة (مبلغ)");
inline const QString kCashPaid = QStringLiteral("المدفوع نقدًا");
inline const QString kBankPaid = QStringLiteral("المدفوع بنك/تحويل");
inline const QString kFillCash = QStringLiteral("دفع كامل نقدًا (F8)");
inline const QString kFillBank = QStringLiteral("دفع كامل بنكيًا");
inline const QString kSumSubtotal = QStringLiteral("قبل الخصم");
inline const QString& kSumDiscount = ui_text::kSumDiscount;
inline const QString& kSumTax = ui_text::kSumTax;
inline const QString& kSumPaid = ui_text::kSumPaid;
inline const QString& kSumRemaining = ui_text::kSumRemaining;
inline const QString& kSumTotal = ui_text::kNet;
inline const QString& kDetailsShow = ui_text::kShowDetails;
inline const QString& kDetailsHide = ui_text::kHideDetails;
inline const QString kNewButton = QStringLiteral("🧾 جديد");
inline const QString& kCopyButton = ui_text::kCopy;
inline const QString& kSaveButton = ui_text::kSaveButton;
inline const QString& kBankAccountLabel = ui_text::kBankAccount;
inline const QString& kBankAccountHint = ui_text::kBankAccountHint;
inline const QString& kCashNotePrefix = ui_text::kCashboxPrefix;
inline const QString& kCashboxFallback = ui_text::kCashboxFallback;
inline const QString& kAddBankAccount = ui_text::kAddBank;
inline const QString kNoLinesCard = QStringLiteral("لا توجد أدوية / منتجات في الفاتورة");
inline const QString kPhoneSearchLabel = QStringLiteral("بحث / باركود دواء");
inline const QString kPhoneSearchHint = QStringLiteral("اكتب الاسم أو الباركود");
inline const QString kPhoneItemHint = QStringLiteral("اختر دواء…");
inline const QString& kPurchaseUnitLabel = shared_text::kPurchaseUnit;
inline const QString& kPhoneDiscount = ui_text::kSumDiscount;
inline const QString& kPhoneTax = ui_text::kSumTax;
inline const QString& kPhoneCash = ui_text::kCash;
inline const QString& kPhoneBank = ui_text::kBankTransfer;
inline const QString& kPhoneFillCash = ui_text::kFillCash;
inline const QString kPhoneFillBank = QStringLiteral("بنكي كامل");
inline const QString kPhoneSubtotal = QStringLiteral("قبل الخصم: ");
inline const QString& kPhoneDiscountPrefix = ui_text::kDiscount;
inline const QString& kPhonePaidPrefix = ui_text::kPaid;
inline const QString& kPhoneDetailsShow = ui_text::kShowPayment;
inline const QString& kPhoneDetailsHide = ui_text::kHidePayment;
inline const QString& kPhoneNew = ui_text::kNew;
inline const QString& kPhoneCopy = ui_text::kCopyShort;
inline const QString kPhoneSave = QStringLiteral("💾 حفظ فاتورة الشراء");
inline const QString& kPieceUnit = ui_text::kBaseUnitName;
inline const QString& kModuleTitle = ui_text::kModuleTitle;
inline const QString kModuleNoCreate = QStringLiteral("لا توجد صلاحية لإنشاء فواتير شراء");
inline const QString& kModuleNoReturn = ui_text::kModuleNoReturn;
inline const QString& kItemSearchTitle = ui_text::kItemSearchTitle;
inline const QString& kAddNewItem = ui_text::kAddNewItem;
inline const QString kAmName = QStringLiteral("اسم الدواء / المنتج");
inline const QString kAmNameHint = QStringLiteral("ابدأ بالكتابة وسيبحث الذكاء المحلي تلقائيًا");
inline const QString kAmBarcode = QStringLiteral("الباركود / GTIN");
inline const QString kAmBarcodeHint = QStringLiteral("أدخل رقم الباركود");
inline const QString kAmClearBarcode = QStringLiteral("مسح الرقم");
inline const QString& kAmIngredient = ui_text::kAmIngredient;
inline const QString kAmIngredientHint = QStringLiteral("اقتراح محلي قابل للتعديل");
inline const QString& kAmStrength = ui_text::kAmStrength;
inline const QString& kAmForm = ui_text::kAmForm;
inline const QString kAmFormHint = QStringLiteral("أقراص / شراب / كريم");
inline const QString& kAmMaker = ui_text::kAmMaker;
inline const QString kAmPack = QStringLiteral("حجم / وصف العبوة");
inline const QString kAmPackHint = QStringLiteral("20 قرص");
inline const QString kAmUnitsHeading = QStringLiteral("وحدات التعبئة والبيع");
inline const QString kAmBoxName = QStringLiteral("اسم الوحدة الكبيرة");
inline const QString& kBoxUnit = shared_text::kBoxUnit;
inline const QString kAmStripName = QStringLiteral("اسم الوحدة الوسطى");
inline const QString& kStripUnit = shared_text::kStripUnit;
inline const QString kAmBaseName = QStringLiteral("أصغر وحدة");
inline const QString& kBaseUnit = shared_text::kPillUnit;
inline const QString& kAmStripsPerBox = ui_text::kAmStripsPerBox;
inline const QString& kAmUnitsPerStrip = ui_text::kAmUnitsPerStrip;
inline const QString kAmAlert = QStringLiteral("حد التنبيه (بأصغر وحدة)");
inline const QString kAmSellBox = QStringLiteral("بيع علبة");
inline const QString kAmSellStrip = QStringLiteral("بيع شريط");
inline const QString kAmSellBase = QStringLiteral("بيع حبة");
inline const QString& kAmDefaultSale = ui_text::kAmDefaultSale;
inline const QString& kAmDefaultPurchase = ui_text::kAmDefaultPurchase;
inline const QString kAmPurchasePrice = QStringLiteral("سعر شراء الوحدة المختارة");
inline const QString& kAmBoxPrice = ui_text::kAmBoxPrice;
inline const QString& kAmStripPrice = ui_text::kAmStripPrice;
inline const QString& kAmBasePrice = ui_text::kAmBasePrice;
inline const QString kAmBatchHeading = QStringLiteral("بيانات الدفعة في فاتورة الشراء");
inline const QString kAmQuantity = QStringLiteral("الكمية المشتراة");
inline const QString kAmConversionPrefix = QStringLiteral("المخزون سيُحفظ بأصغر وحدة: 1 ");
inline const QString kAiReady = QStringLiteral("الذكاء المحلي جاهز للتعلّم من بطاقات الصيدلية");
inline const QString kAmCategory = QStringLiteral("دواء / منتج صيدلي");
inline const QString& kCancel = ui_text::kCancel;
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
inline const QString& kQeBarcode = shared_text::kBarcode;
inline const QString kQeBarcodeHint = QStringLiteral("امسح أو أدخل باركود العبوة");
inline const QString kQePieces = QStringLiteral("عدد القطع / الوحدات بالعبوة");
inline const QString kQeActive = QStringLiteral("الصنف فعال");
inline const QString kQeNote =
    QStringLiteral("التعديل لا يمسح كمية السطر ولا LOT/BATCH ولا تواريخ الدفعة الحالية.");
inline const QString kQeCarton = QStringLiteral("كرتونة");
inline const QString kQeBottle = QStringLiteral("زجاجة");
inline const QString kQeTube = QStringLiteral("أنبوب");
inline const QString& kQeSave = ui_text::kEditConfirm;
inline const QString kQeNameRequired = QStringLiteral("اسم الصنف مطلوب");

}  // namespace wexa::purchase_text
