#pragma once

#include <QString>

// The texts of the parts both invoice pages show: the save choice and the
// item column's grip. Their wording is in invoice_page_texts.cpp.
namespace wexa::invoice_page_text {

extern const QString kSaveChoiceTitlePrefix;
extern const QString kSaveChoiceBody;
extern const QString kSaveAndPrint;
extern const QString kGripTip;

}  // namespace wexa::invoice_page_text
