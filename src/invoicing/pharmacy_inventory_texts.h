#pragma once

#include <QString>

// The batch layer's messages.
namespace wexa::pharmacy_inventory_text {

inline const QString kNoCurrentBranch = QStringLiteral("Current branch is not configured");
inline const QString kReferenceOfAnotherBranch =
    QStringLiteral("فاتورة المرجع لا تتبع الفرع الحالي");
inline const QString kStockShortRequired = QStringLiteral("المخزون غير كافٍ. المطلوب ");
inline const QString kStockShortAvailable = QStringLiteral(" والمتاح ");
inline const QString kPurchaseBatchesShort =
    QStringLiteral("الكمية الموجودة في دفعات فاتورة الشراء لهذا الفرع لا تكفي للمرتجع");
inline const QString kInvalidBatchDate =
    QStringLiteral("تاريخ الدفعة غير صحيح، اكتبه بالصيغة YYYY-MM-DD");
inline const QString kBatchNotFound = QStringLiteral("الدفعة غير موجودة");

}  // namespace wexa::pharmacy_inventory_text
