#pragma once

#include "screens/shell/generic_table_logic.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace wexa {

// The listed rows as a table model: one column per shown column and, when a
// row may be edited or deleted, a last "إجراءات" column drawn by the delegate.
// Nothing is built per row, so a long list scrolls as fast as a short one.
class RecordTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordTableModel(QObject* parent = nullptr);
    void setRows(const TableDefinition& definition, const QStringList& columns, const Rows& rows,
                 bool actions);
    const Row& rowAt(int row) const { return _rows.at(row); }
    bool hasActions() const { return _actions; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList _columns;
    QStringList _labels;
    Rows _rows;
    bool _actions = false;
};

}  // namespace wexa
