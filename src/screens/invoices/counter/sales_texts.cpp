/*
 * Holds the wording behind the counter sales screen, nearly all of it Arabic: headings, hints,
 * refusals, questions, totals labels and the copied draft's text. The include of sales_texts.h
 * must stay, because a const at namespace level has internal linkage unless an extern declaration
 * comes first, and other sources would then fail to link. Texts with %1 to %5 are templates to be
 * filled in, and a few others are prefixes that end where a value is appended. Each definition
 * carries WEXA_TEXT_FIRST and matches its extern declaration in name and type.
 */
#include "screens/invoices/counter/sales_texts.h"

#include "support/texts_first.h"

namespace wexa::sales_text {

WEXA_TEXT_FIRST const QString kSubtitle =
    QStringLiteral("دورة صيدلانية مترابطة: دواء/دفعة/صلاحية/مخزون/دفع/قيد");
WEXA_TEXT_FIRST const QString kTabNew = QStringLiteral("عملية جديدة");
WEXA_TEXT_FIRST const QString kTabReturn = QStringLiteral("مرجع العملية");
WEXA_TEXT_FIRST const QString kTabArchive = QStringLiteral("الأرشيف والمرتجعات");
WEXA_TEXT_FIRST const QString kNoCreatePermission =
    QStringLiteral("لا توجد صلاحية لإنشاء فواتير بيع");
// QString::arg() fills the lowest numbered marker first, so the item goes in before the quantity.
// The text itself says that %2 counts smallest units, so a number of boxes or strips must be
// converted before it is put in.
WEXA_TEXT_FIRST const QString kNoStock =
    QStringLiteral("لا توجد كمية كافية من %1. المتاح %2 من أصغر وحدة.");
WEXA_TEXT_FIRST const QString kCannotGrow =
    QStringLiteral("لا يمكن زيادة الكمية؛ المخزون المتاح لا يكفي لأصغر وحدة بيع مختارة.");
WEXA_TEXT_FIRST const QString kUnitShort =
    QStringLiteral("الكمية الحالية لا تكفي عند اختيار وحدة %1.");
WEXA_TEXT_FIRST const QString kRemoveConfirm = QStringLiteral("حذف الصنف");
WEXA_TEXT_FIRST const QString kRemoveLineQuestion =
    QStringLiteral("هل تريد حذف %1 من الفاتورة الحالية؟");
WEXA_TEXT_FIRST const QString kRemoveTitle = QStringLiteral("تأكيد حذف الصنف");
WEXA_TEXT_FIRST const QString kSaveEmpty = QStringLiteral("الفاتورة فارغة");
// The refusal carries its reason: a debt is recorded on a registered customer's account, and a
// walk-in customer has none.
WEXA_TEXT_FIRST const QString kSaveCreditNeedsCustomer =
    QStringLiteral("الفاتورة الآجلة تحتاج زبونًا مسجلًا حتى يُثبت الدين على حسابه");
// The limit is on the bank payment alone; cash may exceed the total, because the surplus is handed
// back as change.
WEXA_TEXT_FIRST const QString kSaveBankExceeds =
    QStringLiteral("المدفوع البنكي لا يمكن أن يتجاوز صافي الفاتورة");
WEXA_TEXT_FIRST const QString kDocumentLabel = QStringLiteral("فاتورة البيع");
WEXA_TEXT_FIRST const QString kCreditTitle = QStringLiteral("تنبيه تجاوز حد الدين");
// The markers stand in the order of the labels: debt limit, present balance, amount put on account
// by this invoice, balance after saving, excess. With a limit of 500, a balance of 450 and 100 on
// account, the last two lines read 550 and 50. A translation may move the markers, but their
// numbers must keep these meanings.
WEXA_TEXT_FIRST const QString kCreditWarning = QStringLiteral(
    "لقد تجاوز الزبون حد الدين المسموح.\n\nحد الدين: %1\nالرصيد الحالي: %2\nالمبلغ على الحساب في "
    "هذه الفاتورة: %3\nالرصيد المتوقع بعد الحفظ: %4\nقيمة التجاوز: %5\n\nهل تريد المتابعة وحفظ "
    "الفاتورة؟");
WEXA_TEXT_FIRST const QString kCreditContinue = QStringLiteral("متابعة الحفظ");
// The space at the end belongs to the text: the invoice number follows it directly, and without it
// the two would run together.
WEXA_TEXT_FIRST const QString kSavedPrefix = QStringLiteral("تم حفظ فاتورة البيع رقم ");
WEXA_TEXT_FIRST const QString kSaveFailed = QStringLiteral("فشل حفظ الفاتورة: ");
// This hint and the plus sign below serve the narrow quick bar; the longer hint and button text
// after them serve the wide one.
WEXA_TEXT_FIRST const QString kQuickScanShortHint = QStringLiteral("باركود / اسم الدواء…");
WEXA_TEXT_FIRST const QString kAddShort = QStringLiteral("＋");
// The key is named inside the text, as in the item filter, customer and full cash texts, so a
// change to the page keys has to be made here too.
WEXA_TEXT_FIRST const QString kQuickScanHint =
    QStringLiteral("اسكان/باركود/اسم دواء سريع… (Esc للتركيز)");
WEXA_TEXT_FIRST const QString kAddLong = QStringLiteral("➕ إضافة");
WEXA_TEXT_FIRST const QString kItemsHeading =
    QStringLiteral("🧺 الأصناف (المتاحة)");
WEXA_TEXT_FIRST const QString kItemFilterHint = QStringLiteral("بحث دواء/باركود… (F3 / Ctrl+F)");
WEXA_TEXT_FIRST const QString kNoItems = QStringLiteral("لا توجد أصناف متاحة");
WEXA_TEXT_FIRST const QString kDash = QStringLiteral("—");
WEXA_TEXT_FIRST const QString kDraftsHeading = QStringLiteral("🧾 فواتير معلقة");
WEXA_TEXT_FIRST const QString kCustomerHint = QStringLiteral("زبون عادي / غير مسجل — F4 للاختيار");
WEXA_TEXT_FIRST const QString kPackages = QStringLiteral("📦 الباكجات");
WEXA_TEXT_FIRST const QString kSumLines = QStringLiteral("البنود");
WEXA_TEXT_FIRST const QString kFillCash = QStringLiteral("نقدي كامل F8");
WEXA_TEXT_FIRST const QString kClear = QStringLiteral("🧹 تفريغ");
WEXA_TEXT_FIRST const QString kExtraHeading = QStringLiteral("بيانات إضافية للفاتورة");
WEXA_TEXT_FIRST const QString kPhoneLabel = QStringLiteral("رقم جوال الزبون (اختياري)");
WEXA_TEXT_FIRST const QString kPhoneHint = QStringLiteral("يمكن تركه فارغًا للزبون العادي");
WEXA_TEXT_FIRST const QString kNotesHint = QStringLiteral("أي تفاصيل إضافية عن الفاتورة إن وجدت");
WEXA_TEXT_FIRST const QString kEmptyCart = QStringLiteral("لا توجد أصناف في الفاتورة بعد");
// The percent sign is followed by a colon and not by a digit, so arg() would not take it for a
// marker.
WEXA_TEXT_FIRST const QString kDiscountPercentLabel = QStringLiteral("خصم %:");
WEXA_TEXT_FIRST const QString kDiscountAmountLabel = QStringLiteral("خصم مبلغ:");
WEXA_TEXT_FIRST const QString kTaxPercentLabel = QStringLiteral("ضريبة %:");
WEXA_TEXT_FIRST const QString kCashLabel = QStringLiteral("نقدي:");
WEXA_TEXT_FIRST const QString kBankLabel = QStringLiteral("بنكي:");
WEXA_TEXT_FIRST const QString kStatusLabel = QStringLiteral("الحالة:");
WEXA_TEXT_FIRST const QString kLines = QStringLiteral("بنود: %1");
WEXA_TEXT_FIRST const QString kChipSubtotal = QStringLiteral("Subtotal:");
WEXA_TEXT_FIRST const QString kChipDiscount = QStringLiteral("خصم:");
WEXA_TEXT_FIRST const QString kChipTax = QStringLiteral("ضريبة:");
WEXA_TEXT_FIRST const QString kChipTotal = QStringLiteral("الإجمالي:");
WEXA_TEXT_FIRST const QString kChipPaid = QStringLiteral("المدفوع:");
// The chip labels bring their own colon, while the kSum texts have none; that is why the change to
// hand back is worded twice.
WEXA_TEXT_FIRST const QString kChipRemaining = QStringLiteral("المتبقي (على الحساب):");
WEXA_TEXT_FIRST const QString kChipChange = QStringLiteral("الباقي يرجع:");
// Read in the totals in place of what is left to pay once the cash exceeds it.
WEXA_TEXT_FIRST const QString kSumChange = QStringLiteral("الباقي يرجع");
WEXA_TEXT_FIRST const QString kNoteWalkIn = QStringLiteral("الزبون: عادي / غير مسجل");
WEXA_TEXT_FIRST const QString kCopied = QStringLiteral("تم نسخ بيانات فاتورة البيع إلى الحافظة");
WEXA_TEXT_FIRST const QString kDraftCustomer = QStringLiteral("الزبون: %1");
// Names four comma-separated columns: item, quantity, price and total. Rows placed under it have
// to keep that order.
WEXA_TEXT_FIRST const QString kDraftHeader = QStringLiteral("الصنف,الكمية,السعر,الإجمالي");

}  // namespace wexa::sales_text
