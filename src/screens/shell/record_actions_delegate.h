#pragma once

#include <QStyledItemDelegate>

namespace wexa {

// Draws the edit and delete icons of the actions column and answers their clicks.
class RecordActionsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    RecordActionsDelegate(bool edit, bool remove, QObject* parent = nullptr);
    void setActions(bool edit, bool remove);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    // Where the two buttons of a cell lie, in reading order (edit first).
    QRect editRect(const QStyleOptionViewItem& option) const;
    QRect deleteRect(const QStyleOptionViewItem& option) const;

signals:
    void editRequested(int row);
    void deleteRequested(int row);

private:
    bool _edit;
    bool _remove;
};

}  // namespace wexa
