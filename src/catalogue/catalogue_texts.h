#pragma once

#include "support/shared_texts.h"

#include <QString>
#include <QStringList>

// The messages of the workbook reader and of the item catalogue import,
// exactly as the users see them.
// Their wording is in catalogue_texts.cpp.
namespace wexa::catalogue_text {

extern const QString kNotAWorkbook;
extern const QString kOldExcelFormat;
extern const QString kEncryptedWorkbook;
extern const QString kFileTooLarge;
extern const QString kWorkbookTooLarge;
extern const QString kXmlDeclarationsRefused;

extern const QString kEmptyWorkbook;
extern const QString kNoNameColumn;
extern const QString kNoReadableRows;
extern const QString kInvalidNameNote;
extern const QString kDuplicateNote;
extern const QString kSeveralMatchesNote;
extern const QString kSimilarItemNote;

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
extern const QString kAlreadyCommitted;
extern const QString kCommittedMeanwhile;
extern const QString kUnresolved;
extern const QString kStoreNotInCompany;
extern const QString kRowBeyondBound;
extern const QString kRowPending;
extern const QString kRowNoLink;
extern const QString kRowLinkGone;
extern const QString kRowSeveralMatches;
extern const QString kCreateFailed;
extern const QString kNoItemForRow;
extern const QString kGuardTripped;

// What a created item card carries.
extern const QString kImportedCategory;
extern const QString kImportedNotes;

}  // namespace wexa::catalogue_text
