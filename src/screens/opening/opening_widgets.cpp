#include "screens/opening/opening_widgets.h"

#include <QLabel>
#include <QVBoxLayout>

#include <exception>

namespace wexa::opening_widgets {

// A field with its label above it, as one box of the form.
QWidget* labelled(const QString& label, QWidget* field, QLabel** labelOut, int width) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* title = new QLabel(label);
    column->addWidget(title);
    column->addWidget(field);
    if (labelOut)
        *labelOut = title;
    if (width > 0)
        box->setFixedWidth(width);
    return box;
}

}  // namespace wexa::opening_widgets
