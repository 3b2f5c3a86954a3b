#pragma once

class QWidget;

namespace wexa {

// A save refused because of one field (a required field left empty): the
// keyboard goes into that field, its text selected, and the field is brought
// into view in every scroll area around it, so the person types the missing
// value at once rather than looking for it. Nothing happens for a field that
// is missing, hidden or disabled.
void focusRefusedField(QWidget* field);

}  // namespace wexa
