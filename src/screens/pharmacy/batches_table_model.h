/*
 * Declares the table model that holds one BatchLine per row, in the order it was given them.
 */
#pragma once

#include "screens/pharmacy/batches_logic.h"

#include <QAbstractTableModel>

#include <vector>

namespace wexa {

class BatchesTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // ColumnCount has to stay last: with seven columns before it, its value is 7.
    enum Column { Drug, Lot, Expiry, Days, Quantity, Cost, Status, ColumnCount };
    // True for a dated batch past its expiry; the view paints it red.
    static constexpr int kExpiredRole = Qt::UserRole + 1;

    explicit BatchesTableModel(QObject* parent = nullptr);
    void setLines(std::vector<BatchLine> lines);
    // at() throws on a row outside the list, and the reference is good until the next setLines().
    const BatchLine& lineAt(int row) const { return _lines.at(static_cast<size_t>(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<BatchLine> _lines;
};

}  // namespace wexa
