#include "ui/transient_notice.h"

#include "ui/app_theme.h"

#include <QEvent>
#include <QTimer>

#include <algorithm>

namespace wexa {

TransientNotice::TransientNotice(QWidget* window, const QString& text) : QLabel(text, window) {
    setObjectName(QStringLiteral("transientNotice"));
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    const QColor background = AppTheme::isDarkAt(window) ? QColor(0xFF1D2B3B) : QColor(0xFF263746);
    setStyleSheet(QStringLiteral("QLabel#transientNotice { background: %1; color: white; "
                                 "font-weight: 700; border-radius: 9px; padding: 10px 16px; }")
                      .arg(background.name()));
    window->installEventFilter(this);
}

TransientNotice* TransientNotice::show(QWidget* anchor, const QString& text, int milliseconds) {
    QWidget* window = anchor->window();
    auto* notice = new TransientNotice(window, text);
    notice->place();
    notice->QLabel::show();
    notice->raise();
    QTimer::singleShot(milliseconds, notice, &QObject::deleteLater);
    return notice;
}

void TransientNotice::place() {
    QWidget* window = parentWidget();
    const int width = std::min(560, window->width() - 32);
    setFixedWidth(std::max(120, width));
    adjustSize();
    move((window->width() - this->width()) / 2, window->height() - height() - 24);
}

bool TransientNotice::eventFilter(QObject* object, QEvent* event) {
    if (object == parentWidget() && event->type() == QEvent::Resize) {
        place();
    }
    return false;
}

}  // namespace wexa
