/*
 * Holds the wording of the batch errors as namespace constants, defined once here and declared
 * extern in the header.
 */
#include "invoicing/pharmacy_inventory_texts.h"

#include "support/texts_first.h"

namespace wexa::pharmacy_inventory_text {

WEXA_TEXT_FIRST const QString kNoCurrentBranch = QStringLiteral("Current branch is not configured");
WEXA_TEXT_FIRST const QString kReferenceOfAnotherBranch =
    QStringLiteral("فاتورة المرجع لا تتبع الفرع الحالي");
// %1 receives the quantity asked for and %2 the quantity available; allocateSaleTx fills them in
// that order, so a new wording must keep both.
WEXA_TEXT_FIRST const QString kStockShort =
    QStringLiteral("المخزون غير كافٍ. المطلوب %1 والمتاح %2");
WEXA_TEXT_FIRST const QString kPurchaseBatchesShort =
    QStringLiteral("الكمية الموجودة في دفعات فاتورة الشراء لهذا الفرع لا تكفي للمرتجع");
WEXA_TEXT_FIRST const QString kInvalidBatchDate =
    QStringLiteral("تاريخ الدفعة غير صحيح، اكتبه بالصيغة YYYY-MM-DD");
WEXA_TEXT_FIRST const QString kBatchNotFound = QStringLiteral("الدفعة غير موجودة");

}  // namespace wexa::pharmacy_inventory_text
