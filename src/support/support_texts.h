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
// Another program (a second counter, a backup) holds the database's write
// lock longer than a write may wait.
inline const QString kDatabaseBusy =
    QStringLiteral("قاعدة البيانات مشغولة بعملية أخرى على هذا الجهاز: أعد المحاولة بعد لحظات.");

// A save waits its turn behind another program's write and tries again.
inline const QString kWaitingForDatabase =
    QStringLiteral("قاعدة البيانات مشغولة بعملية أخرى: جارٍ الانتظار ثم إعادة المحاولة…");

// The tenant's database file could not be opened or read.
inline const QString kDatabaseUnavailable = QStringLiteral(
    "تعذر فتح قاعدة البيانات: تحقق من المساحة الحرة على القرص ومن صلاحيات مجلد البيانات.");

// The machine ran out of memory for the task.
inline const QString kOutOfMemory = QStringLiteral("لم تكفِ ذاكرة الجهاز لإتمام العملية.");

}  // namespace wexa::support_text
