#pragma once

#include <QString>

// The texts of the administrative write-off and edit of vouchers, as the
// rows and journal entries carry them.
// Their wording is in voucher_admin_texts.cpp.
namespace wexa::voucher_admin_text {

extern const QString kHiddenNotePrefixWriteOff;
extern const QString kHiddenNotePrefixEdit;
extern const QString kReversalNotePrefix;
extern const QString kReversalDescriptionPrefix;
extern const QString kReasonInfix;
extern const QString kCorrectionInfix;
extern const QString kCorrectionColon;
extern const QString kCorrectionPrefix;
// Our own refusals: an action without a reason, and a second action on a
// voucher that an earlier one already hid (a retry must not reverse it twice).
extern const QString kReasonRequired;
extern const QString kAlreadyHidden;

}  // namespace wexa::voucher_admin_text
