#pragma once

#include "ui/ui_texts.h"

#include <QString>

// The held drafts' own texts.
namespace wexa::drafts_text {

inline const QString kIdPrefix = QStringLiteral("sale_hold_");
inline const QString kTitlePrefix = QStringLiteral("فاتورة ");
inline const QString kHeld = QStringLiteral("تم تعليق الفاتورة الحالية");
inline const QString kCloseConfirmLabel = QStringLiteral("إغلاق المسودة");
inline const QString kCloseMessage =
    QStringLiteral("سيتم حذف المسودة المعلقة الحالية من قائمة الفواتير المعلقة. هل تريد المتابعة؟");
inline const QString kCloseTitle = QStringLiteral("تأكيد إغلاق الفاتورة المعلقة");
inline const QString kRenameTitle = QStringLiteral("تغيير اسم الفاتورة المعلقة");
inline const QString& kRenameLabel = ui_text::kColumnName;
inline const QString& kCancel = ui_text::kCancel;
inline const QString& kSave = ui_text::kSave;
inline const QString kRenameConfirmLabel = QStringLiteral("حفظ الاسم");
inline const QString kRenameMessage = QStringLiteral("هل تريد حفظ الاسم الجديد للفاتورة المعلقة؟");
inline const QString kRenameConfirmTitle = QStringLiteral("تأكيد تعديل اسم المسودة");

}  // namespace wexa::drafts_text

// The held drafts panel and the counter's quick-add buttons.
namespace wexa::drafts_text {

inline const QString kTileSeparator = QStringLiteral("  —  ");
inline const QString kTileLines = QStringLiteral(" بنود  —  ");
inline const QString kNewButton = QStringLiteral("➕ جديد (Ctrl+N)");
inline const QString kHoldButton = QStringLiteral("⏸ تعليق (F6)");
inline const QString kRenameButton = QStringLiteral("✏️ اسم (Ctrl+M)");
inline const QString kCloseButton = QStringLiteral("✖ إغلاق (Ctrl+W)");
inline const QString kAddCustomerButton = QStringLiteral("➕");
inline const QString& kAddBankTip = ui_text::kAddBank;

}  // namespace wexa::drafts_text
