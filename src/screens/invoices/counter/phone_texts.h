#pragma once

#include "screens/invoices/counter/sales_texts.h"
#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The counter's phone arrangement and its drafts sheet, as the users see them.
namespace wexa::phone_text {

inline const QString kPendingPrefix = QStringLiteral("معلقة ");
inline const QString& kCustomerLabel = ui_text::kCustomerLabel;
inline const QString kCustomerHint = QStringLiteral("زبون عادي / غير مسجل (اختياري)");
inline const QString kSearchCustomer = QStringLiteral("🔎");
inline const QString kMedicines = QStringLiteral("الأدوية");
inline const QString kPackages = QStringLiteral("الباكجات");
inline const QString kHold = QStringLiteral("تعليق");
inline const QString& kNew = ui_text::kNew;
inline const QString kEmptyCart = QStringLiteral("امسح باركود الدواء أو ابحث عنه لإضافته");
inline const QString& kDeleteTip = ui_text::kDelete;
inline const QString& kPrice = ui_text::kColumnPrice;
inline const QString& kUnit = ui_text::kUnit;
inline const QString& kQuantity = ui_text::kQuantity;
inline const QString& kLineTotal = ui_text::kHeadTotal;
inline const QString& kNet = ui_text::kNet;
inline const QString& kRemaining = ui_text::kSumRemaining;
inline const QString& kLines = sales_text::kLinesPrefix;
inline const QString& kDiscount = ui_text::kDiscount;
inline const QString& kPaid = ui_text::kPaid;
inline const QString& kShowPayment = ui_text::kShowPayment;
inline const QString& kHidePayment = ui_text::kHidePayment;
inline const QString& kFillCash = ui_text::kFillCash;
inline const QString& kCopyTip = ui_text::kCopyShort;
inline const QString& kClearTip = ui_text::kClearTip;
inline const QString kSave = QStringLiteral("💾 حفظ الفاتورة");
inline const QString& kDiscountPercent = shared_text::kDiscountPercent;
inline const QString& kDiscountAmount = shared_text::kDiscountAmount;
inline const QString kTaxPercent = QStringLiteral("ضريبة %");
inline const QString& kCash = ui_text::kCash;
inline const QString& kBank = ui_text::kBankTransfer;
inline const QString kPayStatus = QStringLiteral("حالة الدفع");
inline const QString kSheetTitle = QStringLiteral("الفواتير المعلقة");
inline const QString kSheetLines = QStringLiteral(" بنود • ");
inline const QString kSheetEmpty = QStringLiteral("لا توجد فواتير معلقة");
inline const QString kClearConfirmLabel = QStringLiteral("تفريغ الفاتورة");
inline const QString kClearMessage =
    QStringLiteral("سيتم مسح محتويات الفاتورة الحالية غير المحفوظة. هل تريد المتابعة؟");
inline const QString kClearTitle = QStringLiteral("تأكيد تفريغ الفاتورة");

}  // namespace wexa::phone_text
