/*
 * Defines the Arabic wording that the records screen adds to the shared texts, as constants built
 * from literals at compile time. The header must stay included here: a const at namespace scope is
 * private to its file unless an extern declaration came before it, and without that other files
 * would fail to link. Texts with %1 or %2 are patterns that a caller completes with arg().
 */
#include "screens/entities/entity_texts.h"

#include "support/texts_first.h"

namespace wexa::entities_text {

WEXA_TEXT_FIRST const QString kCustomersFormTitle = QStringLiteral("بيانات الزبون");
WEXA_TEXT_FIRST const QString kStatementLabel = QStringLiteral("📄 كشف حساب");
WEXA_TEXT_FIRST const QString kCustomerStatementHint = QStringLiteral("فتح كشف حساب الزبون");
WEXA_TEXT_FIRST const QString kCustomerInvoicesLabel =
    QStringLiteral("🧾 فواتير الزبون");
WEXA_TEXT_FIRST const QString kCustomerInvoicesHint = QStringLiteral("فتح أرشيف فواتير الزبون");
WEXA_TEXT_FIRST const QString kSalesInvoiceLabel = QStringLiteral("🧾 فاتورة بيع");
// An instruction rather than a description: it sends the person to an entry of the side menu, so
// it depends on how that entry is worded there. kPurchaseInvoiceHint does the same for purchases.
WEXA_TEXT_FIRST const QString kSalesInvoiceHint =
    QStringLiteral("افتح نقطة البيع من القائمة الجانبية");
WEXA_TEXT_FIRST const QString kCustomerVouchersLabel = QStringLiteral("💵 سندات الزبون");
WEXA_TEXT_FIRST const QString kCustomerVouchersHint =
    QStringLiteral("افتح سندات الزبون من مركز الخزينة والمصروفات");
WEXA_TEXT_FIRST const QString kSuppliersFormTitle = QStringLiteral("بيانات المورد");
WEXA_TEXT_FIRST const QString kSupplierStatementHint = QStringLiteral("فتح كشف حساب المورد");
WEXA_TEXT_FIRST const QString kSupplierInvoicesLabel =
    QStringLiteral("🧾 فواتير المورد");
WEXA_TEXT_FIRST const QString kSupplierInvoicesHint = QStringLiteral("فتح أرشيف فواتير المورد");
WEXA_TEXT_FIRST const QString kPurchaseInvoiceLabel = QStringLiteral("🧾 فاتورة شراء");
WEXA_TEXT_FIRST const QString kPurchaseInvoiceHint =
    QStringLiteral("افتح مشتريات الأدوية من القائمة الجانبية");
WEXA_TEXT_FIRST const QString kSupplierVouchersLabel = QStringLiteral("💵 سندات المورد");
WEXA_TEXT_FIRST const QString kSupplierVouchersHint =
    QStringLiteral("افتح سندات المورد من مركز الخزينة والمصروفات");
WEXA_TEXT_FIRST const QString kEmployeesFormTitle = QStringLiteral("بيانات الموظف");
WEXA_TEXT_FIRST const QString kEmployeeStatementHint = QStringLiteral("فتح كشف حساب الموظف");
WEXA_TEXT_FIRST const QString kEmployeeVoucherLabel = QStringLiteral("💵 سند موظف");
WEXA_TEXT_FIRST const QString kEmployeeVoucherHint = QStringLiteral("إنشاء سند للموظف");
WEXA_TEXT_FIRST const QString kNoCreateRight = QStringLiteral("لا توجد صلاحية للإضافة");
// States a rule, that 0 means no limit and that passing a limit brings a warning, so it must
// change together with the code that applies the limit.
WEXA_TEXT_FIRST const QString kCreditLimitHint =
    QStringLiteral("0 = بدون حد، ويظهر تنبيه عند تجاوزه");
WEXA_TEXT_FIRST const QString kAddMessage =
    QStringLiteral("هل تريد إضافة السجل الجديد وحفظ البيانات؟");
WEXA_TEXT_FIRST const QString kAdded = QStringLiteral("تمت الإضافة رقم %1");
WEXA_TEXT_FIRST const QString kNoDeleteRight = QStringLiteral("لا توجد صلاحية للحذف");
WEXA_TEXT_FIRST const QString kChooseRecordFirst = QStringLiteral("اختر سجلاً أولاً");
// This text occurs inside kStatementLabel, and kMatchInvoices occurs inside both
// kCustomerInvoicesLabel and kSupplierInvoicesLabel. Rewording one of those labels can end that.
WEXA_TEXT_FIRST const QString kMatchStatement = QStringLiteral("كشف حساب");
WEXA_TEXT_FIRST const QString kMatchInvoices = QStringLiteral("فواتير");
WEXA_TEXT_FIRST const QString kNoSalesView = QStringLiteral("لا توجد صلاحية لعرض فواتير البيع");
WEXA_TEXT_FIRST const QString kNoPurchaseView = QStringLiteral("لا توجد صلاحية لعرض فواتير الشراء");
WEXA_TEXT_FIRST const QString kNewPurchaseInvoiceBar = QStringLiteral("فاتورة شراء جديدة");
WEXA_TEXT_FIRST const QString kNewPaymentVoucherBar = QStringLiteral("سند صرف جديد");
WEXA_TEXT_FIRST const QString kNewReceiptVoucherBar = QStringLiteral("سند قبض جديد");
// arg() fills the lowest marker first, so the page number must be given before the count: 2 and
// then 50 read as page 2 with 50 shown.
WEXA_TEXT_FIRST const QString kPageShown = QStringLiteral("صفحة %1 • ظاهر %2");
WEXA_TEXT_FIRST const QString kEmojiPeople = QStringLiteral("👥");
WEXA_TEXT_FIRST const QString kEmojiShipping = QStringLiteral("🚚");
WEXA_TEXT_FIRST const QString kEmojiBadge = QStringLiteral("👷");
WEXA_TEXT_FIRST const QString kEmojiApartment = QStringLiteral("🏗️");
WEXA_TEXT_FIRST const QString kEmojiAdmin = QStringLiteral("👤");
WEXA_TEXT_FIRST const QString kEmojiMoneyOff = QStringLiteral("💸");
// The key in brackets is only text. F4 here, F2 in kSave and Del in kDeleteButton must agree with
// the keys bound in OfficialEntityCrudPage::declareKeys().
WEXA_TEXT_FIRST const QString kNew = QStringLiteral("➕ جديد (F4)");
WEXA_TEXT_FIRST const QString kSave = QStringLiteral("💾 حفظ (F2)");
WEXA_TEXT_FIRST const QString kDeleteButton = QStringLiteral("🗑 حذف (Del)");
WEXA_TEXT_FIRST const QString kNewRecord = QStringLiteral("سجل جديد");
WEXA_TEXT_FIRST const QString kCustomersSubtitle =
    QStringLiteral("جدول زبائن + بيانات الزبون + اختصارات الحساب والفواتير");
WEXA_TEXT_FIRST const QString kSuppliersSubtitle =
    QStringLiteral("جدول موردين + بيانات المورد + اختصارات كشف الحساب والشراء");
WEXA_TEXT_FIRST const QString kEmployeesSubtitle =
    QStringLiteral("جدول + بيانات الموظف + حفظ/حذف واختصارات");
WEXA_TEXT_FIRST const QString kInvalid = QStringLiteral("%1 غير صالح");
WEXA_TEXT_FIRST const QString kReloadFailed = QStringLiteral("تعذر تحميل السجلات: %1");

}  // namespace wexa::entities_text
