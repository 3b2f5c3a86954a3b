#pragma once

#include "screens/statements/entity_statement_logic.h"
#include "screens/statements/statement_lines_model.h"
#include "screens/statements/statement_rows_tab.h"
#include "ui/calendar_day_dialog.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableView;

namespace wexa {

class BusyIndicator;

// The account statement of one customer, supplier or employee: an app bar
// with a back arrow, the header with the figures and the period, and the
// statement, invoices, vouchers and transfer-notice tabs. Shown as a page of
// its own; `backRequested` asks its holder to take it away (a page shown as a
// window of its own closes itself).
class OfficialEntityStatementPage : public QWidget {
    Q_OBJECT
public:
    // entityKind: "customer", "supplier" or "employee"; initialTab 0 opens the
    // statement, 1 the invoices (the vouchers for an employee).
    OfficialEntityStatementPage(const QString& entityKind, qint64 entityId,
                                const QString& entityName, int initialTab = 0,
                                QWidget* parent = nullptr);
    EntityStatementLogic& logic() { return _logic; }

    QPushButton* backButton() const { return _back; }
    QLabel* titleLabel() const { return _title; }
    QLabel* nameLabel() const { return _name; }
    QPushButton* refreshButton() const { return _refresh; }
    QPushButton* copyButton() const { return _copy; }
    QPushButton* fromButton() const { return _fromButton; }
    QPushButton* toButton() const { return _toButton; }
    QTabWidget* tabs() const { return _tabs; }
    QTableView* linesTable() const { return _linesTable; }
    QLabel* statLabel(int index) const { return _statValues.value(index); }
    StatementRowsTab* rowsTab(const QString& title) const;
    // The day picker open now, if any.
    CalendarDayDialog* openDialog() const { return _dialog; }

signals:
    void backRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QWidget* buildAppBar();
    QWidget* buildHeader();
    QWidget* buildStatementTab();
    void render();
    void pickDay(bool start);

    EntityStatementLogic _logic;
    QPushButton* _back = nullptr;
    QLabel* _title = nullptr;
    QLabel* _name = nullptr;
    BusyIndicator* _spinner = nullptr;
    QPushButton* _refresh = nullptr;
    QPushButton* _copy = nullptr;
    QList<QLabel*> _statValues;
    QPushButton* _fromButton = nullptr;
    QPushButton* _toButton = nullptr;
    QTabWidget* _tabs = nullptr;
    QStackedWidget* _linesBody = nullptr;
    QTableView* _linesTable = nullptr;
    StatementLinesModel* _linesModel = nullptr;
    QList<StatementRowsTab*> _rowTabs;
    QPointer<CalendarDayDialog> _dialog;
    bool _shownOnce = false;
};

}  // namespace wexa
