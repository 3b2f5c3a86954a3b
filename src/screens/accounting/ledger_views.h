#pragma once

#include "access/app_user.h"
#include "screens/accounting/account_tree_logic.h"
#include "screens/accounting/accounts_balances_logic.h"
#include "screens/accounting/hub_views.h"

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QDialog>
#include <QWidget>

class QComboBox;
class QLabel;
class QBoxLayout;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QToolButton;

namespace wexa {

class BusyButton;
class WexaResponsiveGrid;

// The statement's lines as a table.
class StatementModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setStatement(const Statement& statement);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<StatementLine> _lines;
};

// The statement's lines as cards on narrow screens: one item of a few lines each.
class StatementCardsModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void setStatement(const Statement& statement);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<StatementLine> _lines;
};

// The filtered accounts of the tree picker as cards on narrow screens.
class AccountCardsModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void setRows(const AccountBalanceRows& rows, std::optional<qint64> selectedAccountId);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    AccountBalanceRows _rows;
    std::optional<qint64> _selected;
};

// The filtered accounts of the tree picker as a table.
class AccountTreeModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setRows(const AccountBalanceRows& rows);
    const AccountBalanceRows& rows() const { return _rows; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    AccountBalanceRows _rows;
};

// The full-window account tree with its totals, a search and a type filter;
// accepted, it names the account picked. Enter on a row or its double click
// picks it; Down in the search moves into the list.
class AccountTreePicker : public QDialog {
    Q_OBJECT
public:
    AccountTreePicker(AccountBalanceRows rows, std::optional<qint64> selectedAccountId,
                      QWidget* parent = nullptr);
    std::optional<qint64> pickedAccountId() const { return _picked; }
    QLineEdit* searchField() const { return _search; }
    QTableView* table() const { return _table; }
    bool differenceWarns() const { return _filter.differenceWarns(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refilter();
    void pick(int row);
    void relayout();

    AccountTreeLogic _filter;
    std::optional<qint64> _selectedAccountId;
    std::optional<qint64> _picked;
    AccountTreeModel* _model;
    QLineEdit* _search;
    QComboBox* _type;
    QLabel* _count;
    QLabel* _difference = nullptr;
    QStackedWidget* _listOrEmpty;
    QStackedWidget* _tableOrCards;
    QTableView* _table;
    AccountCardsModel* _cardsModel;
    QListView* _cards;
    QBoxLayout* _filters;
    QLabel* _hint;
    bool _phone = false;
};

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
    void refresh();
    void pickDay(bool start);

    AccountsBalancesLogic _logic;
    QList<QLabel*> _figures;
    WexaResponsiveGrid* _summaryGrid = nullptr;
    BusyButton* _postOld;
    QPushButton* _reload;
    QPushButton* _openTree;
    QLabel* _launcher;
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
};

// The ledger in three tabs: balances and statement, the chart of accounts and
// the posted entries.
class AccountsLedgerPage : public QWidget {
    Q_OBJECT
public:
    AccountsLedgerPage(const AppUser& user, const TablePageFactory& tables,
                       QWidget* parent = nullptr);
    AccountsLedgerBalancesView* balances() const { return _balances; }
    QTabWidget* tabs() const { return _tabs; }
    // Shown again in its hub: the first tab, its figures loaded again.
    void restart();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTabWidget* _tabs;
    AccountsLedgerBalancesView* _balances;
};

}  // namespace wexa
