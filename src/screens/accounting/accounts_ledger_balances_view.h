#pragma once

#include "screens/accounting/account_tree_picker.h"
#include "screens/accounting/accounts_balances_logic.h"
#include "screens/accounting/statement_cards_model.h"
#include "screens/accounting/statement_model.h"

#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class QTableView;
class QVBoxLayout;

namespace wexa {

class BusyButton;
class PyPageFrame;
class WexaResponsiveGrid;

// The balances tab: the year's figures, the catch-up posting, the launcher of
// the account tree and the statement of the chosen account.
class AccountsLedgerBalancesView : public QWidget {
    Q_OBJECT
public:
    explicit AccountsLedgerBalancesView(QWidget* parent = nullptr);
    AccountsBalancesLogic& logic() { return _logic; }
    QPushButton* openTreeButton() const { return _openTree; }
    QPushButton* copyButton() const { return _copy; }
    QPushButton* fromButton() const { return _from; }
    QPushButton* toButton() const { return _to; }
    QTableView* statementTable() const { return _table; }
    QLabel* launcherLine() const { return _launcher; }
    WexaResponsiveGrid* summaryGrid() const { return _summaryGrid; }
    // The tree picker while it is open.
    AccountTreePicker* picker() const { return _picker; }
    void openAccountsTree();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildSummary(PyPageFrame* frame);
    void buildTreeLauncher(PyPageFrame* frame);
    void buildStatement(PyPageFrame* frame);
    void connectActions();
    void refresh();
    void pickDay(bool start);

    AccountsBalancesLogic _logic;
    QList<QLabel*> _figures;
    WexaResponsiveGrid* _summaryGrid = nullptr;
    BusyButton* _postOld;
    QPushButton* _reload;
    QPushButton* _openTree;
    QLabel* _launcher;
    // The posting and refresh actions: beside the tree's button from 680
    // wide, under the figures on a phone.
    QWidget* _actions = nullptr;
    QVBoxLayout* _summaryColumn = nullptr;
    QHBoxLayout* _launcherRow = nullptr;
    QStackedWidget* _statementParts;
    QLabel* _statementMessage;
    QLabel* _statementTitle;
    QPushButton* _from;
    QPushButton* _to;
    QPushButton* _copy;
    QLabel* _opening;
    StatementModel* _model;
    QTableView* _table;
    QStackedWidget* _tableOrCards;
    QStackedWidget* _linesOrEmpty;
    QLabel* _noLines;
    StatementCardsModel* _cardsModel;
    QListView* _cards;
    bool _phone = false;
    AccountTreePicker* _picker = nullptr;
    QWidget* _statementCard = nullptr;
    // The account whose statement was last brought into view.
    std::optional<qint64> _revealed;
    // Below this the statement's table scrolls sideways.
    static constexpr int kStatementLeastWidth = 640;
};

}  // namespace wexa
