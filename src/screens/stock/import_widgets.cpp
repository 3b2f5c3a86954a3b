/*
 * Scales fonts and makes word-wrapping labels for the import screens.
 */
#include "screens/stock/import_widgets.h"

#include "support/mixed_text.h"

#include <QLabel>

#include <algorithm>

namespace wexa::import_widgets {

QFont scaled(QFont font, double factor) {
    // pixelSize() is -1 for a font sized in points. 12 pixels at 0.85 become 10.
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * factor + 0.5)));
    else
        font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

QLabel* wrappedLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(mixedText(text), parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace wexa::import_widgets
