#pragma once

#include "reports/report_values.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

namespace wexa {

// The rows of a report as a table of its visible columns; cells are made only
// for the rows a view shows.
class ReportTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ReportTableModel(QObject* parent = nullptr);
    void setReport(const QStringList& headers, reports::SharedRows rows, const QList<int>& visible);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList _headers;
    reports::SharedRows _rows;
    QList<int> _visible;
};

}  // namespace wexa
