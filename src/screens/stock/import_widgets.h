#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// What the item import page and its dialogs share.
namespace wexa::import_widgets {

// The font at `factor` times its size, whether it is sized in points or pixels.
QFont scaled(QFont font, double factor);
QLabel* wrappedLabel(const QString& text, QWidget* parent = nullptr);

}  // namespace wexa::import_widgets
