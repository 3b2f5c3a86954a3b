#pragma once

#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QString>

// The sales packages' own texts.
namespace wexa::package_text {

inline const QString& kBaseUnitName = ui_text::kBaseUnitName;
inline const QString kNoPackages =
    QStringLiteral("لا توجد باقات فعالة. يمكنك إدارتها من المخازن والأصناف ← الباقات.");
inline const QString kChooseTitle = QStringLiteral("اختيار باقة للبيع");
inline const QString kCodePrefix = QStringLiteral("الكود: ");
inline const QString kNoCode = QStringLiteral("—");
inline const QString kNotesSeparator = QStringLiteral("  •  ");
inline const QString& kCancel = ui_text::kCancel;
inline const QString kNoSellableItems = QStringLiteral("الباقة لا تحتوي أصنافًا فعالة قابلة للبيع.");
inline const QString kAvailable = QStringLiteral(": متاح ");
inline const QString kRequired = QStringLiteral(" / مطلوب ");
inline const QString kShortage = QStringLiteral("لا يمكن إضافة الباقة بسبب نقص المخزون: ");
inline const QString kJoin = QStringLiteral("، ");
inline const QString kAddedPrefix = QStringLiteral("تمت إضافة باقة ");
inline const QString& kAddedValue = shared_text::kValueInfix;

}  // namespace wexa::package_text
