#pragma once

#include <QString>

// The letters and unit words the name normaliser of the ingredient suggestion
// folds and removes, exactly as typed by users.
// Their wording is in medicine_suggestion_texts.cpp.
namespace wexa::medicine_suggestion_text {

// Hamza forms and final letters folded to one spelling.
extern const QString kAlefHamzaAbove;
extern const QString kAlefHamzaBelow;
extern const QString kAlefMadda;
extern const QString kAlef;
extern const QString kAlefMaqsura;
extern const QString kYeh;
extern const QString kTehMarbuta;
extern const QString kHeh;
extern const QString kWawHamza;
extern const QString kWaw;
extern const QString kYehHamza;

// Arabic strength units, in the order the pattern tries them.
extern const QString kArabicStrengthUnits;

}  // namespace wexa::medicine_suggestion_text
