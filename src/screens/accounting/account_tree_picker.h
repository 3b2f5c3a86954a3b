#pragma once

#include "screens/accounting/account_cards_model.h"
#include "screens/accounting/account_tree_logic.h"
#include "screens/accounting/account_tree_model.h"
#include "screens/accounting/accounts_balances_logic.h"

#include <QDialog>
#include <QWidget>

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;
class QTableView;
class QVBoxLayout;

namespace wexa {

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
    void buildHeader(QVBoxLayout* column);
    void buildFigures(QVBoxLayout* column);
    void buildFilters(QVBoxLayout* column);
    void buildList(QVBoxLayout* column);
    void connectList();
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

}  // namespace wexa
