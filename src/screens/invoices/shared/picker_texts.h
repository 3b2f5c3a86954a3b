#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The pickers' own texts.
// Their wording is in picker_texts.cpp.
namespace wexa::picker_text {

extern const QString kPickCustomer;
extern const QString kPickMedicineForSale;
inline const QString& kItemSearchTitle = ui_text::kItemSearchTitle;
extern const QString kColumnId;
inline const QString& kCancel = ui_text::kCancel;
extern const QString kItemHint;
extern const QString kItemSearchHint;
extern const QString kNoItems;
inline const QString& kAddNewItem = ui_text::kAddNewItem;
extern const QString kDisplaySeparator;
extern const QString kDisplayPurchase;
extern const QString kDisplaySale;

}  // namespace wexa::picker_text

namespace wexa::picker_text {

// Shown under the search field when a search fails; the rows stay.
extern const QString kSearchFailed;

}  // namespace wexa::picker_text
