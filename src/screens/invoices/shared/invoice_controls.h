#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The buttons and headings the invoice pages, their dialogs and the counter's
// phone sheet are built from, so that they look alike.
namespace wexa::invoice_controls {

QPushButton* button(const QString& label, bool primary = false, QWidget* parent = nullptr);
QLabel* heading(const QString& label);
QLabel* strong(const QString& label, int pixels, QColor color = {});

}  // namespace wexa::invoice_controls
