/*
 * Holds the Arabic wording of the purchase screen, from its notices, questions and column heads to
 * the medicine card, the item editor and the local suggestion's status. Some texts are complete,
 * some are openings that end in a space or a number sign for a value to follow, and some carry
 * numbered markers such as %1 for QString::arg. A change of wording has to keep those endings and
 * markers. Several labels have a shorter twin for narrow layouts.
 */
#include "screens/invoices/purchases/purchase_texts.h"

#include "support/texts_first.h"

namespace wexa::purchase_text {

// Names F4, which the key table binds to picking a supplier; the text and the binding have to
// change together.
WEXA_TEXT_FIRST const QString kChooseSupplierFirst = QStringLiteral("اختر مورد أولاً (F4)");
WEXA_TEXT_FIRST const QString kNoLines = QStringLiteral("لا يوجد أدوية / منتجات");
// Cash and bank are counted together against the net total: 60 in cash and 50 by bank exceed a net
// of 100, though neither does alone.
WEXA_TEXT_FIRST const QString kOverpaid =
    QStringLiteral("إجمالي المدفوع نقدي + بنك لا يمكن أن يتجاوز صافي فاتورة الشراء.");
WEXA_TEXT_FIRST const QString kDocumentLabel = QStringLiteral("فاتورة الشراء");
// The closing space keeps the invoice number from running into the word before it.
WEXA_TEXT_FIRST const QString kSavedPrefix = QStringLiteral("تم حفظ فاتورة الشراء رقم ");
// Ends in a colon and a space, ready for the reason to follow.
WEXA_TEXT_FIRST const QString kSaveFailed = QStringLiteral("فشل حفظ مشتريات الأدوية: ");
WEXA_TEXT_FIRST const QString kConfirmNewTitle = QStringLiteral("تأكيد إنشاء فاتورة جديدة");
WEXA_TEXT_FIRST const QString kConfirmNewMessage =
    QStringLiteral("سيتم تفريغ مسودة فاتورة الشراء الحالية غير المحفوظة. هل تريد المتابعة؟");
WEXA_TEXT_FIRST const QString kConfirmNewLabel = QStringLiteral("فاتورة جديدة");
// Here %1 is the barcode, while in kBarcodeUsed it is the item that already has the barcode.
WEXA_TEXT_FIRST const QString kBarcodeShared =
    QStringLiteral("الباركود %1 مرتبط بأكثر من صنف. راجع بطاقات الأصناف.");
// A noun phrase that also reads correctly in place of %1 in kDeleteLineMessage.
WEXA_TEXT_FIRST const QString kCurrentLine = QStringLiteral("السطر الحالي");
WEXA_TEXT_FIRST const QString kDeleteLineTitle = QStringLiteral("تأكيد حذف السطر");
WEXA_TEXT_FIRST const QString kDeleteLineMessage =
    QStringLiteral("هل تريد حذف %1 من فاتورة الشراء الحالية؟");
WEXA_TEXT_FIRST const QString kDeleteLineLabel = QStringLiteral("حذف السطر");
WEXA_TEXT_FIRST const QString kChooseItemFirst =
    QStringLiteral("اختر الصنف أولًا ثم استخدم زر التعديل.");
WEXA_TEXT_FIRST const QString kItemCardMissing = QStringLiteral("تعذر العثور على بطاقة الصنف.");
WEXA_TEXT_FIRST const QString kBarcodeUsed = QStringLiteral("هذا الباركود مستخدم للصنف %1.");
WEXA_TEXT_FIRST const QString kItemUpdated =
    QStringLiteral("تم تحديث بطاقة الصنف والباركود داخل فاتورة الشراء.");
WEXA_TEXT_FIRST const QString kConfirmAddTitle = QStringLiteral("تأكيد إضافة الدواء / الصنف");
WEXA_TEXT_FIRST const QString kConfirmAddMessage =
    QStringLiteral("هل تريد إنشاء هذا الصنف وحفظ بطاقة الدواء ووحدات التعبئة؟");
WEXA_TEXT_FIRST const QString kDraftSupplier = QStringLiteral("المورد: %1");
// Four column names joined by commas without spaces: item, quantity, purchase price, total. Rows
// written under it have to keep that order.
WEXA_TEXT_FIRST const QString kDraftHeader = QStringLiteral("الصنف,الكمية,سعر الشراء,الإجمالي");
WEXA_TEXT_FIRST const QString kDash = QStringLiteral("—");
WEXA_TEXT_FIRST const QString kCopied = QStringLiteral("تم نسخ بيانات فاتورة الشراء إلى الحافظة");
// The number follows the sign directly, so there is no closing space.
WEXA_TEXT_FIRST const QString kTitle = QStringLiteral("مشتريات الأدوية #");
// The compact twin below leaves out the key name.
WEXA_TEXT_FIRST const QString kSupplierHint = QStringLiteral("اختيار المورد F4");
WEXA_TEXT_FIRST const QString kClearMark = QStringLiteral("✖");
WEXA_TEXT_FIRST const QString kAddMark = QStringLiteral("➕");
WEXA_TEXT_FIRST const QString kBalance = QStringLiteral("الرصيد: %1");
WEXA_TEXT_FIRST const QString kLastInvoice = QStringLiteral("آخر فاتورة: %1");
WEXA_TEXT_FIRST const QString kSupplierHintCompact = QStringLiteral("اختيار المورد");
WEXA_TEXT_FIRST const QString kSearchMark = QStringLiteral("🔎");
// Mentions F3 only, although Escape, Ctrl+F and Ctrl+L lead to the same search action in the key
// table.
WEXA_TEXT_FIRST const QString kQuickSearchHint =
    QStringLiteral("بحث/باركود دواء سريع… Enter أو F3");
WEXA_TEXT_FIRST const QString kQuickSearchHintCompact = QStringLiteral("بحث/باركود دواء…");
// The plus is the full-width character, not the ASCII one, so a comparison with a typed + fails.
WEXA_TEXT_FIRST const QString kAddLine = QStringLiteral("＋ سطر");
WEXA_TEXT_FIRST const QString kAddLineCompact = QStringLiteral("＋");
WEXA_TEXT_FIRST const QString kColumnItem = QStringLiteral("الدواء / المنتج");
WEXA_TEXT_FIRST const QString kColumnMfg = QStringLiteral("تاريخ الإنتاج");
WEXA_TEXT_FIRST const QString kColumnExpiry = QStringLiteral("تاريخ الانتهاء");
WEXA_TEXT_FIRST const QString kDeleteMark = QStringLiteral("🗑");
WEXA_TEXT_FIRST const QString kItemHint = QStringLiteral("اختر صنف…");
// Puts into words the rule of PurchaseLine::keepsLot for a line whose item is not tracked. The
// adjacent literals join into one string, so the space that ends the first one is needed.
WEXA_TEXT_FIRST const QString kLotNotKeptTip = QStringLiteral(
    "هذا الصنف ليس دواءً، فلا تُحفظ له دفعة (LOT) ولا تاريخ إنتاج أو انتهاء. "
    "بطاقة الدواء تجعل الصنف دواءً.");
// Speaks of the LOT and both dates, the same three texts that PurchaseLine::hasLotText looks at.
WEXA_TEXT_FIRST const QString kLotClearedNotice = QStringLiteral(
    "مُسح رقم LOT والتاريخان من السطر: الصنف المختار ليس دواءً فلا تُحفظ له دفعة. "
    "بطاقة الدواء تجعل الصنف دواءً.");
WEXA_TEXT_FIRST const QString kMatchingCard = QStringLiteral("بيانات الدفع والمطابقة");
WEXA_TEXT_FIRST const QString kNotesHint = QStringLiteral("أي تفاصيل إضافية عن الدفع أو الفاتورة");
// The bracketed word says that a sum of money is expected, not a percentage; the tax label does
// the same.
WEXA_TEXT_FIRST const QString kDiscountAmount = QStringLiteral("الخصم (مبلغ)");
WEXA_TEXT_FIRST const QString kTaxAmount = QStringLiteral("الضريبة (مبلغ)");
WEXA_TEXT_FIRST const QString kCashPaid = QStringLiteral("المدفوع نقدًا");
WEXA_TEXT_FIRST const QString kBankPaid = QStringLiteral("المدفوع بنك/تحويل");
// F8 is bound to FillCash in the key table. The bank button below names no key because the table
// has none for it.
WEXA_TEXT_FIRST const QString kFillCash = QStringLiteral("دفع كامل نقدًا (F8)");
WEXA_TEXT_FIRST const QString kFillBank = QStringLiteral("دفع كامل بنكيًا");
WEXA_TEXT_FIRST const QString kSumSubtotal = QStringLiteral("قبل الخصم");
WEXA_TEXT_FIRST const QString kNewButton = QStringLiteral("🧾 جديد");
WEXA_TEXT_FIRST const QString kNoLinesCard = QStringLiteral("لا توجد أدوية / منتجات في الفاتورة");
WEXA_TEXT_FIRST const QString kPhoneSearchLabel = QStringLiteral("بحث / باركود دواء");
WEXA_TEXT_FIRST const QString kPhoneSearchHint = QStringLiteral("اكتب الاسم أو الباركود");
WEXA_TEXT_FIRST const QString kPhoneItemHint = QStringLiteral("اختر دواء…");
WEXA_TEXT_FIRST const QString kPhoneFillBank = QStringLiteral("بنكي كامل");
// The wording of kSumSubtotal with a colon and a space, so that the amount can follow in the same
// text.
WEXA_TEXT_FIRST const QString kPhoneSubtotal = QStringLiteral("قبل الخصم: ");
WEXA_TEXT_FIRST const QString kPhoneSave = QStringLiteral("💾 حفظ فاتورة الشراء");
WEXA_TEXT_FIRST const QString kModuleNoCreate = QStringLiteral("لا توجد صلاحية لإنشاء فواتير شراء");
WEXA_TEXT_FIRST const QString kAmName = QStringLiteral("اسم الدواء / المنتج");
WEXA_TEXT_FIRST const QString kAmNameHint =
    QStringLiteral("ابدأ بالكتابة وسيبحث الذكاء المحلي تلقائيًا");
WEXA_TEXT_FIRST const QString kAmBarcode = QStringLiteral("الباركود / GTIN");
WEXA_TEXT_FIRST const QString kAmBarcodeHint = QStringLiteral("أدخل رقم الباركود");
WEXA_TEXT_FIRST const QString kAmClearBarcode = QStringLiteral("مسح الرقم");
WEXA_TEXT_FIRST const QString kAmIngredientHint = QStringLiteral("اقتراح محلي قابل للتعديل");
WEXA_TEXT_FIRST const QString kAmFormHint = QStringLiteral("أقراص / شراب / كريم");
WEXA_TEXT_FIRST const QString kAmPack = QStringLiteral("حجم / وصف العبوة");
WEXA_TEXT_FIRST const QString kAmPackHint = QStringLiteral("20 قرص");
WEXA_TEXT_FIRST const QString kAmUnitsHeading = QStringLiteral("وحدات التعبئة والبيع");
// This name and the next two run from the largest unit to the smallest, the order in which
// purchaseUnitOptions lists BOX, STRIP and BASE.
WEXA_TEXT_FIRST const QString kAmBoxName = QStringLiteral("اسم الوحدة الكبيرة");
WEXA_TEXT_FIRST const QString kAmStripName = QStringLiteral("اسم الوحدة الوسطى");
WEXA_TEXT_FIRST const QString kAmBaseName = QStringLiteral("أصغر وحدة");
// Counted in the smallest unit, unlike the purchase price below, which is for the chosen unit.
// With 30 tablets to a box, a limit of 60 means two boxes.
WEXA_TEXT_FIRST const QString kAmAlert = QStringLiteral("حد التنبيه (بأصغر وحدة)");
WEXA_TEXT_FIRST const QString kAmSellBox = QStringLiteral("بيع علبة");
WEXA_TEXT_FIRST const QString kAmSellStrip = QStringLiteral("بيع شريط");
WEXA_TEXT_FIRST const QString kAmSellBase = QStringLiteral("بيع حبة");
WEXA_TEXT_FIRST const QString kAmPurchasePrice = QStringLiteral("سعر شراء الوحدة المختارة");
WEXA_TEXT_FIRST const QString kAmBatchHeading = QStringLiteral("بيانات الدفعة في فاتورة الشراء");
WEXA_TEXT_FIRST const QString kAmQuantity = QStringLiteral("الكمية المشتراة");
// The markers stand for the chosen unit, its count and the smallest unit, in that order: box, 30
// and tablet read as 1 box = 30 tablets.
WEXA_TEXT_FIRST const QString kAmConversion =
    QStringLiteral("المخزون سيُحفظ بأصغر وحدة: 1 %1 = %2 %3");
WEXA_TEXT_FIRST const QString kAiReady =
    QStringLiteral("الذكاء المحلي جاهز للتعلّم من بطاقات الصيدلية");
WEXA_TEXT_FIRST const QString kAmCategory = QStringLiteral("دواء / منتج صيدلي");
WEXA_TEXT_FIRST const QString kAmSubmit = QStringLiteral("حفظ البطاقة وإضافتها للفاتورة");
WEXA_TEXT_FIRST const QString kAmNameRequired = QStringLiteral("اسم الدواء / المنتج مطلوب");
WEXA_TEXT_FIRST const QString kAiTypeMore = QStringLiteral("اكتب اسم الدواء ليبدأ الاقتراح المحلي");
// Shown wording for an ingredient edited by hand, which the suggestion leaves alone; kAiManualEdit
// adds that saving the card teaches it that edit.
WEXA_TEXT_FIRST const QString kAiManualKept =
    QStringLiteral("المادة الفعالة معدّلة يدويًا — لن يغيّرها الذكاء المحلي");
WEXA_TEXT_FIRST const QString kAiSearching = QStringLiteral("يبحث محليًا في المعرفة المتعلّمة…");
WEXA_TEXT_FIRST const QString kAiNothing =
    QStringLiteral("لا توجد معرفة محلية كافية بعد — أدخل المادة الفعالة وسيحفظها النظام ويتعلمها");
// %1 is what the suggestion came from and %2 the confidence. The last percent sign has no digit
// after it, so arg leaves it in the text, and the number has to be on a scale of 100: 85, not
// 0.85.
WEXA_TEXT_FIRST const QString kAiSuggested = QStringLiteral("اقتراح محلي من \"%1\" — ثقة %2%");
WEXA_TEXT_FIRST const QString kAiFailed =
    QStringLiteral("تعذر الاقتراح المحلي الآن؛ يمكنك إدخال المادة الفعالة يدويًا");
WEXA_TEXT_FIRST const QString kAiManualEdit =
    QStringLiteral("تعديل يدوي — سيعتمده الذكاء المحلي ويتعلمه عند حفظ البطاقة");
WEXA_TEXT_FIRST const QString kAiAgain = QStringLiteral("اقتراح محلي");
WEXA_TEXT_FIRST const QString kAiRestarting = QStringLiteral("إعادة تشغيل الاقتراح المحلي…");
WEXA_TEXT_FIRST const QString kQeTitle = QStringLiteral("تعديل الصنف من فاتورة الشراء #");
WEXA_TEXT_FIRST const QString kQeBarcodeHint = QStringLiteral("امسح أو أدخل باركود العبوة");
WEXA_TEXT_FIRST const QString kQePieces = QStringLiteral("عدد القطع / الوحدات بالعبوة");
WEXA_TEXT_FIRST const QString kQeActive = QStringLiteral("الصنف فعال");
// A promise to the user: applying the edited card to a line must leave its quantity, LOT and both
// dates as they were.
WEXA_TEXT_FIRST const QString kQeNote =
    QStringLiteral("التعديل لا يمسح كمية السطر ولا LOT/BATCH ولا تواريخ الدفعة الحالية.");
WEXA_TEXT_FIRST const QString kQeNameRequired = QStringLiteral("اسم الصنف مطلوب");
// %1 is the name of the price field. The text allows both comma and point, so it holds only while
// the reading of prices takes both.
WEXA_TEXT_FIRST const QString kQePriceRefusal =
    QStringLiteral("اكتب %1 رقماً، بالأرقام 0-9 والفاصلة أو النقطة");

}  // namespace wexa::purchase_text
