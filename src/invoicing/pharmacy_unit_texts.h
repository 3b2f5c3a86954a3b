#pragma once

#include "support/shared_texts.h"

#include <QString>

// Unit names the unit model falls back to, and the joint of a written-out stock.
// Their wording is in pharmacy_unit_texts.cpp.
namespace wexa::pharmacy_unit_text {

inline const QString& kPieceUnit = shared_text::kPieceUnit;
inline const QString& kPillUnit = shared_text::kPillUnit;
inline const QString& kStripUnit = shared_text::kStripUnit;
inline const QString& kBoxUnit = shared_text::kBoxUnit;
extern const QString kStockPartJoint;

}  // namespace wexa::pharmacy_unit_text
