#pragma once

#include <QString>

// The shared views' own words, exactly as the users see them.
namespace wexa::ui_text {

inline const QString kCancel = QStringLiteral("إلغاء");

}  // namespace wexa::ui_text
