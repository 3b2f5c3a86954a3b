#pragma once

#include <QString>

// The letters and unit words the name normaliser of the ingredient suggestion
// folds and removes, exactly as typed by users.
namespace wexa::medicine_suggestion_text {

// Hamza forms and final letters folded to one spelling.
inline const QString kAlefHamzaAbove = QStringLiteral("أ");
inline const QString kAlefHamzaBelow = QStringLiteral("إ");
inline const QString kAlefMadda = QStringLiteral("آ");
inline const QString kAlef = QStringLiteral("ا");
inline const QString kAlefMaqsura = QStringLiteral("ى");
inline const QString kYeh = QStringLiteral("ي");
inline const QString kTehMarbuta = QStringLiteral("ة");
inline const QString kHeh = QStringLiteral("ه");
inline const QString kWawHamza = QStringLiteral("ؤ");
inline const QString kWaw = QStringLiteral("و");
inline const QString kYehHamza = QStringLiteral("ئ");

// Arabic strength units, in the order the pattern tries them.
inline const QString kArabicStrengthUnits = QStringLiteral("مغ|ملغ|غ|مل|وحده|وحدة");

}  // namespace wexa::medicine_suggestion_text
