#pragma once

#include <QString>

// The texts of the administrative write-off and edit of vouchers, as the
// rows and journal entries carry them.
namespace wexa::voucher_admin_text {

inline const QString kHiddenNotePrefixWriteOff = QStringLiteral("شطب إداري: ");
inline const QString kHiddenNotePrefixEdit = QStringLiteral("تعديل إداري: ");
inline const QString kReversalNotePrefix = QStringLiteral("سند عكسي مخفي بسبب: ");
inline const QString kReversalDescriptionPrefix = QStringLiteral("عكس إداري للسند رقم ");
inline const QString kReasonInfix = QStringLiteral(" | السبب: ");
inline const QString kCorrectionInfix = QStringLiteral(" | تعديل للسند رقم ");
inline const QString kCorrectionColon = QStringLiteral(": ");
inline const QString kCorrectionPrefix = QStringLiteral("تعديل للسند رقم ");
// Our own refusals: an action without a reason, and a second action on a
// voucher that an earlier one already hid (a retry must not reverse it twice).
inline const QString kReasonRequired = QStringLiteral("سبب الإجراء الإداري مطلوب");
inline const QString kAlreadyHidden =
    QStringLiteral("السند مخفي مسبقاً بإجراء إداري ولا يمكن شطبه أو تعديله مرة أخرى");

}  // namespace wexa::voucher_admin_text
