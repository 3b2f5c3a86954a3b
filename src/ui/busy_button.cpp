/*
 * Swaps the button's text for a centred spinner while busy, then restores the label kept from
 * construction.
 */
#include "ui/busy_button.h"

#include "ui/busy_indicator.h"

namespace wexa {

BusyButton::BusyButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent), _spinner(new BusyIndicator(this, 18, Qt::white)), _label(text) {
    _spinner->hide();
}

void BusyButton::setBusy(bool busy) {
    if (busy == _busy) {
        return;
    }
    _busy = busy;
    // Leaving the busy state enables the button, even if a caller had disabled it before.
    setEnabled(!busy);
    setText(busy ? QString() : _label);
    _spinner->setVisible(busy);
    _spinner->move((width() - _spinner->width()) / 2, (height() - _spinner->height()) / 2);
}

void BusyButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    // Keeps the spinner centred when a layout resizes the button mid-wait.
    _spinner->move((width() - _spinner->width()) / 2, (height() - _spinner->height()) / 2);
}

}  // namespace wexa
