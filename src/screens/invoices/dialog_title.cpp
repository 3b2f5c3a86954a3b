/*
 * Builds a heading label in an 18-pixel, black-weight font; it has no parent until the caller
 * places it.
 */
#include "screens/invoices/dialog_title.h"

#include <QLabel>

namespace wexa::sales {

QLabel* dialogTitle(const QString& text) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setPixelSize(18);
    font.setWeight(QFont::Black);
    label->setFont(font);
    return label;
}

}  // namespace wexa::sales
