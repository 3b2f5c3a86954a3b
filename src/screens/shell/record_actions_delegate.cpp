/*
 * Draws edit and delete icons inside a table cell and turns clicks on them into signals carrying
 * the row. Painting, clicks and tooltips all take their positions from the same two rectangle
 * methods, so what is drawn and what responds stay aligned. Anything outside the icons goes to the
 * base delegate.
 */
#include "screens/shell/record_actions_delegate.h"

#include "screens/shell/shell_texts.h"
#include "ui/app_theme.h"
#include "ui/icons.h"
#include "ui/ui_texts.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace wexa {

RecordActionsDelegate::RecordActionsDelegate(bool edit, bool remove, QObject* parent)
    : QStyledItemDelegate(parent), _edit(edit), _remove(remove) {}

// Only the flags change here; the icons on screen follow at the view's next repaint.
void RecordActionsDelegate::setActions(bool edit, bool remove) {
    _edit = edit;
    _remove = remove;
}

// A disabled action gets an empty rectangle, which contains no point, so the click and tooltip
// checks need no test of their own.
QRect RecordActionsDelegate::editRect(const QStyleOptionViewItem& option) const {
    if (!_edit)
        return {};
    const QRect cell = option.rect;
    const int size = 32;
    const int y = cell.center().y() - size / 2;
    const bool rtl = option.direction == Qt::RightToLeft;
    return rtl ? QRect(cell.right() - 8 - size, y, size, size)
               : QRect(cell.left() + 8, y, size, size);
}

QRect RecordActionsDelegate::deleteRect(const QStyleOptionViewItem& option) const {
    if (!_remove)
        return {};
    const QRect cell = option.rect;
    const int size = 32;
    const int y = cell.center().y() - size / 2;
    // Delete sits after edit when both are shown, at 8 + 32 + 6 = 46, and takes the edit position
    // at 8 otherwise. In a left-to-right cell starting at 100, edit covers 108 to 139 and delete
    // starts at 146. Right-to-left mirrors this from the right edge.
    const int offset = 8 + (_edit ? size + 6 : 0);
    const bool rtl = option.direction == Qt::RightToLeft;
    return rtl ? QRect(cell.right() - offset - size, y, size, size)
               : QRect(cell.left() + offset, y, size, size);
}

void RecordActionsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    // The base paints the cell first, since its background would otherwise cover the icons.
    QStyledItemDelegate::paint(painter, option, index);
    const auto* widget = option.widget;
    // The inset of 6 on each side leaves 20 of the 32 pixels, matching the requested icon size,
    // while the whole 32 stays clickable.
    if (_edit)
        painter->drawPixmap(editRect(option).adjusted(6, 6, -6, -6),
                            MaterialIcon::pixmap("edit", AppTheme::primary(widget), 20));
    if (_remove)
        painter->drawPixmap(deleteRect(option).adjusted(6, 6, -6, -6),
                            MaterialIcon::pixmap("delete", AppTheme::error(), 20));
}

bool RecordActionsDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                        const QStyleOptionViewItem& option,
                                        const QModelIndex& index) {
    // Acts on release, whichever button it was. Returning true marks the event as handled, so the
    // base never sees it.
    if (event->type() == QEvent::MouseButtonRelease) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (editRect(option).contains(at)) {
            emit editRequested(index.row());
            return true;
        }
        if (deleteRect(option).contains(at)) {
            emit deleteRequested(index.row());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool RecordActionsDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                      const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
    // Hovering over an icon shows the action's name in place of the base delegate's tooltip for
    // the cell.
    if (editRect(option).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), ui_text::kColumnEdit, view);
        return true;
    }
    if (deleteRect(option).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), shell_text::kDelete, view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace wexa
