/*
 * Defines the Arabic letters and unit words that the medicine name normaliser folds and removes.
 * Each letter is matched literally, so changing one changes the keys under which names are stored
 * and found.
 */
#include "invoicing/medicine_suggestion_texts.h"

#include "support/texts_first.h"

namespace wexa::medicine_suggestion_text {

WEXA_TEXT_FIRST const QString kAlefHamzaAbove = QStringLiteral("أ");
WEXA_TEXT_FIRST const QString kAlefHamzaBelow = QStringLiteral("إ");
WEXA_TEXT_FIRST const QString kAlefMadda = QStringLiteral("آ");
WEXA_TEXT_FIRST const QString kAlef = QStringLiteral("ا");
WEXA_TEXT_FIRST const QString kAlefMaqsura = QStringLiteral("ى");
WEXA_TEXT_FIRST const QString kYeh = QStringLiteral("ي");
WEXA_TEXT_FIRST const QString kTehMarbuta = QStringLiteral("ة");
WEXA_TEXT_FIRST const QString kHeh = QStringLiteral("ه");
WEXA_TEXT_FIRST const QString kWawHamza = QStringLiteral("ؤ");
WEXA_TEXT_FIRST const QString kWaw = QStringLiteral("و");
WEXA_TEXT_FIRST const QString kYehHamza = QStringLiteral("ئ");
// Inserted unescaped into a regular expression, where the bars separate alternatives.
WEXA_TEXT_FIRST const QString kArabicStrengthUnits = QStringLiteral("مغ|ملغ|غ|مل|وحده|وحدة");

}  // namespace wexa::medicine_suggestion_text
