#pragma once

#include <QString>

// The default unit names a medicine card takes when none is given, exactly as
// the unit model reads them back.
namespace wexa::medicine_card_text {

inline const QString kBaseUnitName = QStringLiteral("حبة");
inline const QString kStripUnitName = QStringLiteral("شريط");
inline const QString kBoxUnitName = QStringLiteral("علبة");

}  // namespace wexa::medicine_card_text
