#pragma once

#include "screens/invoices/returns/return_logic.h"

#include <QAbstractTableModel>

namespace wexa {

// The lines of the return: the quantity column is the one edited.
class ReturnLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kQtyColumn = 6;
    ReturnLinesModel(returns::ReturnLogic& state, QObject* parent = nullptr);
    void reset();
    // Applies a typed text; true when it was clamped.
    bool applyText(int row, const QString& text);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void quantitiesChanged();

private:
    returns::ReturnLogic& _state;
};

}  // namespace wexa
