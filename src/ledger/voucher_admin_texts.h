#pragma once

#include <QString>

// The texts of the administrative write-off and edit of vouchers, as the
// rows and journal entries carry them.
// Their wording is in voucher_admin_texts.cpp.
namespace wexa::voucher_admin_text {

extern const QString kHiddenNoteWriteOff;
extern const QString kHiddenNoteEdit;
extern const QString kReversalNote;
extern const QString kReversalDescription;
extern const QString kCorrectionAfterDescription;
extern const QString kCorrection;
// Our own refusals: an action without a reason, and a second action on a
// voucher that an earlier one already hid (a retry must not reverse it twice).
extern const QString kReasonRequired;
extern const QString kAlreadyHidden;

}  // namespace wexa::voucher_admin_text
