#pragma once

#include "access/app_user.h"
#include "screens/accounting/treasury_logic.h"
#include "screens/accounting/treasury_movements_model.h"

#include <QWidget>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTableView;

namespace wexa {

class BusyButton;
class PageHeader;
class PyActionWrap;
class PyPageFrame;
class WexaCard;

// The cash box and bank accounts: balances, the bank chips, a search, the
// cash and bank tabs with their movements, copy, catch-up posting and new
// bank accounts.
class TreasuryPage : public QWidget {
    Q_OBJECT
public:
    explicit TreasuryPage(const AppUser& user, QWidget* parent = nullptr);
    TreasuryLogic& logic() { return _logic; }
    // Shown again in its hub: the cash tab, its figures read again.
    void restart();
    PageHeader* header() const { return _header; }
    QPushButton* addBankButton() const { return _addBank; }
    QPushButton* copyButton() const { return _copy; }
    QPushButton* refreshButton() const;
    QList<QPushButton*> bankChips() const { return _chips; }
    QLineEdit* searchField() const { return _search; }
    QTabBar* tabs() const { return _tabs; }
    QTableView* table() const { return _table; }
    QLabel* emptyText() const { return _empty; }
    // Amount and warning line of each balance card: cash, banks, liquidity.
    QList<QLabel*> cardAmounts() const { return _amounts; }
    QList<QLabel*> cardWarnings() const { return _warnings; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader(PyPageFrame* frame);
    void buildCards(PyPageFrame* frame);
    QWidget* buildTools();
    void buildMovements(PyPageFrame* frame);
    void connectActions();
    void refresh();
    void rebuildChips();
    void placeCards();
    void orderTabs();

    TreasuryLogic _logic;
    PageHeader* _header;
    QPushButton* _addBank = nullptr;
    QPushButton* _copy;
    BusyButton* _rebuild;
    BusyButton* _refresh;
    QWidget* _cardsHolder;
    QWidget* _cardsArea;
    QGridLayout* _cardsGrid;
    QList<WexaCard*> _cards;
    QList<QLabel*> _amounts;
    QList<QLabel*> _warnings;
    WexaCard* _bankCard;
    QBoxLayout* _bankRow;
    PyActionWrap* _chipWrap;
    QList<QPushButton*> _chips;
    QList<PaymentAccountOption> _chipBanks;
    QLineEdit* _search;
    QTabBar* _tabs;
    QStackedWidget* _content;
    QLabel* _empty;
    TreasuryMovementsModel* _model;
    QTableView* _table;
    QWidget* _body;
    QBoxLayout* _bodyRow;
    QBoxLayout* _toolsRow = nullptr;
    int _cardColumns = 0;
    bool _side = false;
};

}  // namespace wexa
