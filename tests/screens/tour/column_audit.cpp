/*
 * Lists what a window hides sideways: it walks the window's visible descendants once, sends item
 * views to viewFaults, and measures summary strip labels, line edits and combo boxes with
 * cutAcross. Both paths use shownAcross, which clips a widget's width by its parents and the
 * window and leaves height out. Nothing is scrolled or resized, so the result describes the layout
 * as it stands when called.
 */
#include "screens/tour/column_audit.h"

#include "screens/tour/layout_audit.h"
#include "ui/wexa_summary_strip.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTreeView>

#include <algorithm>
#include <utility>

namespace wexa::test {

namespace {

bool shown(const QWidget* widget) {
    return widget->isVisible() && widget->width() > 0 && widget->height() > 0;
}

// The part of the widget's width its parents and the window leave shown,
// whatever its height: what lies below the fold is reached by scrolling down.
std::pair<int, int> shownAcross(const QWidget* widget, const QWidget* window) {
    const QRect whole = rectIn(widget, window);
    int left = whole.left();
    int right = whole.right();
    // A scroll area's viewport clips like any other parent, so what could be reached by scrolling
    // sideways still counts as cut.
    for (const QWidget* up = widget->parentWidget(); up != nullptr && up != window;
         up = up->parentWidget()) {
        const QRect by = rectIn(up, window);
        left = std::max(left, by.left());
        right = std::min(right, by.right());
    }
    left = std::max(left, 0);
    right = std::min(right, window->width() - 1);
    return {left, right};
}

bool cutAcross(const QWidget* widget, const QWidget* window) {
    // A field 200 wide at x = 1150 in a 1280 window spans 1150 to 1349, is clipped to 1279 and
    // keeps 130 pixels, so it is cut. Wholly outside, right falls below left and the count drops
    // to zero or less, which is reported too.
    const auto [left, right] = shownAcross(widget, window);
    return right - left + 1 < widget->width();
}

// Null for item views without columns, such as a plain list; viewFaults then reports nothing.
QHeaderView* columnsOf(QAbstractItemView* view) {
    if (auto* table = qobject_cast<QTableView*>(view)) {
        return table->horizontalHeader();
    }
    if (auto* tree = qobject_cast<QTreeView*>(view)) {
        return tree->header();
    }
    return nullptr;
}

QString headerTitle(const QHeaderView* header, int logical) {
    const QAbstractItemModel* model = header->model();
    return model != nullptr
               ? model->headerData(logical, header->orientation(), Qt::DisplayRole).toString()
               : QString();
}

QStringList viewFaults(QAbstractItemView* view, const QWidget* window) {
    QStringList faults;
    QHeaderView* header = columnsOf(view);
    if (header == nullptr || header->count() == 0) {
        return faults;
    }
    if (cutAcross(view, window)) {
        faults.append(QStringLiteral("table cut across: ") + describe(view, window));
    }
    QStringList outside;
    QStringList elided;
    // The viewport leaves out the frame, a row header and a vertical scroll bar, so this is the
    // width the columns really have.
    const int room = view->viewport()->width();
    for (int logical = 0; logical < header->count(); ++logical) {
        if (header->isSectionHidden(logical) || header->sectionSize(logical) == 0) {
            continue;
        }
        const QString title = headerTitle(header, logical);
        // Where the section lies in the view with the table scrolled to its
        // reading start.
        const int start = header->sectionPosition(logical);
        const int end = start + header->sectionSize(logical);
        // With room 900, a column from 850 to 970 is outside, while one ending at 901 passes by
        // the pixel of slack. An outside column is not tested for elision as well, and one without
        // a title is named by its logical index.
        if (end > room + 1) {
            outside.append(title.isEmpty() ? QString::number(logical) : title);
        } else if (header->isVisible() && !title.isEmpty() &&
                   header->sectionSizeHint(logical) > header->sectionSize(logical) + 1) {
            elided.append(QStringLiteral("%1 (%2 of %3 px)")
                              .arg(title)
                              .arg(header->sectionSize(logical))
                              .arg(header->sectionSizeHint(logical)));
        }
    }
    if (!outside.isEmpty()) {
        faults.append(QStringLiteral("columns outside the table's view (%1): %2")
                          .arg(outside.join(QStringLiteral(", ")), describe(view, window)));
    }
    if (!elided.isEmpty()) {
        faults.append(QStringLiteral("column titles elided (%1): %2")
                          .arg(elided.join(QStringLiteral(", ")), describe(view, window)));
    }
    return faults;
}

}  // namespace

QStringList columnFaults(QWidget* window) {
    QStringList faults;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // findChildren also reaches into dialogs owned by the window; their widgets have another
        // window() and are left out.
        if (!shown(widget) || widget->window() != window) {
            continue;
        }
        if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
            faults += viewFaults(view, window);
            continue;
        }
        // A total is a label exactly two levels below a strip: its parent's parent must be the
        // WexaSummaryStrip. qobject_cast accepts null, so a missing parent gives false.
        const bool total =
            qobject_cast<QLabel*>(widget) != nullptr &&
            qobject_cast<WexaSummaryStrip*>(widget->parentWidget() != nullptr
                                                ? widget->parentWidget()->parentWidget()
                                                : nullptr) != nullptr;
        // The line edit inside an editable combo box is skipped, since the combo is measured
        // itself.
        const bool field = (qobject_cast<QLineEdit*>(widget) != nullptr ||
                            qobject_cast<QComboBox*>(widget) != nullptr) &&
                           !isPartOfControl(widget, window);
        if ((total || field) && cutAcross(widget, window)) {
            faults.append((total ? QStringLiteral("total cut across: ")
                                 : QStringLiteral("field cut across: ")) +
                          describe(widget, window));
        }
    }
    return faults;
}

}  // namespace wexa::test
