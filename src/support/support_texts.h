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

// A file or folder of the application could not be read, written, created
// or replaced (its permissions, or another program holding it).
inline const QString kFileFailure = QStringLiteral(
    "تعذرت قراءة ملف أو مجلد أو الكتابة عليه أو استبداله: تحقق من صلاحيات مجلد البيانات ومن أن "
    "برنامجاً آخر لا يستخدمه.");
// Another copy of the application held a lock far longer than any step needs.
inline const QString kLockHeldTooLong = QStringLiteral(
    "نسخة أخرى من التطبيق تشغل قاعدة البيانات منذ مدة طويلة: انتظر حتى تنتهي أو أغلقها ثم أعد "
    "المحاولة.");
// A file or a reply of the server whose content cannot be read.
inline const QString kUnreadableData =
    QStringLiteral("تعذرت قراءة البيانات: الملف أو رد الخادم غير صالح أو تالف.");
// The database refused a step for a reason the screen has no sentence of its own for.
inline const QString kDatabaseFailure =
    QStringLiteral("تعذر إتمام العملية على قاعدة البيانات؛ لم يُحفظ شيء منها.");
// Any other failure inside the application: its detail is in the log.
inline const QString kUnknownFailure =
    QStringLiteral("تعذر إتمام العملية بسبب خطأ داخلي غير متوقع؛ التفاصيل في سجل التطبيق.");
// An amount of a writer beyond the amount bound or not a number.
inline const QString kAmountBeyondBound = QStringLiteral("المبلغ غير صحيح أو يتجاوز الحد المسموح");
// A name that is blank after trimming.
inline const QString kNameRequired = QStringLiteral("الاسم مطلوب");

// The machine ran out of memory for the task.
inline const QString kOutOfMemory = QStringLiteral("لم تكفِ ذاكرة الجهاز لإتمام العملية.");

// A module of the application (its network or workbook code), loaded at its
// first use, is missing beside the application or cannot be loaded; %1 is
// its file name.
inline const QString kModuleMissing =
    QStringLiteral("تعذر تحميل جزء من التطبيق (%1): أعد تثبيت التطبيق ثم أعد المحاولة.");

}  // namespace wexa::support_text
