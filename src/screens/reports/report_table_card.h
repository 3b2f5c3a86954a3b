#pragma once

#include "reports/report_values.h"
#include "screens/reports/report_table_model.h"

#include <QFrame>
#include <QPushButton>
#include <QTableView>

class QStackedWidget;

namespace wexa {

class PyTableScroll;

// One report as a card: its title, the column chooser and copy buttons, and
// the visible columns of its rows (a model over a view).
class ReportTableCard : public QFrame {
    Q_OBJECT
public:
    ReportTableCard(const QString& title, QWidget* parent = nullptr);
    void setReport(const QStringList& headers, reports::SharedRows rows, const QList<int>& visible);
    const QString& title() const { return _title; }
    const QStringList& headers() const { return _headers; }
    const reports::SharedRows& rows() const { return _rows; }
    QPushButton* columnsButton() const { return _columnsButton; }
    QPushButton* copyButton() const { return _copyButton; }
    QTableView* table() const { return _table; }
    // The least width the table is given: what the visible columns' titles
    // need, at least kLeastTableWidth; below it the table scrolls sideways.
    int minimumTableWidth() const;
    static constexpr int kLeastTableWidth = 480;

signals:
    void chooseColumns();
    void copyRequested();

private:
    QString _title;
    QStringList _headers;
    reports::SharedRows _rows;
    QPushButton* _columnsButton;
    QPushButton* _copyButton;
    QStackedWidget* _body;
    QTableView* _table;
    PyTableScroll* _scroll;
    ReportTableModel* _model;
};

}  // namespace wexa
