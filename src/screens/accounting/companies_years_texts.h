#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The texts of the companies and fiscal years screen, as the system words them.
// Their wording is in companies_years_texts.cpp.
namespace wexa::companies_years_text {

extern const QString kRefusal;
extern const QString kTitle;
extern const QString kSubtitle;
extern const QString kYearLabel;
extern const QString kYearChoice;
inline const QString& kApply = ui_text::kApply;
extern const QString kTablesTitle;
extern const QString kVendorOnlyNotice;
extern const QString kChooseAllFirst;
extern const QString kConfirmTitle;
extern const QString kConfirmMessage;
extern const QString kConfirmLabel;
extern const QString kContextChanged;
// Our own wording of the line above the choices.
extern const QString kChoiceHint;

}  // namespace wexa::companies_years_text
