#pragma once

#include <QString>

// The texts of the lowest layer, shown whatever the person was doing.
namespace wexa::support_text {

// A write or read the disk refused: it is full or failing.
inline const QString kDiskFailure =
    QStringLiteral("تعذرت القراءة من القرص أو الكتابة عليه: قد يكون القرص ممتلئاً أو معطوباً.");

// A quantity or a price beyond what any pharmacy uses, not a number, or a
// negative price: the writer that meets it writes nothing.
inline const QString kQuantityBeyondBound =
    QStringLiteral("الكمية غير صحيحة أو أكبر من الحد المسموح (مليار وحدة)؛ لم يُحفظ شيء.");
inline const QString kPriceBeyondBound =
    QStringLiteral("السعر غير صحيح أو أكبر من الحد المسموح؛ لم يُحفظ شيء.");
inline const QString kPriceNegative = QStringLiteral("السعر لا يمكن أن يكون سالباً؛ لم يُحفظ شيء.");

}  // namespace wexa::support_text
