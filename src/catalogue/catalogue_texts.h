#pragma once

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
inline const QString kUnnamedStore = QStringLiteral("المخزن");

// Header texts, compared with a cell's matching identity.
inline const QStringList kNameHeaders = {
    QStringLiteral("اسم الصنف"), QStringLiteral("الصنف"),        QStringLiteral("اسم الدواء"),
    QStringLiteral("item name"), QStringLiteral("product name"), QStringLiteral("medicine name"),
    QStringLiteral("name")};
inline const QStringList kBarcodeHeaders = {QStringLiteral("باركود"), QStringLiteral("الباركود"),
                                            QStringLiteral("barcode"), QStringLiteral("gtin"),
                                            QStringLiteral("ean")};
inline const QStringList kQuantityHeaders = {
    QStringLiteral("الكمية المطلوبة"), QStringLiteral("كميه مطلوبه"),
    QStringLiteral("requested quantity"), QStringLiteral("requested qty"),
    QStringLiteral("qty requested")};

}  // namespace wexa::catalogue_text
