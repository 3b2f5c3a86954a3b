/*
 * Sets up a wrapping label in the "muted" role, passing its initial text through mixedText()
 * first.
 */
#include "ui/py_muted.h"

#include "support/mixed_text.h"
#include "ui/view_parts.h"

namespace wexa {

PyMuted::PyMuted(const QString& text, QWidget* parent, Qt::Alignment alignment)
    : QLabel(mixedText(text), parent) {
    setProperty("role", QStringLiteral("muted"));
    setAlignment(alignment);
    setWordWrap(true);
    setFontSize(this, 11.5, 600);
}

}  // namespace wexa
