#pragma once

#include "support/shared_texts.h"

#include <QString>
#include <QStringList>

// The messages of the workbook reader and of the item catalogue import,
// exactly as the users see them.
namespace wexa::catalogue_text {

inline const QString kNotAWorkbook = QStringLiteral("الملف ليس مصنف Excel بصيغة xlsx");
inline const QString kOldExcelFormat = QStringLiteral(
    "الملف بصيغة Excel القديمة (xls)؛ افتحه في Excel واحفظه بصيغة xlsx ثم أعد المحاولة.");
inline const QString kEncryptedWorkbook =
    QStringLiteral("الملف محمي بكلمة مرور؛ أزل الحماية واحفظه من جديد ثم أعد المحاولة.");
inline const QString kFileTooLarge =
    QStringLiteral("حجم ملف Excel يتجاوز الحد المسموح للاستيراد (50 ميغابايت).");
inline const QString kWorkbookTooLarge =
    QStringLiteral("محتوى مصنف Excel يتجاوز الحدود المسموح بها للاستيراد.");
inline const QString kXmlDeclarationsRefused =
    QStringLiteral("مصنف Excel يحتوي تعريفات XML غير مسموح بها (DTD).");

inline const QString kEmptyWorkbook = QStringLiteral("ملف Excel فارغ.");
inline const QString kNoNameColumn = QStringLiteral(
    "لم أجد عمود \"اسم الصنف\" داخل الملف. تأكد أن الملف يحتوي على جدول أصناف واضح.");
inline const QString kNoReadableRows =
    QStringLiteral("لم أجد أي أصناف قابلة للقراءة بعد رأس الجدول.");
inline const QString kInvalidNameNote = QStringLiteral("اسم الصنف غير صالح بعد التنظيف.");
inline const QString kDuplicateNotePrefix = QStringLiteral("مكرر داخل نفس الملف مع الصف ");
inline const QString kSeveralMatchesNote =
    QStringLiteral("يوجد أكثر من صنف مطابق؛ يلزم اختيار يدوي.");
inline const QString kSimilarItemNote =
    QStringLiteral("تشابه مرتفع مع صنف موجود؛ لن يتم الدمج تلقائيًا.");
inline const QString& kUnnamedStore = shared_text::kStore;

// Header texts, compared with a cell's matching identity.
inline const QStringList kNameHeaders = {
    QStringLiteral("اسم الصنف"),    shared_text::kItem,
    QStringLiteral("اسم الدواء"),   QStringLiteral("item name"),
    QStringLiteral("product name"), QStringLiteral("medicine name"),
    QStringLiteral("name")};
inline const QStringList kBarcodeHeaders = {shared_text::kBarcodeWord, shared_text::kBarcode,
                                            QStringLiteral("barcode"), QStringLiteral("gtin"),
                                            QStringLiteral("ean")};
inline const QStringList kQuantityHeaders = {
    QStringLiteral("الكمية المطلوبة"), QStringLiteral("كميه مطلوبه"),
    QStringLiteral("requested quantity"), QStringLiteral("requested qty"),
    QStringLiteral("qty requested")};

// The commit of an analysed catalogue.
inline const QString kAlreadyCommitted =
    QStringLiteral("هذا الملف سبق اعتماده؛ لن يتم استيراده مرة ثانية.");
inline const QString kCommittedMeanwhile =
    QStringLiteral("هذا الملف سبق اعتماده؛ تم إيقاف التكرار.");
inline const QString& kUnresolvedPrefix = shared_text::kThereArePrefix;
inline const QString kUnresolvedSuffix = QStringLiteral(" صف يحتاج مراجعة قبل الاعتماد.");
inline const QString kStoreNotInCompany =
    QStringLiteral("المخزن المحدد غير موجود ضمن الشركة الحالية.");
inline const QString kRowPrefix = QStringLiteral("الصف ");
inline const QString kRowPendingSuffix = QStringLiteral(" يحتاج مراجعة.");
inline const QString kRowNoLinkSuffix = QStringLiteral(": لم يتم اختيار الصنف المراد الربط به.");
inline const QString kRowLinkGoneSuffix = QStringLiteral(": الصنف المرتبط لم يعد موجودًا.");
inline const QString kRowSeveralMatchesSuffix =
    QStringLiteral(": ظهرت أكثر من مطابقة أثناء الاعتماد. أعد فحص الملف.");
inline const QString kCreateFailedPrefix = QStringLiteral("تعذر إنشاء الصنف في الصف ");
inline const QString kNoItemForRowPrefix = QStringLiteral("تعذر تحديد الصنف للصف ");
inline const QString kGuardTripped =
    QStringLiteral("حاجز المحاسبة أوقف الاستيراد لأن حركة مالية أو مخزنية تغيرت بشكل غير متوقع.");

// What a created item card carries.
inline const QString kImportedCategory = QStringLiteral("مستورد من Excel");
inline const QString& kImportedUnitName = shared_text::kPieceUnit;
inline const QString kImportedNotesPrefix = QStringLiteral("استيراد دليل أصناف من Excel: ");
inline const QString kImportedNotesRow = QStringLiteral(" / صف ");
inline const QString kImportedNotesSuffix =
    QStringLiteral(". لا تمثل أسعار أو كميات الملف مخزونًا أو تكلفة محاسبية.");

}  // namespace wexa::catalogue_text
