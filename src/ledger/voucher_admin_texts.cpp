/*
 * Holds the Arabic wording that voucher write-offs and edits store in notes and descriptions or
 * throw as refusals, with placeholders numbered in the order the service passes its arguments.
 */
#include "ledger/voucher_admin_texts.h"

#include "support/texts_first.h"

namespace wexa::voucher_admin_text {

WEXA_TEXT_FIRST const QString kHiddenNoteWriteOff = QStringLiteral("شطب إداري: %1");
WEXA_TEXT_FIRST const QString kHiddenNoteEdit = QStringLiteral("تعديل إداري: %1");
WEXA_TEXT_FIRST const QString kReversalNote = QStringLiteral("سند عكسي مخفي بسبب: %1");
WEXA_TEXT_FIRST const QString kReversalDescription =
    QStringLiteral("عكس إداري للسند رقم %1 | السبب: %2");
// %1 is the typed description, %2 the original's number, %3 the reason; one arg() call fills all
// three, so a "%2" typed by the user stays literal.
WEXA_TEXT_FIRST const QString kCorrectionAfterDescription =
    QStringLiteral("%1 | تعديل للسند رقم %2: %3");
// Takes over when the trimmed description is empty, so the number moves to %1.
WEXA_TEXT_FIRST const QString kCorrection = QStringLiteral("تعديل للسند رقم %1: %2");
WEXA_TEXT_FIRST const QString kReasonRequired = QStringLiteral("سبب الإجراء الإداري مطلوب");
WEXA_TEXT_FIRST const QString kAlreadyHidden =
    QStringLiteral("السند مخفي مسبقاً بإجراء إداري ولا يمكن شطبه أو تعديله مرة أخرى");

}  // namespace wexa::voucher_admin_text
