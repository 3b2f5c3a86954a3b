/*
 * Ties the widgets of the reports screen to one ReportsLogic, which holds the period, the choices
 * and the rows. Four cards hold the report tables, and the filters, search fields and buttons are
 * reached through raw pointers that start null. The public accessors hand out those same pointers,
 * not copies, so a caller acts on the live widgets.
 */
#pragma once

#include "screens/reports/reports_logic.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

class QLabel;

namespace wexa {

class BusyIndicator;
class ReportTableCard;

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
    // `kpis` refers to the caller's pointer, so the builder can set it; one function can then
    // serve both _salesKpis and _purchaseKpis, each with its own card.
    QWidget* moneyTab(QWidget*& kpis, ReportTableCard* card);
    QWidget* inventoryTab();
    QWidget* detailTab();
    void render();
    void showKpis(QWidget* bar, const reports::MoneyKpis& kpis);
    void pickDay(bool start);
    void chooseColumns(ReportTableCard* card);
    void connectCard(ReportTableCard* card);

    // Held by value: it is destroyed before the QWidget base deletes the child widgets, so those
    // must not reach for it while they go.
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
    // Turns null by itself when the dialog is deleted, so openDialog() never gives a dangling
    // address.
    QPointer<QDialog> _dialog;
};

}  // namespace wexa
