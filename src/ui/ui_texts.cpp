/*
 * Defines the Arabic words that screens put before the user, each as one constant string. There is
 * no logic here, but the shape of a string tells how it is used: whole captions stand alone, texts
 * with %1 wait for QString::arg to put a value in, and texts with a space at either end are pieces
 * to be joined to others. The header must stay included, since its extern declarations give these
 * const objects external linkage.
 */
#include "ui/ui_texts.h"

#include "support/texts_first.h"

namespace wexa::ui_text {

// Buttons and actions.
WEXA_TEXT_FIRST const QString kAddConfirm = QStringLiteral("إضافة وحفظ");
WEXA_TEXT_FIRST const QString kAddTitle = QStringLiteral("إضافة");
WEXA_TEXT_FIRST const QString kBack = QStringLiteral("رجوع");
WEXA_TEXT_FIRST const QString kClearTip = QStringLiteral("تفريغ");
WEXA_TEXT_FIRST const QString kClose = QStringLiteral("إغلاق");
WEXA_TEXT_FIRST const QString kCopy = QStringLiteral("📋 نسخ");
WEXA_TEXT_FIRST const QString kCopyShort = QStringLiteral("نسخ");
WEXA_TEXT_FIRST const QString kDelete = QStringLiteral("حذف");
WEXA_TEXT_FIRST const QString kEditConfirm = QStringLiteral("حفظ التعديل");
// F8 is only wording here and binds no key, so a change of shortcut has to be made in this text as
// well.
WEXA_TEXT_FIRST const QString kFillCash = QStringLiteral("نقدي كامل (F8)");
WEXA_TEXT_FIRST const QString kHideDetails = QStringLiteral("إخفاء التفاصيل");
WEXA_TEXT_FIRST const QString kHidePayment = QStringLiteral("إخفاء الدفع");
WEXA_TEXT_FIRST const QString kNew = QStringLiteral("جديد");
WEXA_TEXT_FIRST const QString kNext = QStringLiteral("التالي");
WEXA_TEXT_FIRST const QString kPrevious = QStringLiteral("السابق");
WEXA_TEXT_FIRST const QString kRefreshMarked = QStringLiteral("⟳ تحديث");
WEXA_TEXT_FIRST const QString kResetDoneClose = QStringLiteral("تم");
WEXA_TEXT_FIRST const QString kRetry = QStringLiteral("إعادة المحاولة");
WEXA_TEXT_FIRST const QString kSave = QStringLiteral("حفظ");
// The word of kSave with a disk sign and the F2 key named; as with kFillCash, the text itself
// binds nothing.
WEXA_TEXT_FIRST const QString kSaveButton = QStringLiteral("💾 حفظ F2");
WEXA_TEXT_FIRST const QString kShowDetails = QStringLiteral("تفاصيل الدفع");
WEXA_TEXT_FIRST const QString kShowPayment = QStringLiteral("الدفع");
WEXA_TEXT_FIRST const QString kSignOut = QStringLiteral("تسجيل الخروج");
WEXA_TEXT_FIRST const QString kClear = QStringLiteral("مسح");
WEXA_TEXT_FIRST const QString kConfirm = QStringLiteral("تأكيد");

// Questions before a change, and what became of it.
WEXA_TEXT_FIRST const QString kConfirmAddTitle = QStringLiteral("تأكيد الإضافة");
// Ends in a space so that what was created can follow directly; without it the two words would run
// together.
WEXA_TEXT_FIRST const QString kCreatedStart = QStringLiteral("تم إنشاء ");
WEXA_TEXT_FIRST const QString kDeleteFailed = QStringLiteral("فشل الحذف: %1");
// kDeleteMessage.arg(15) asks whether to delete record number 15, with the Arabic question mark
// already in place.
WEXA_TEXT_FIRST const QString kDeleteMessage = QStringLiteral("حذف السجل رقم %1؟");
WEXA_TEXT_FIRST const QString kDeleteTitle = QStringLiteral("تأكيد الحذف");
WEXA_TEXT_FIRST const QString kEditMessage =
    QStringLiteral("هل تريد حفظ التعديلات على السجل رقم %1؟");
WEXA_TEXT_FIRST const QString kEditTitle = QStringLiteral("تأكيد التعديل");
// The Arabic question mark, not the Latin one. kRemoveMessage has none of its own, whereas
// kDeleteMessage and kEditMessage carry theirs.
WEXA_TEXT_FIRST const QString kQuestionMark = QStringLiteral("؟");
// Ends in a space and leaves the question open, so the thing to delete and a closing mark have to
// follow.
WEXA_TEXT_FIRST const QString kRemoveMessage = QStringLiteral("هل تريد حذف ");
WEXA_TEXT_FIRST const QString kSaveFailed = QStringLiteral("فشل الحفظ: %1");
WEXA_TEXT_FIRST const QString kSaved = QStringLiteral("تم الحفظ");
WEXA_TEXT_FIRST const QString kSavedDone = QStringLiteral(" بنجاح");
// Starts with an Arabic comma and ends with a colon and a space, so it continues a sentence and
// expects the cause after it. Joined to kSaved it reads "saved, but printing was not possible: ".
WEXA_TEXT_FIRST const QString kSavedPrintFailed = QStringLiteral("، لكن تعذرت الطباعة: ");
// The other continuation, "and the print window was opened"; the leading space parts it from the
// words before it.
WEXA_TEXT_FIRST const QString kSavedPrinted = QStringLiteral(" وفتح نافذة الطباعة");
WEXA_TEXT_FIRST const QString kSaving = QStringLiteral("جاري الحفظ...");

// Refusals for want of a permission.
WEXA_TEXT_FIRST const QString kModuleNoReturn = QStringLiteral("لا توجد صلاحية لإنشاء مرتجع شراء");
WEXA_TEXT_FIRST const QString kNoEditRight = QStringLiteral("لا توجد صلاحية للتعديل");
WEXA_TEXT_FIRST const QString kNoPurchaseCreate =
    QStringLiteral("لا توجد صلاحية لإنشاء فاتورة شراء");
// This one is about a sales return, while kModuleNoReturn above is about a purchase return;
// neither name tells which.
WEXA_TEXT_FIRST const QString kNoReturnPermission =
    QStringLiteral("لا توجد صلاحية لإنشاء مرتجع بيع");
WEXA_TEXT_FIRST const QString kNoSalesCreate = QStringLiteral("لا توجد صلاحية لإنشاء فاتورة بيع");
WEXA_TEXT_FIRST const QString kNoVoucherCreate = QStringLiteral("لا توجد صلاحية لإنشاء سند");
// Unlike the others in this group it does not speak of a right: it says the page is not yet
// available in this release.
WEXA_TEXT_FIRST const QString kNotYetAvailable =
    QStringLiteral("هذه الصفحة غير متاحة بعد في هذا الإصدار.");

// Fields, hints and paging.
WEXA_TEXT_FIRST const QString kAmountLabel = QStringLiteral("المبلغ *");
WEXA_TEXT_FIRST const QString kFrom = QStringLiteral("من %1");
WEXA_TEXT_FIRST const QString kNoData = QStringLiteral("لا توجد بيانات");
WEXA_TEXT_FIRST const QString kNotesLabel = QStringLiteral("ملاحظات (اختيارية)");
WEXA_TEXT_FIRST const QString kPage = QStringLiteral("صفحة %1");
WEXA_TEXT_FIRST const QString kReferenceHint =
    QStringLiteral("اختياري — رقم الحوالة أو رقم العملية إن وجد");
WEXA_TEXT_FIRST const QString kReferenceLabel = QStringLiteral("مرجع الحركة / التحويل");
WEXA_TEXT_FIRST const QString kRequiredHint = QStringLiteral("مطلوب");
// The word of kRequiredHint with the field's name in front. The adjective is masculine and does
// not follow the gender of the name put in.
WEXA_TEXT_FIRST const QString kFieldRequired = QStringLiteral("%1 مطلوب");
WEXA_TEXT_FIRST const QString kSearchHint = QStringLiteral("بحث سريع");
WEXA_TEXT_FIRST const QString kTo = QStringLiteral("إلى %1");
WEXA_TEXT_FIRST const QString kToday = QStringLiteral("اليوم");

// Bank accounts and the cash box.
WEXA_TEXT_FIRST const QString kAddBank = QStringLiteral("إضافة حساب بنكي");
WEXA_TEXT_FIRST const QString kAddBankConfirmLabel = QStringLiteral("إنشاء الحساب");
WEXA_TEXT_FIRST const QString kAddBankConfirmTitle = QStringLiteral("تأكيد إضافة الحساب البنكي");
WEXA_TEXT_FIRST const QString kAddBankFailed = QStringLiteral("فشل إضافة الحساب البنكي: %1");
WEXA_TEXT_FIRST const QString kBankTransfer = QStringLiteral("بنك / تحويل");
WEXA_TEXT_FIRST const QString kBankAccountHint = QStringLiteral("اختر الحساب عند الدفع البنكي");
WEXA_TEXT_FIRST const QString kBankCodeField = QStringLiteral("كود الحساب (اختياري)");
WEXA_TEXT_FIRST const QString kBankName = QStringLiteral("اسم البنك / الحساب *");
// The arrow points left, the way right-to-left text runs, and bidirectional layout does not mirror
// arrows; it leads to whatever is appended after the space.
WEXA_TEXT_FIRST const QString kCashboxPrefix = QStringLiteral("النقدي ← ");

// Items: search, pick and the new item dialog.
WEXA_TEXT_FIRST const QString kAddNewItem = QStringLiteral("➕ إضافة دواء أو منتج جديد");
// The price of a single pill. This caption and the strip's say the price is optional; the one for
// the box does not.
WEXA_TEXT_FIRST const QString kNewItemBasePrice = QStringLiteral("سعر بيع الحبة (اختياري)");
WEXA_TEXT_FIRST const QString kNewItemBoxPrice = QStringLiteral("سعر بيع العلبة");
WEXA_TEXT_FIRST const QString kNewItemDefaultPurchase = QStringLiteral("وحدة الشراء الافتراضية");
WEXA_TEXT_FIRST const QString kNewItemDefaultSale = QStringLiteral("وحدة البيع الافتراضية");
WEXA_TEXT_FIRST const QString kNewItemForm = QStringLiteral("الشكل الدوائي");
WEXA_TEXT_FIRST const QString kNewItemIngredient = QStringLiteral("المادة الفعالة");
WEXA_TEXT_FIRST const QString kNewItemMaker = QStringLiteral("الشركة المصنعة");
WEXA_TEXT_FIRST const QString kNewItemStrength = QStringLiteral("التركيز");
WEXA_TEXT_FIRST const QString kNewItemStripPrice = QStringLiteral("سعر بيع الشريط (اختياري)");
// With kNewItemUnitsPerStrip this describes the packing: 3 strips in a box and 10 pills in a strip
// make a box of 30 pills.
WEXA_TEXT_FIRST const QString kNewItemStripsPerBox = QStringLiteral("عدد الشرائط في العلبة");
WEXA_TEXT_FIRST const QString kNewItemUnitsPerStrip = QStringLiteral("عدد الحبات في الشريط");
WEXA_TEXT_FIRST const QString kCatOther = QStringLiteral("أخرى");
WEXA_TEXT_FIRST const QString kItemSearchTitle = QStringLiteral("بحث عن الأصناف");
WEXA_TEXT_FIRST const QString kPickItemTitle = QStringLiteral("اختيار صنف للبيع");

// Invoices: totals, payment and references.
WEXA_TEXT_FIRST const QString kCopyPaid = QStringLiteral("المدفوع: ");
// Ends in a colon and a space, ready for an amount; kSumDiscount is the same word with the
// article, as a bare caption.
WEXA_TEXT_FIRST const QString kDiscount = QStringLiteral("خصم: ");
WEXA_TEXT_FIRST const QString kDraftDate = QStringLiteral("التاريخ: ");
WEXA_TEXT_FIRST const QString kNet = QStringLiteral("الصافي");
WEXA_TEXT_FIRST const QString kPaid = QStringLiteral("مدفوع: ");
WEXA_TEXT_FIRST const QString kPurchaseReturnLabel = QStringLiteral("مرجع شراء");
WEXA_TEXT_FIRST const QString kSalesReturnLabel = QStringLiteral("مرجع بيع");
WEXA_TEXT_FIRST const QString kStatusMixed = QStringLiteral("مختلط");
WEXA_TEXT_FIRST const QString kStatusPosted = QStringLiteral("مرحّل");
WEXA_TEXT_FIRST const QString kSumDiscount = QStringLiteral("الخصم");
WEXA_TEXT_FIRST const QString kSumPaid = QStringLiteral("المدفوع");
WEXA_TEXT_FIRST const QString kSumRemaining = QStringLiteral("المتبقي");
WEXA_TEXT_FIRST const QString kSumTax = QStringLiteral("الضريبة");
WEXA_TEXT_FIRST const QString kSupplierPickerHint = QStringLiteral("بحث بالاسم أو الهاتف…");
WEXA_TEXT_FIRST const QString kSupplierPickerTitle = QStringLiteral("اختيار مورد");

// Statements and their copies.
WEXA_TEXT_FIRST const QString kCopyStatement = QStringLiteral("نسخ الكشف");
// The closing comma is the CSV separator: the label fills one cell and a balance appended to it
// falls into the next. It must stay the Latin comma, since the Arabic one would not part the
// cells. The same holds for kCsvOpening.
WEXA_TEXT_FIRST const QString kCsvClosing = QStringLiteral("الرصيد الختامي,");
WEXA_TEXT_FIRST const QString kCsvOpening = QStringLiteral("الرصيد الافتتاحي,");
// There is no comma here, so a name appended to it stays in the same cell as the label.
WEXA_TEXT_FIRST const QString kCsvStatementOf = QStringLiteral("كشف حساب: ");
WEXA_TEXT_FIRST const QString kMatchPurchaseInvoice = QStringLiteral("فاتورة شراء");
WEXA_TEXT_FIRST const QString kMatchSalesInvoice = QStringLiteral("فاتورة بيع");
WEXA_TEXT_FIRST const QString kMatchVoucher = QStringLiteral("سند");
WEXA_TEXT_FIRST const QString kRefPartnerTransaction = QStringLiteral("حركة شريك");
WEXA_TEXT_FIRST const QString kTypeAsset = QStringLiteral("أصل");
// Spelt like the discount in kDiscount but meaning a liability, so the two must not be merged into
// one text.
WEXA_TEXT_FIRST const QString kTypeLiability = QStringLiteral("خصم");

// Transfer notices and their review.
WEXA_TEXT_FIRST const QString kApprovedWord = QStringLiteral("معتمدة");
WEXA_TEXT_FIRST const QString kNoticesTitle = QStringLiteral("إشعارات التحويل");
// Says "awaiting review", which concerns the decision; kSyncWaiting below concerns the sending, so
// one cannot stand in for the other.
WEXA_TEXT_FIRST const QString kPendingWord = QStringLiteral("بانتظار المراجعة");
WEXA_TEXT_FIRST const QString kRejectedWord = QStringLiteral("مرفوضة");
WEXA_TEXT_FIRST const QString kCustomerPaymentsSection = QStringLiteral("مطابقة دفعات الزبائن");
WEXA_TEXT_FIRST const QString kSyncSent = QStringLiteral("مرسلة");
WEXA_TEXT_FIRST const QString kSyncWaiting = QStringLiteral("معلقة");

// Column titles.
WEXA_TEXT_FIRST const QString kColumnAction = QStringLiteral("إجراء");
WEXA_TEXT_FIRST const QString kColumnEdit = QStringLiteral("تعديل");
WEXA_TEXT_FIRST const QString kColumnSync = QStringLiteral("الإرسال");
WEXA_TEXT_FIRST const QString kColumnTransferDate = QStringLiteral("تاريخ التحويل");
WEXA_TEXT_FIRST const QString kColumnNumber = QStringLiteral("رقم");

// Settings, the team and expenses.
WEXA_TEXT_FIRST const QString kEmployeesTitle = QStringLiteral("فريق الصيدلية");
WEXA_TEXT_FIRST const QString kExpensesFormTitle = QStringLiteral("بيانات المصروف");
// States a rule to the user: cash expenses go with the cash box and bank ones with the bank
// account. A change to that rule has to reach this text.
WEXA_TEXT_FIRST const QString kExpensesSubtitle =
    QStringLiteral("تسجيل وإدارة المصاريف وربط النقدي بالصندوق والبنكي بالحساب البنكي");
// Written in the language it names, so its readers can recognise it whatever language the screen
// is in.
WEXA_TEXT_FIRST const QString kLanguageArabic = QStringLiteral("العربية");
WEXA_TEXT_FIRST const QString kPharmacyName = QStringLiteral("صيدلية د. أوستريل فارم");
WEXA_TEXT_FIRST const QString kThemeDark = QStringLiteral("داكن");
WEXA_TEXT_FIRST const QString kThemeLight = QStringLiteral("فاتح");
WEXA_TEXT_FIRST const QString kNewPassword = QStringLiteral("كلمة المرور الجديدة");
WEXA_TEXT_FIRST const QString kChangePasswordConfirmTitle =
    QStringLiteral("تأكيد تغيير كلمة المرور");
WEXA_TEXT_FIRST const QString kActive = QStringLiteral("نشط");

}  // namespace wexa::ui_text
