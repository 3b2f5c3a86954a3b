/*
 * Builds and feeds the line edit in which a return quantity is typed. Each edit goes to
 * ReturnLinesModel::applyText at once, and a text the model replaced comes back into the field,
 * selected. Committing the editor hands its text to the model once more, through setData.
 */
#include "screens/invoices/returns/return_quantity_delegate.h"

#include "screens/invoices/returns/return_lines_model.h"
#include "ui/number_text_validator.h"

#include <QLineEdit>

namespace wexa {

QWidget* ReturnQuantityDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                              const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setAlignment(Qt::AlignCenter);
    editor->setValidator(
        new NumberTextValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), editor));
    // Null for a model of another type, such as a proxy; typing then stays uncorrected and the
    // text reaches the model only on commit.
    auto* model = qobject_cast<ReturnLinesModel*>(const_cast<QAbstractItemModel*>(index.model()));
    const int row = index.row();
    // Clamped at every key, not only on leaving the field.
    connect(editor, &QLineEdit::textEdited, editor, [editor, model, row](const QString& typed) {
        if (model != nullptr && model->applyText(row, typed)) {
            // setText does not emit textEdited, so the corrected text does not run this handler
            // again.
            editor->setText(
                model->data(model->index(row, ReturnLinesModel::kQtyColumn), Qt::EditRole)
                    .toString());
            editor->selectAll();
        }
    });
    return editor;
}

void ReturnQuantityDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // A field the user has emptied counts as modified, so a data change does not refill it.
    auto* field = static_cast<QLineEdit*>(editor);
    // An editor opened by a typed key already holds that key.
    if (field->text().isEmpty() && !field->isModified())
        field->setText(index.data(Qt::EditRole).toString());
}

void ReturnQuantityDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                          const QModelIndex& index) const {
    model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

}  // namespace wexa
