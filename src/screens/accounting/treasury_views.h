#pragma once

#include "access/app_user.h"
#include "screens/accounting/treasury_logic.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QWidget>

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
class WexaCard;

// The movements of the shown treasury tab as a table, newest first.
class TreasuryMovementsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setMovements(const QList<TreasuryMovement>& movements);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<TreasuryMovement> _movements;
};

// Three text fields for a new bank account; it checks nothing itself.
class TreasuryBankDialog : public QDialog {
    Q_OBJECT
public:
    explicit TreasuryBankDialog(QWidget* parent = nullptr);
    TreasuryBankDraft draft() const;
    QLineEdit* nameField() const { return _name; }
    QLineEdit* codeField() const { return _code; }

private:
    QLineEdit* _name;
    QLineEdit* _code;
    QLineEdit* _details;
};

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
    QPushButton* rebuildButton() const;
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
    void refresh();
    void rebuildChips();
    void placeCards();

    TreasuryLogic _logic;
    PageHeader* _header;
    QPushButton* _addBank = nullptr;
    QPushButton* _copy;
    BusyButton* _rebuild;
    BusyButton* _refresh;
    QWidget* _cardsArea;
    QGridLayout* _cardsGrid;
    QList<WexaCard*> _cards;
    QList<QLabel*> _amounts;
    QList<QLabel*> _warnings;
    WexaCard* _bankCard;
    PyActionWrap* _chipWrap;
    QList<QPushButton*> _chips;
    QList<PaymentAccountOption> _chipBanks;
    QLineEdit* _search;
    QTabBar* _tabs;
    QStackedWidget* _content;
    QLabel* _empty;
    TreasuryMovementsModel* _model;
    QTableView* _table;
    int _cardColumns = 0;
};

}  // namespace wexa
