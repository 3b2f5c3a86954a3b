/*
 * Declares a flat, read-only table over CardLine values. lineAt() returns the whole line behind a
 * row, including the database row that no column shows.
 */
#pragma once

#include "screens/pharmacy/medicine_cards_logic.h"

#include <QAbstractTableModel>

#include <vector>

namespace wexa {

class CardsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The header titles follow this order. ColumnCount must stay last, so that it equals the
    // number of real columns, 9.
    enum Column { Item, Generic, Strength, Form, Packing, Stock, Rx, Reorder, Edit, ColumnCount };
    static constexpr int kPrescriptionRole = Qt::UserRole + 1;

    explicit CardsTableModel(QObject* parent = nullptr);
    void setLines(std::vector<CardLine> lines);
    const CardLine& lineAt(int row) const { return _lines.at(static_cast<size_t>(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<CardLine> _lines;
};

}  // namespace wexa
