/*
 * Defines the wording for held drafts that the header declares. Texts with numbered places such as
 * %1 are templates for QString::arg, so a rewording has to keep those places.
 */
#include "screens/invoices/counter/drafts_texts.h"

#include "support/texts_first.h"

namespace wexa::drafts_text {

WEXA_TEXT_FIRST const QString kIdPrefix = QStringLiteral("sale_hold_");
WEXA_TEXT_FIRST const QString kTitle = QStringLiteral("فاتورة %1");
WEXA_TEXT_FIRST const QString kHeld = QStringLiteral("تم تعليق الفاتورة الحالية");
WEXA_TEXT_FIRST const QString kCloseConfirmLabel = QStringLiteral("إغلاق المسودة");
WEXA_TEXT_FIRST const QString kCloseMessage =
    QStringLiteral("سيتم حذف المسودة المعلقة الحالية من قائمة الفواتير المعلقة. هل تريد المتابعة؟");
WEXA_TEXT_FIRST const QString kCloseTitle = QStringLiteral("تأكيد إغلاق الفاتورة المعلقة");
WEXA_TEXT_FIRST const QString kRenameTitle = QStringLiteral("تغيير اسم الفاتورة المعلقة");
WEXA_TEXT_FIRST const QString kRenameConfirmLabel = QStringLiteral("حفظ الاسم");
WEXA_TEXT_FIRST const QString kRenameMessage =
    QStringLiteral("هل تريد حفظ الاسم الجديد للفاتورة المعلقة؟");
WEXA_TEXT_FIRST const QString kRenameConfirmTitle = QStringLiteral("تأكيد تعديل اسم المسودة");
// HeldDraftsPanel::refresh() fills %1 with the title, %2 with the line count and %3 with the held
// sum, all in one arg() call, so a title that itself contains "%2" is left as typed.
WEXA_TEXT_FIRST const QString kTile = QStringLiteral("%1  —  %2 بنود  —  %3");
// The key named in this and the next three labels is only text: changing it here does not change
// the shortcut.
WEXA_TEXT_FIRST const QString kNewButton = QStringLiteral("➕ جديد (Ctrl+N)");
WEXA_TEXT_FIRST const QString kHoldButton = QStringLiteral("⏸ تعليق (F6)");
WEXA_TEXT_FIRST const QString kRenameButton = QStringLiteral("✏️ اسم (Ctrl+M)");
WEXA_TEXT_FIRST const QString kCloseButton = QStringLiteral("✖ إغلاق (Ctrl+W)");
WEXA_TEXT_FIRST const QString kAddCustomerButton = QStringLiteral("➕");

}  // namespace wexa::drafts_text
