/*
 * Holds the wording of the general failure and waiting messages as constants built early in
 * program start, so that other static objects can copy them. The header comes first for a reason:
 * its extern declarations give these const definitions external linkage, and without them each
 * would be private to this file.
 */
#include "support/support_texts.h"

#include "support/texts_first.h"

namespace wexa::support_text {

// The priority belongs to each definition, not to the file. A new text written without the macro
// would be constructed later, in an order that depends on linking.
WEXA_TEXT_FIRST const QString kDiskFailure =
    QStringLiteral("تعذرت القراءة من القرص أو الكتابة عليه: قد يكون القرص ممتلئاً أو معطوباً.");
// The sentence spells out the limit, one billion units, as plain words, so it must be changed
// together with the bound that the writers check.
WEXA_TEXT_FIRST const QString kQuantityBeyondBound =
    QStringLiteral("الكمية غير صحيحة أو أكبر من الحد المسموح (مليار وحدة)؛ لم يُحفظ شيء.");
WEXA_TEXT_FIRST const QString kPriceBeyondBound =
    QStringLiteral("السعر غير صحيح أو أكبر من الحد المسموح؛ لم يُحفظ شيء.");
WEXA_TEXT_FIRST const QString kPriceNegative =
    QStringLiteral("السعر لا يمكن أن يكون سالباً؛ لم يُحفظ شيء.");
WEXA_TEXT_FIRST const QString kDatabaseBusy =
    QStringLiteral("قاعدة البيانات مشغولة بعملية أخرى على هذا الجهاز: أعد المحاولة بعد لحظات.");
WEXA_TEXT_FIRST const QString kWaitingForDatabase =
    QStringLiteral("قاعدة البيانات مشغولة بعملية أخرى: جارٍ الانتظار ثم إعادة المحاولة…");
WEXA_TEXT_FIRST const QString kDatabaseUnavailable = QStringLiteral(
    "تعذر فتح قاعدة البيانات: تحقق من المساحة الحرة على القرص ومن صلاحيات مجلد البيانات.");
// Adjacent literals are joined with nothing between them; the blank that ends a piece keeps its
// last word apart from the next.
WEXA_TEXT_FIRST const QString kFileFailure = QStringLiteral(
    "تعذرت قراءة ملف أو مجلد أو الكتابة عليه أو استبداله: تحقق من صلاحيات مجلد البيانات ومن أن "
    "برنامجاً آخر لا يستخدمه.");
WEXA_TEXT_FIRST const QString kLockHeldTooLong = QStringLiteral(
    "نسخة أخرى من التطبيق تشغل قاعدة البيانات منذ مدة طويلة: انتظر حتى تنتهي أو أغلقها ثم أعد "
    "المحاولة.");
WEXA_TEXT_FIRST const QString kUnreadableData =
    QStringLiteral("تعذرت قراءة البيانات: الملف أو رد الخادم غير صالح أو تالف.");
WEXA_TEXT_FIRST const QString kDatabaseFailure =
    QStringLiteral("تعذر إتمام العملية على قاعدة البيانات؛ لم يُحفظ شيء منها.");
WEXA_TEXT_FIRST const QString kUnknownFailure =
    QStringLiteral("تعذر إتمام العملية بسبب خطأ داخلي غير متوقع؛ التفاصيل في سجل التطبيق.");
WEXA_TEXT_FIRST const QString kAmountBeyondBound =
    QStringLiteral("المبلغ غير صحيح أو يتجاوز الحد المسموح");
WEXA_TEXT_FIRST const QString kNameRequired = QStringLiteral("الاسم مطلوب");
WEXA_TEXT_FIRST const QString kOutOfMemory = QStringLiteral("لم تكفِ ذاكرة الجهاز لإتمام العملية.");
// Keep the %1 when rewording: without it QString::arg has nowhere to put the file name.
WEXA_TEXT_FIRST const QString kModuleMissing =
    QStringLiteral("تعذر تحميل جزء من التطبيق (%1): أعد تثبيت التطبيق ثم أعد المحاولة.");
WEXA_TEXT_FIRST const QString kModuleVersionMismatch = QStringLiteral(
    "جزء من التطبيق (%1) لا يطابق إصدار التطبيق: أعد تثبيت التطبيق ثم أعد المحاولة.");

}  // namespace wexa::support_text
