#pragma once

#include <QFont>
#include <QStyledItemDelegate>

namespace wexa {

// Draws a preview line: the row's number in a round badge, the name, the
// status in its colour, the details, and the review button or the decision.
class ImportRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ImportRowDelegate(QObject* parent = nullptr);
    void setBusy(bool busy) { _busy = busy; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // Where the review button of a line lies.
    QRect buttonRect(const QStyleOptionViewItem& option) const;

signals:
    void reviewRequested(int row);

private:
    bool _busy = false;
    mutable QFont _measuredFont;
    mutable int _lineSpacing = 0;
};

}  // namespace wexa
