#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The sales packages' own texts.
// Their wording is in package_texts.cpp.
namespace wexa::package_text {

extern const QString kNoPackages;
extern const QString kChooseTitle;
extern const QString kDetail;
extern const QString kNoCode;
inline const QString& kCancel = ui_text::kCancel;
extern const QString kNoSellableItems;
extern const QString kShortageEntry;
extern const QString kShortage;
extern const QString kJoin;
extern const QString kAdded;

}  // namespace wexa::package_text
