#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The buttons and headings the counter's page, its dialogs and its phone
// sheet are built from, so that they look alike; the purchase page takes its
// buttons from here too.
namespace wexa::counter_controls {

QPushButton* button(const QString& label, bool primary = false, QWidget* parent = nullptr);
QLabel* heading(const QString& label);
QLabel* strong(const QString& label, int pixels, QColor color = {});

}  // namespace wexa::counter_controls
