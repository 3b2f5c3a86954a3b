/*
 * Declares the texts of the quick-create dialogs, some defined for them alone and some borrowed
 * from the general interface texts.
 */
#pragma once

#include "ui/ui_texts.h"

#include <QString>

// The quick-create dialogs' own texts.
// Their wording is in quick_create_texts.cpp.
namespace wexa::quick_create_text {

extern const QString kNoCustomerPermission;
extern const QString kAddCustomerTitle;
extern const QString kCustomerName;
// A reference and not a copy, so the wording is kept in ui_text alone. The other borrowed names
// below work the same way.
inline const QString& kCancel = ui_text::kCancel;
inline const QString& kSave = ui_text::kSave;
extern const QString kAddCustomerConfirm;
extern const QString kAddCustomerMessage;
extern const QString kAddCustomerConfirmTitle;
extern const QString kAddCustomerFailed;
extern const QString kNoSupplierPermission;
extern const QString kAddSupplierTitle;
extern const QString kSupplierName;
extern const QString kAddSupplierConfirm;
extern const QString kAddSupplierMessage;
extern const QString kAddSupplierConfirmTitle;
extern const QString kAddSupplierFailed;
inline const QString& kNoBankPermission = ui_text::kNoBankPermission;
inline const QString& kBankName = ui_text::kBankName;
extern const QString kBankDetails;
// Holds a %1 place for the account's name, which a rewording must keep.
extern const QString kCreateBankMessage;
extern const QString kNewBankName;

}  // namespace wexa::quick_create_text
