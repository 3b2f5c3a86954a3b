/*
 * Makes the labels shared by the settings screens; without a parent, the caller or its layout must
 * take ownership.
 */
#include "screens/shell/settings_widgets.h"

#include <QLabel>

namespace wexa::settings_widgets {

QLabel* heavyLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setWeight(QFont::ExtraBold);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

QLabel* latinText(const QString& text) {
    auto* label = new QLabel(text);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Needed along with AlignLeft: in an inherited right-to-left direction Qt would mirror left to
    // right.
    label->setLayoutDirection(Qt::LeftToRight);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace wexa::settings_widgets
