/*
 * Defines the text that joins the levels of a written-out stock.
 */
#include "invoicing/pharmacy_unit_texts.h"

#include "support/texts_first.h"

namespace wexa::pharmacy_unit_text {

WEXA_TEXT_FIRST const QString kStockPartJoint = QStringLiteral(" + ");

}  // namespace wexa::pharmacy_unit_text
