#pragma once

#include <QString>

// Unit names the unit model falls back to, and the joint of a written-out stock.
namespace wexa::pharmacy_unit_text {

inline const QString kPieceUnit = QStringLiteral("قطعة");
inline const QString kPillUnit = QStringLiteral("حبة");
inline const QString kStripUnit = QStringLiteral("شريط");
inline const QString kBoxUnit = QStringLiteral("علبة");
inline const QString kStockPartJoint = QStringLiteral(" + ");

}  // namespace wexa::pharmacy_unit_text
