#include "ui/transient_notice.h"

#include "ui/app_theme.h"
#include "ui/wexa_summary_strip.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace wexa {

namespace {

constexpr char kKeepClear[] = "wexaNoticeKeepsClear";

// What a notice in `window` stands clear of, in the window's coordinates.
QList<QRect> keptClearRects(QWidget* window, const QWidget* notice) {
    QList<QRect> rects;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget == notice || !widget->isVisible() || widget->window() != window ||
            !TransientNotice::keptClear(widget))
            continue;
        rects << QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
    }
    return rects;
}

// A form's controls in `window`: its buttons, or also the fields typed in.
QList<QRect> controlRects(QWidget* window, const QWidget* notice, bool withFields) {
    QList<QRect> rects;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget == notice || !widget->isVisible() || widget->window() != window)
            continue;
        const bool field = qobject_cast<QLineEdit*>(widget) != nullptr ||
                           qobject_cast<QComboBox*>(widget) != nullptr ||
                           qobject_cast<QAbstractSpinBox*>(widget) != nullptr ||
                           qobject_cast<QPlainTextEdit*>(widget) != nullptr ||
                           qobject_cast<QTextEdit*>(widget) != nullptr;
        if (qobject_cast<QAbstractButton*>(widget) != nullptr || (withFields && field))
            rects << QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
    }
    return rects;
}

// `at` moved up above whatever of `clear` it would cover, one after the
// other; false when that would take it off the window's top.
bool standAbove(QRect& at, const QList<QRect>& clear) {
    for (bool moved = true; moved;) {
        moved = false;
        for (const QRect& kept : clear) {
            if (at.intersects(kept)) {
                at.moveBottom(kept.top() - 8);
                moved = true;
            }
        }
        if (at.top() < 8)
            return false;
    }
    return true;
}

}  // namespace

void TransientNotice::keepClear(QWidget* widget) {
    widget->setProperty(kKeepClear, true);
}

bool TransientNotice::keptClear(const QWidget* widget) {
    return widget->property(kKeepClear).toBool() ||
           qobject_cast<const WexaSummaryStrip*>(widget) != nullptr;
}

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
    QRect at((window->width() - this->width()) / 2, window->height() - height() - 24, this->width(),
             height());
    // Up above whatever it would cover, but never off the window's top. Over
    // a form, the person reads why it was refused while correcting it: the
    // notice stands clear of its fields and buttons where the form has room
    // (over its title), else at least of its buttons, which stay in reach.
    const QList<QRect> clear = keptClearRects(window, this);
    const QRect bottom = at;
    bool placed = false;
    if (qobject_cast<QDialog*>(window) != nullptr) {
        placed = standAbove(at, clear + controlRects(window, this, true));
        if (!placed) {
            at = bottom;
            placed = standAbove(at, clear + controlRects(window, this, false));
        }
    }
    if (!placed) {
        at = bottom;
        standAbove(at, clear);
    }
    at.moveTop(std::max(8, at.top()));
    move(at.topLeft());
}

bool TransientNotice::eventFilter(QObject* object, QEvent* event) {
    if (object == parentWidget() && event->type() == QEvent::Resize) {
        place();
        // Again once the window's layouts have followed the new size, so
        // that it stands clear of the totals where they now are.
        QTimer::singleShot(0, this, [this] { place(); });
    }
    return false;
}

}  // namespace wexa
