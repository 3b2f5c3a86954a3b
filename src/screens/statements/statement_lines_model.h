#pragma once

#include "screens/statements/entity_statement_logic.h"

#include <QAbstractTableModel>
#include <QList>
#include <QObject>

namespace wexa {

// The statement's lines as a table: date, reference, kind, description,
// debit, credit, running balance and status.
class StatementLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StatementLinesModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    void setLines(QList<EntityStatementLine> lines, QList<double> balances);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static constexpr int kDescriptionColumn = 3;
    static constexpr int kBalanceColumn = 6;

private:
    QList<EntityStatementLine> _lines;
    QList<double> _balances;
};

}  // namespace wexa
