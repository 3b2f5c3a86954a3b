#pragma once

#include <QString>

// The counter's phone arrangement and its drafts sheet, as the users see them.
namespace wexa::phone_text {

inline const QString kPendingPrefix = QStringLiteral("معلقة ");
inline const QString kCustomerLabel = QStringLiteral("الزبون");
inline const QString kCustomerHint = QStringLiteral("زبون عادي / غير مسجل (اختياري)");
inline const QString kSearchCustomer = QStringLiteral("🔎");
inline const QString kMedicines = QStringLiteral("الأدوية");
inline const QString kPackages = QStringLiteral("الباكجات");
inline const QString kHold = QStringLiteral("تعليق");
inline const QString kNew = QStringLiteral("جديد");
inline const QString kEmptyCart = QStringLiteral("امسح باركود الدواء أو ابحث عنه لإضافته");
inline const QString kDeleteTip = QStringLiteral("حذف");
inline const QString kPrice = QStringLiteral("السعر");
inline const QString kUnit = QStringLiteral("الوحدة");
inline const QString kQuantity = QStringLiteral("الكمية");
inline const QString kLineTotal = QStringLiteral("الإجمالي");
inline const QString kNet = QStringLiteral("الصافي");
inline const QString kRemaining = QStringLiteral("المتبقي");
inline const QString kLines = QStringLiteral("بنود: ");
inline const QString kDiscount = QStringLiteral("خصم: ");
inline const QString kPaid = QStringLiteral("مدفوع: ");
inline const QString kShowPayment = QStringLiteral("الدفع");
inline const QString kHidePayment = QStringLiteral("إخفاء الدفع");
inline const QString kFillCash = QStringLiteral("نقدي كامل (F8)");
inline const QString kCopyTip = QStringLiteral("نسخ");
inline const QString kClearTip = QStringLiteral("تفريغ");
inline const QString kSave = QStringLiteral("💾 حفظ الفاتورة");
inline const QString kDiscountPercent = QStringLiteral("خصم %");
inline const QString kDiscountAmount = QStringLiteral("خصم مبلغ");
inline const QString kTaxPercent = QStringLiteral("ضريبة %");
inline const QString kCash = QStringLiteral("نقدي");
inline const QString kBank = QStringLiteral("بنك / تحويل");
inline const QString kPayStatus = QStringLiteral("حالة الدفع");
inline const QString kSheetTitle = QStringLiteral("الفواتير المعلقة");
inline const QString kSheetLines = QStringLiteral(" بنود • ");
inline const QString kSheetEmpty = QStringLiteral("لا توجد فواتير معلقة");
inline const QString kClearConfirmLabel = QStringLiteral("تفريغ الفاتورة");
inline const QString kClearMessage =
    QStringLiteral("سيتم مسح محتويات الفاتورة الحالية غير المحفوظة. هل تريد المتابعة؟");
inline const QString kClearTitle = QStringLiteral("تأكيد تفريغ الفاتورة");

}  // namespace wexa::phone_text
