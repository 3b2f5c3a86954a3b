/*
 * Declares a flat table model that shows the rows last passed to setRows and offers no editing.
 */
#pragma once

#include "screens/partners/partners_logic.h"

#include <QAbstractTableModel>

namespace wexa {

// The statement lines of the selected partner.
class PartnerStatementModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setRows(const Rows& rows);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // The model's own rows, replaced as a whole by setRows within a model reset.
    Rows _rows;
};

}  // namespace wexa
