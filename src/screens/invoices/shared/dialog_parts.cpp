/*
 * Makes small widgets without a parent; adding them to a dialog's layout gives them their owner.
 */
#include "screens/invoices/shared/dialog_parts.h"

#include <QLabel>
#include <QPushButton>

namespace wexa::sales {

QLabel* dialogTitle(const QString& text) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setPixelSize(18);
    font.setWeight(QFont::Black);
    label->setFont(font);
    return label;
}

QPushButton* noDefaultButton(const QString& label) {
    auto* button = new QPushButton(label);
    // Buttons inside a QDialog are auto-default unless told otherwise.
    button->setAutoDefault(false);
    return button;
}

}  // namespace wexa::sales
