#include "ledger/voucher_admin_texts.h"

#include "support/texts_first.h"

namespace wexa::voucher_admin_text {

WEXA_TEXT_FIRST const QString kHiddenNotePrefixWriteOff = QStringLiteral("شطب إداري: ");
WEXA_TEXT_FIRST const QString kHiddenNotePrefixEdit = QStringLiteral("تعديل إداري: ");
WEXA_TEXT_FIRST const QString kReversalNotePrefix = QStringLiteral("سند عكسي مخفي بسبب: ");
WEXA_TEXT_FIRST const QString kReversalDescriptionPrefix = QStringLiteral("عكس إداري للسند رقم ");
WEXA_TEXT_FIRST const QString kReasonInfix = QStringLiteral(" | السبب: ");
WEXA_TEXT_FIRST const QString kCorrectionInfix = QStringLiteral(" | تعديل للسند رقم ");
WEXA_TEXT_FIRST const QString kCorrectionColon = QStringLiteral(": ");
WEXA_TEXT_FIRST const QString kCorrectionPrefix = QStringLiteral("تعديل للسند رقم ");
WEXA_TEXT_FIRST const QString kReasonRequired = QStringLiteral("سبب الإجراء الإداري مطلوب");
WEXA_TEXT_FIRST const QString kAlreadyHidden =
    QStringLiteral("السند مخفي مسبقاً بإجراء إداري ولا يمكن شطبه أو تعديله مرة أخرى");

}  // namespace wexa::voucher_admin_text
