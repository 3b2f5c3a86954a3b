/*
 * Lets a quantity cell be typed in through a restricted line edit: createEditor builds it,
 * setEditorData fills it from the edit role and setModelData writes its text back to that role.
 */
#pragma once

#include <QStyledItemDelegate>

namespace wexa {

// The quantity editor: digits, "." and ","; clamped at every key.
class ReturnQuantityDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};

}  // namespace wexa
