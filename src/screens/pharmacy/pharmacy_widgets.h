#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace wexa {

class BusyIndicator;

// What the pharmacy tabs and dialogs share: headings, icons, the spinner over
// a tab's content, the command buttons and captioned fields.
namespace pharmacy_widgets {

void clearLayout(QVBoxLayout* layout);
// Bold and a step larger, whether the font is sized in points or pixels.
QFont headingFont(QFont font);
QLabel* heading(const QString& text);
QLabel* iconLabel(const QString& icon, const QString& colour, int size = 22);
// A tab's spinner over a hidden scroll area whose column the data fills;
// the column, with the spinner and the scroll area through the pointers.
QVBoxLayout* spinnerOverScroll(QWidget* tab, int spacing, BusyIndicator** spinner,
                               QWidget** scroll);
// The pharmacy the installation is bound to; empty when the binding names
// none.
QString boundName();
QPushButton* actionButton(const QString& icon, const QString& text);
QWidget* labelled(const QString& label, QWidget* field);

}  // namespace pharmacy_widgets

}  // namespace wexa
