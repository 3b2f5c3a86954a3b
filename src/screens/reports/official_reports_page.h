#pragma once

#include "screens/reports/report_table_model.h"
#include "screens/reports/reports_logic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

class QLabel;
class QStackedWidget;

namespace wexa {

class BusyIndicator;
class PyTableScroll;
class WexaCard;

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
    // The least width the table is given: 145 per visible column, within 560..1280.
    static int minimumTableWidth(int visibleColumns);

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

// The column chooser: one box per header; "اعتماد" only while one is ticked.
class ColumnChooserDialog : public QDialog {
    Q_OBJECT
public:
    ColumnChooserDialog(const QString& title, const QStringList& headers, const QSet<int>& visible,
                        QWidget* parent = nullptr);
    QSet<int> chosen() const;
    const QList<QCheckBox*>& boxes() const { return _boxes; }
    QPushButton* applyButton() const { return _apply; }

private:
    QList<QCheckBox*> _boxes;
    QPushButton* _apply;
};

// The day picker of the period's ends: the day typed as YYYY-MM-DD, from
// 2020-01-01 to 2100-01-01; the choice is enabled only for such a day.
class DayPickerDialog : public QDialog {
    Q_OBJECT
public:
    DayPickerDialog(const QDate& initial, QWidget* parent = nullptr);
    // The typed day, or an invalid date while it is not one the picker offers.
    QDate day() const;
    QLineEdit* edit() const { return _edit; }
    QPushButton* chooseButton() const { return _choose; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* _edit;
    QPushButton* _choose;
};

// The reports screen: sales, purchases, stock movement and the detailed
// journal reports of one period.
class OfficialReportsPage : public QWidget {
    Q_OBJECT
public:
    explicit OfficialReportsPage(QWidget* parent = nullptr);
    ReportsLogic& logic() { return _logic; }

    QPushButton* refreshButton() const { return _refresh; }
    QPushButton* fromButton() const { return _fromButton; }
    QPushButton* toButton() const { return _toButton; }
    QTabWidget* tabs() const { return _tabs; }
    ReportTableCard* salesCard() const { return _salesCard; }
    // The chooser or day picker open now, if any.
    QDialog* openDialog() const { return _dialog; }

private:
    QWidget* buildTitle();
    QWidget* buildFilters();
    QWidget* moneyTab(QWidget*& kpis, ReportTableCard* card);
    QWidget* inventoryTab();
    QWidget* detailTab();
    void render();
    void showKpis(QWidget* bar, const reports::MoneyKpis& kpis);
    void pickDay(bool start);
    void chooseColumns(ReportTableCard* card);
    void connectCard(ReportTableCard* card);

    ReportsLogic _logic;
    QPushButton* _refresh = nullptr;
    BusyIndicator* _spinner = nullptr;
    QPushButton* _fromButton = nullptr;
    QPushButton* _toButton = nullptr;
    QComboBox* _grouping = nullptr;
    QComboBox* _status = nullptr;
    QTabWidget* _tabs = nullptr;
    QWidget* _salesKpis = nullptr;
    QWidget* _purchaseKpis = nullptr;
    ReportTableCard* _salesCard = nullptr;
    ReportTableCard* _purchaseCard = nullptr;
    ReportTableCard* _inventoryCard = nullptr;
    ReportTableCard* _detailCard = nullptr;
    QLineEdit* _inventorySearch = nullptr;
    QLineEdit* _detailSearch = nullptr;
    QComboBox* _detailScope = nullptr;
    QComboBox* _detailMode = nullptr;
    QPointer<QDialog> _dialog;
};

}  // namespace wexa
