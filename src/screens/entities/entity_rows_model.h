#pragma once

#include "screens/entities/entity_records_logic.h"

#include <QAbstractTableModel>

namespace wexa {

// The rows of the page as a table model; cells are made when painted.
class EntityRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit EntityRowsModel(QObject* parent = nullptr);
    void setRows(const TableDefinition& definition, const QStringList& columns, const Rows& rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList _columns;
    QStringList _labels;
    Rows _rows;
};

}  // namespace wexa
