/*
 * Brings a widget into view by moving the vertical bar of each scroll area whose content holds it,
 * walking outward from its parent. revealWhenLaidOut() queues the work for the event loop, and
 * reveal() then measures and scrolls.
 */
#include "ui/reveal.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace wexa {

namespace {

void reveal(QWidget* target, int margin) {
    // Pending layout work is run now, so the positions and bar ranges read below are current.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (QWidget* up = target->parentWidget(); up != nullptr; up = up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        if (area == nullptr || area->widget() == nullptr || !area->widget()->isAncestorOf(target)) {
            continue;
        }
        QScrollBar* bar = area->verticalScrollBar();
        const int top = target->mapTo(area->widget(), QPoint(0, 0)).y();
        const int bottom = top + target->height();
        const int room = area->viewport()->height();
        int value = bar->value();
        // A target taller than the room shows its top; one below the view
        // comes up until its bottom, or its top when that is sooner.
        if (top - margin < value || bottom - top + 2 * margin > room) {
            value = top - margin;
        } else if (bottom + margin > value + room) {
            // With value 100, room 300, margin 8 and a bottom of 450, the bar goes to 158.
            value = bottom + margin - room;
        }
        bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
    }
}

}  // namespace

void revealWhenLaidOut(QWidget* target, int margin) {
    if (target == nullptr) {
        return;
    }
    // The timer dies with the target.
    QTimer::singleShot(0, target, [target = QPointer<QWidget>(target), margin] {
        if (target != nullptr && target->isVisible()) {
            reveal(target, margin);
        }
    });
}

}  // namespace wexa
