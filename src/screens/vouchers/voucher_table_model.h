/*
 * Declares a read-only, flat table model that keeps its own list of the rows on show.
 */
#pragma once

#include "support/row.h"

#include <QAbstractTableModel>

namespace wexa {

// The visible vouchers as a table model over the history's view.
class VoucherTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit VoucherTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    void setRows(Rows rows);
    // In table order, so a view's row number indexes it directly. The next setRows() replaces the
    // contents behind this reference.
    const Rows& shownRows() const { return _rows; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Rows _rows;
};

}  // namespace wexa
