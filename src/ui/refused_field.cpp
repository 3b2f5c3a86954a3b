/*
 * Focuses a visible, enabled field, selects its text when it is a QLineEdit, and leaves the
 * scrolling to revealWhenLaidOut().
 */
#include "ui/refused_field.h"

#include "ui/reveal.h"

#include <QLineEdit>
#include <QWidget>

namespace wexa {

void focusRefusedField(QWidget* field) {
    if (field == nullptr || !field->isVisible() || !field->isEnabled())
        return;
    field->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->selectAll();
    revealWhenLaidOut(field);
}

}  // namespace wexa
