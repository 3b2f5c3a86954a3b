/*
 * Holds the Arabic wording of the messages for reading a workbook and for analysing and committing
 * an item import. Texts with %1 or %2 are templates that the caller fills with arg(), so a new
 * wording has to keep the same markers.
 */
#include "catalogue/catalogue_texts.h"

#include "support/texts_first.h"

namespace wexa::catalogue_text {

WEXA_TEXT_FIRST const QString kNotAWorkbook = QStringLiteral("الملف ليس مصنف Excel بصيغة xlsx");
WEXA_TEXT_FIRST const QString kOldExcelFormat = QStringLiteral(
    "الملف بصيغة Excel القديمة (xls)؛ افتحه في Excel واحفظه بصيغة xlsx ثم أعد المحاولة.");
WEXA_TEXT_FIRST const QString kEncryptedWorkbook =
    QStringLiteral("الملف محمي بكلمة مرور؛ أزل الحماية واحفظه من جديد ثم أعد المحاولة.");
// The size limit is written out in the sentence, so it has to be changed together with the limit
// the reader applies.
WEXA_TEXT_FIRST const QString kFileTooLarge =
    QStringLiteral("حجم ملف Excel يتجاوز الحد المسموح للاستيراد (50 ميغابايت).");
WEXA_TEXT_FIRST const QString kWorkbookTooLarge =
    QStringLiteral("محتوى مصنف Excel يتجاوز الحدود المسموح بها للاستيراد.");
WEXA_TEXT_FIRST const QString kXmlDeclarationsRefused =
    QStringLiteral("مصنف Excel يحتوي تعريفات XML غير مسموح بها (DTD).");
// Thrown by analyzeBytes for a file of zero bytes, before any attempt to open it.
WEXA_TEXT_FIRST const QString kEmptyWorkbook = QStringLiteral("ملف Excel فارغ.");
// Quotes one of the headings in kNameHeaders; the advice helps only as long as that heading stays
// in the list.
WEXA_TEXT_FIRST const QString kNoNameColumn = QStringLiteral(
    "لم أجد عمود \"اسم الصنف\" داخل الملف. تأكد أن الملف يحتوي على جدول أصناف واضح.");
// Means that a heading was found but no row below it had a name.
WEXA_TEXT_FIRST const QString kNoReadableRows =
    QStringLiteral("لم أجد أي أصناف قابلة للقراءة بعد رأس الجدول.");
WEXA_TEXT_FIRST const QString kInvalidNameNote = QStringLiteral("اسم الصنف غير صالح بعد التنظيف.");
// %1 is the row number as the user sees it in Excel, counted from 1, of the first row with the
// same key.
WEXA_TEXT_FIRST const QString kDuplicateNote = QStringLiteral("مكرر داخل نفس الملف مع الصف %1.");
WEXA_TEXT_FIRST const QString kSeveralMatchesNote =
    QStringLiteral("يوجد أكثر من صنف مطابق؛ يلزم اختيار يدوي.");
WEXA_TEXT_FIRST const QString kSimilarItemNote =
    QStringLiteral("تشابه مرتفع مع صنف موجود؛ لن يتم الدمج تلقائيًا.");
WEXA_TEXT_FIRST const QString kAlreadyCommitted =
    QStringLiteral("هذا الملف سبق اعتماده؛ لن يتم استيراده مرة ثانية.");
WEXA_TEXT_FIRST const QString kCommittedMeanwhile =
    QStringLiteral("هذا الملف سبق اعتماده؛ تم إيقاف التكرار.");
WEXA_TEXT_FIRST const QString kUnresolved = QStringLiteral("يوجد %1 صف يحتاج مراجعة قبل الاعتماد.");
WEXA_TEXT_FIRST const QString kStoreNotInCompany =
    QStringLiteral("المخزن المحدد غير موجود ضمن الشركة الحالية.");
// %1 is the row and %2 the reason, so the reason must be a text that reads well after a colon.
WEXA_TEXT_FIRST const QString kRowBeyondBound = QStringLiteral("الصف %1: %2");
WEXA_TEXT_FIRST const QString kRowPending = QStringLiteral("الصف %1 يحتاج مراجعة.");
WEXA_TEXT_FIRST const QString kRowNoLink =
    QStringLiteral("الصف %1: لم يتم اختيار الصنف المراد الربط به.");
WEXA_TEXT_FIRST const QString kRowLinkGone =
    QStringLiteral("الصف %1: الصنف المرتبط لم يعد موجودًا.");
WEXA_TEXT_FIRST const QString kRowSeveralMatches =
    QStringLiteral("الصف %1: ظهرت أكثر من مطابقة أثناء الاعتماد. أعد فحص الملف.");
WEXA_TEXT_FIRST const QString kCreateFailed = QStringLiteral("تعذر إنشاء الصنف في الصف %1.");
WEXA_TEXT_FIRST const QString kNoItemForRow = QStringLiteral("تعذر تحديد الصنف للصف %1.");
WEXA_TEXT_FIRST const QString kGuardTripped =
    QStringLiteral("حاجز المحاسبة أوقف الاستيراد لأن حركة مالية أو مخزنية تغيرت بشكل غير متوقع.");
WEXA_TEXT_FIRST const QString kImportedCategory = QStringLiteral("مستورد من Excel");
// %2 is the row in the file. The second sentence stays on the item card to say that prices and
// quantities in the file are neither stock nor accounting cost.
WEXA_TEXT_FIRST const QString kImportedNotes = QStringLiteral(
    "استيراد دليل أصناف من Excel: %1 / صف %2. لا تمثل أسعار أو كميات الملف مخزونًا أو تكلفة "
    "محاسبية.");

}  // namespace wexa::catalogue_text
