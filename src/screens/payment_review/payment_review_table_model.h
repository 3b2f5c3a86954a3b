/*
 * Declares a flat, read-only table over a PaymentReviewLogic, whose owner calls refresh() after
 * changing it.
 */
#pragma once

#include "screens/payment_review/payment_review_logic.h"

#include <QAbstractTableModel>

namespace wexa {

// The notices as table rows, read from the screen's logic.
class PaymentReviewTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The values are the column numbers; headerData() lists its headings in this order and
    // columnCount() relies on Action being last.
    enum Column { Id, Customer, Amount, TransferDate, Reference, Status, Sync, Picture, Action };
    explicit PaymentReviewTableModel(const PaymentReviewLogic& logic, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void refresh();

private:
    // Held by reference, so the logic must outlive the model.
    const PaymentReviewLogic& _logic;
};

}  // namespace wexa
