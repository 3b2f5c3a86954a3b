#pragma once

#include "access/app_user.h"
#include "screens/accounting/accounts_balances_logic.h"
#include "screens/accounting/accounts_ledger_balances_view.h"
#include "screens/accounting/hub_screens.h"

#include <QWidget>

class QTabWidget;

namespace wexa {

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
