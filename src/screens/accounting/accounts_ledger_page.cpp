/*
 * Builds the ledger page: one column with a header and a tab widget, where the first tab is the
 * balances view and the other two are table screens made by the caller's factory. The tab order
 * matters, since restart() goes to tab 0 and expects the balances there. Each resize then picks
 * between the wide and the phone look of the tab bar.
 */
#include "screens/accounting/accounts_ledger_page.h"

#include "screens/accounting/accounting_texts.h"
#include "support/shared_texts.h"
#include "ui/page_header.h"
#include "ui/responsive.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace wexa {

namespace {

using namespace accounting_text;

}  // namespace

AccountsLedgerPage::AccountsLedgerPage(const AppUser& user, const TablePageFactory& tables,
                                       QWidget* parent)
    : QWidget(parent), _tabs(new QTabWidget), _balances(new AccountsLedgerBalancesView) {
    setObjectName(QStringLiteral("AccountsLedgerPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new PageHeader(shared_text::kChartOfAccounts, kLedgerSubtitle));
    _tabs->addTab(_balances, kTabBalances);
    _tabs->addTab(
        tables({kTabChart, {QStringLiteral("accounts")}, false, user, QStringLiteral("accounts")}),
        kTabChart);
    _tabs->addTab(tables({kPostedTableTitle,
                          {QStringLiteral("journal_entries"), QStringLiteral("journal_lines")},
                          true,
                          std::nullopt,
                          {}}),
                  kTabPosted);
    column->addWidget(_tabs, 1);
}

void AccountsLedgerPage::restart() {
    _tabs->setCurrentIndex(0);
    // Reloads the balances alone; the two table tabs get no call from here.
    _balances->logic().load();
}

void AccountsLedgerPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // From 680 wide the three tabs share the width; narrower, the bar scrolls.
    const bool phone = WexaResponsive::isPhoneWidth(width());
    _tabs->tabBar()->setExpanding(!phone);
    _tabs->tabBar()->setUsesScrollButtons(phone);
    _tabs->setDocumentMode(!phone);
}

}  // namespace wexa
