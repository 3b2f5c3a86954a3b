#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>
#include <QStringList>

// The texts of the counter sales screen and the invoice module, exactly as the users see them.
namespace wexa::sales_text {

inline const QString& kTitle = ui_text::kTitle;
inline const QString kSubtitle =
    QStringLiteral("دورة صيدلانية مترابطة: دواء/دفعة/صلاحية/مخزون/دفع/قيد");
inline const QString kTabNew = QStringLiteral("عملية جديدة");
inline const QString kTabReturn = QStringLiteral("مرجع العملية");
inline const QString kTabArchive = QStringLiteral("الأرشيف والمرتجعات");
inline const QString kNoCreatePermission = QStringLiteral("لا توجد صلاحية لإنشاء فواتير بيع");
inline const QString& kNoReturnPermission = ui_text::kNoReturnPermission;
inline const QString& kWalkInName = ui_text::kWalkInName;
inline const QString& kStatusMixed = ui_text::kStatusMixed;
inline const QString& kStatusCash = ui_text::kCash;
inline const QString& kStatusBank = ui_text::kBank;
inline const QString& kStatusCredit = ui_text::kOnAccount;
inline const QString kNoStockFor = QStringLiteral("لا توجد كمية كافية من ");
inline const QString kNoStockFree = QStringLiteral(". المتاح ");
inline const QString kNoStockSmallest = QStringLiteral(" من أصغر وحدة.");
inline const QString kCannotGrow =
    QStringLiteral("لا يمكن زيادة الكمية؛ المخزون المتاح لا يكفي لأصغر وحدة بيع مختارة.");
inline const QString kUnitShort = QStringLiteral("الكمية الحالية لا تكفي عند اختيار وحدة ");
inline const QString kUnitShortEnd = QStringLiteral(".");
inline const QString& kPickItemTitle = ui_text::kPickItemTitle;
inline const QString kRemoveConfirm = QStringLiteral("حذف الصنف");
inline const QString& kRemoveMessage = ui_text::kRemoveMessage;
inline const QString kRemoveMessageEnd = QStringLiteral(" من الفاتورة الحالية؟");
inline const QString kRemoveTitle = QStringLiteral("تأكيد حذف الصنف");
inline const QString& kSaveNoPermission = ui_text::kNoSalesCreate;
inline const QString kSaveEmpty = QStringLiteral("الفاتورة فارغة");
inline const QString kSaveCreditNeedsCustomer =
    QStringLiteral("الفاتورة الآجلة تحتاج زبونًا مسجلًا حتى يُثبت الدين على حسابه");
inline const QString& kSaveChooseBank = shared_text::kChooseReceivingBank;
inline const QString kSaveBankExceeds =
    QStringLiteral("المدفوع البنكي لا يمكن أن يتجاوز صافي الفاتورة");
inline const QString kDocumentLabel = QStringLiteral("فاتورة البيع");
inline const QString kSaveChoiceTitlePrefix = QStringLiteral("تأكيد ");
inline const QString kSaveChoiceBody = QStringLiteral(
    "اختر الإجراء المطلوب. Enter = حفظ، و Esc = إلغاء. لن يتم تعديل المخزون أو الحسابات إلا بعد "
    "نجاح الحفظ.");
inline const QString& kCancel = ui_text::kCancel;
inline const QString kSaveAndPrint = QStringLiteral("حفظ وطباعة");
inline const QString& kSave = ui_text::kSave;
inline const QString kCreditTitle = QStringLiteral("تنبيه تجاوز حد الدين");
inline const QString kCreditIntro =
    QStringLiteral("لقد تجاوز الزبون حد الدين المسموح.\n\nحد الدين: ");
inline const QString kCreditBalance = QStringLiteral("\nالرصيد الحالي: ");
inline const QString kCreditDue = QStringLiteral("\nالمبلغ على الحساب في هذه الفاتورة: ");
inline const QString kCreditExpected = QStringLiteral("\nالرصيد المتوقع بعد الحفظ: ");
inline const QString kCreditExcess = QStringLiteral("\nقيمة التجاوز: ");
inline const QString kCreditQuestion = QStringLiteral("\n\nهل تريد المتابعة وحفظ الفاتورة؟");
inline const QString kCreditContinue = QStringLiteral("متابعة الحفظ");
inline const QString kSavedPrefix = QStringLiteral("تم حفظ فاتورة البيع رقم ");
inline const QString& kSavedPrintFailed = ui_text::kSavedPrintFailed;
inline const QString& kSavedPrinted = ui_text::kSavedPrinted;
inline const QString& kSavedDone = ui_text::kSavedDone;
inline const QString kSaveFailed = QStringLiteral("فشل حفظ الفاتورة: ");
inline const QString& kSaving = ui_text::kSaving;
inline const QString& kCashboxFallback = ui_text::kCashboxFallback;
inline const QString& kCashboxPrefix = ui_text::kCashboxPrefix;
inline const QString& kBankAccountLabel = ui_text::kBankAccount;
inline const QString& kBankAccountHint = ui_text::kBankAccountHint;
inline const QString kQuickScanShortHint = QStringLiteral("باركود / اسم الدواء…");
inline const QString kAddShort = QStringLiteral("＋");
inline const QString kQuickScanHint = QStringLiteral("اسكان/باركود/اسم دواء سريع… (Esc للتركيز)");
inline const QString kAddLong = QStringLiteral("➕ إضافة");
inline const QString kItemsHeading = QStringLiteral("🧺 الأصناف (المتاحة)");
inline const QString kItemFilterHint = QStringLiteral("بحث دواء/باركود… (F3 / Ctrl+F)");
inline const QString kNoItems = QStringLiteral("لا توجد أصناف متاحة");
inline const QString kDash = QStringLiteral("—");
inline const QString kDraftsHeading = QStringLiteral("🧾 فواتير معلقة");
inline const QString& kInvoiceTitle = shared_text::kSalesInvoiceNumberPrefix;
inline const QString kCustomerHint = QStringLiteral("زبون عادي / غير مسجل — F4 للاختيار");
inline const QString& kRefresh = ui_text::kRefreshMarked;
inline const QString kPackages = QStringLiteral("📦 الباكجات");
inline const QString kSumLines = QStringLiteral("البنود");
inline const QString& kSumSubtotal = ui_text::kHeadTotal;
inline const QString& kSumDiscount = ui_text::kSumDiscount;
inline const QString& kSumPaid = ui_text::kSumPaid;
inline const QString& kSumTotal = ui_text::kNet;
inline const QString& kSumRemaining = ui_text::kSumRemaining;
inline const QString& kShowDetails = ui_text::kShowDetails;
inline const QString& kHideDetails = ui_text::kHideDetails;
inline const QString kFillCash = QStringLiteral("نقدي كامل F8");
inline const QString& kCopy = ui_text::kCopy;
inline const QString kClear = QStringLiteral("🧹 تفريغ");
inline const QString& kSaveButton = ui_text::kSaveButton;
inline const QString kExtraHeading = QStringLiteral("بيانات إضافية للفاتورة");
inline const QString kPhoneLabel = QStringLiteral("رقم جوال الزبون (اختياري)");
inline const QString kPhoneHint = QStringLiteral("يمكن تركه فارغًا للزبون العادي");
inline const QString& kReferenceLabel = ui_text::kReferenceLabel;
inline const QString& kReferenceHint = ui_text::kReferenceHint;
inline const QString& kNotesLabel = ui_text::kNotesLabel;
inline const QString kNotesHint = QStringLiteral("أي تفاصيل إضافية عن الفاتورة إن وجدت");
inline const QString kEmptyCart = QStringLiteral("لا توجد أصناف في الفاتورة بعد");
inline const QString kDiscountPercentLabel = QStringLiteral("خصم %:");
inline const QString kDiscountAmountLabel = QStringLiteral("خصم مبلغ:");
inline const QString kTaxPercentLabel = QStringLiteral("ضريبة %:");
inline const QString kCashLabel = QStringLiteral("نقدي:");
inline const QString kBankLabel = QStringLiteral("بنكي:");
inline const QString kStatusLabel = QStringLiteral("الحالة:");
inline const QString kLinesPrefix = QStringLiteral("بنود: ");
inline const QString kChipSubtotal = QStringLiteral("Subtotal:");
inline const QString kChipDiscount = QStringLiteral("خصم:");
inline const QString kChipTax = QStringLiteral("ضريبة:");
inline const QString kChipTotal = QStringLiteral("الإجمالي:");
inline const QString kChipPaid = QStringLiteral("المدفوع:");
inline const QString kChipRemaining = QStringLiteral("المتبقي (على الحساب):");
inline const QString kChipChange = QStringLiteral("الباقي يرجع:");
inline const QString& kNoteReference = shared_text::kTransferReferenceNote;
inline const QString& kNotePhone = shared_text::kCustomerPhoneNote;
inline const QString kNoteWalkIn = QStringLiteral("الزبون: عادي / غير مسجل");
inline const QString kGripTip = QStringLiteral("اسحب لتغيير عرض العمود • نقرتان لإرجاع الحجم");
inline const QString kCopied = QStringLiteral("تم نسخ بيانات فاتورة البيع إلى الحافظة");
inline const QString& kDraftInvoice = shared_text::kSalesInvoiceNumberPrefix;
inline const QString kDraftCustomer = QStringLiteral("الزبون: ");
inline const QString& kDraftPhone = shared_text::kCustomerPhoneNote;
inline const QString& kDraftReference = shared_text::kTransferReferenceNote;
inline const QString& kDraftNotes = shared_text::kMatchingNotesNote;
inline const QString kDraftHeader = QStringLiteral("الصنف,الكمية,السعر,الإجمالي");
inline const QStringList kItemHeaders{QStringLiteral("ID"), shared_text::kItem, shared_text::kPrice,
                                      shared_text::kInventory, shared_text::kBarcodeWord};
inline const QStringList kCartHeaders{
    QStringLiteral("ID"), shared_text::kItem,     shared_text::kUnit,  QStringLiteral("سعر"),
    QStringLiteral("-"),  QStringLiteral("كمية"), QStringLiteral("+"), shared_text::kTotal};
inline const QString& kNotYetAvailable = ui_text::kNotYetAvailable;

}  // namespace wexa::sales_text
