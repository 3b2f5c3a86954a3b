/*
 * Sets up the finance hub by adding the accounts, assets and day close sections to the screens it
 * is given, then leaves the rest to HubPage. Each added section is a pair of functions, one that
 * makes the page and one that restarts it. The pages draw on the caller's table factory.
 */
#include "screens/accounting/accounting_center_page.h"

#include "screens/accounting/accounting_texts.h"
#include "screens/accounting/accounts_ledger_page.h"
#include "screens/accounting/official_tabbed_data_page.h"
#include "support/shared_texts.h"

namespace wexa {

namespace {

using namespace accounting_text;

// The cast is not checked at run time, so this may only be paired with a maker that returns an
// OfficialTabbedDataPage, as the assets and day close sections do.
void restartTabbed(QWidget* page) {
    static_cast<OfficialTabbedDataPage*>(page)->restart();
}

HubScreens withTabbedPages(const AppUser& user, HubScreens screens) {
    const TablePageFactory tables = screens.tables;
    // Without a table factory the three pages could not be filled, so the screens go back
    // unchanged.
    if (!tables) {
        return screens;
    }
    // The functions and the user are captured by value, because the makers can run long after this
    // call has ended.
    const std::function<void(QWidget*)> reload = screens.reloadTable;
    screens.sections.insert(
        QStringLiteral("accounts"),
        {[user, tables] { return new AccountsLedgerPage(user, tables); },
         [](QWidget* page) { static_cast<AccountsLedgerPage*>(page)->restart(); }});
    screens.sections.insert(
        QStringLiteral("assets"),
        {[user, tables, reload] {
             auto* page = new OfficialTabbedDataPage(
                 kAssetsPageTitle, kAssetsPageSubtitle,
                 {{shared_text::kAssets, "assets", false, "assets"},
                  {kTabDepreciationRuns, "asset_depreciation_runs", true, {}},
                  {shared_text::kDepreciationLines, "asset_depreciation_lines", true, {}}},
                 user, tables);
             page->setReload(reload);
             return page;
         },
         restartTabbed});
    screens.sections.insert(QStringLiteral("day_close"),
                            {[user, tables, reload] {
                                 auto* page = new OfficialTabbedDataPage(
                                     kDayClosePageTitle, kDayClosePageSubtitle,
                                     {{kTabDayCloses, "day_closes", true, {}},
                                      {shared_text::kJournalBatches, "journal_batches", true, {}}},
                                     user, tables);
                                 page->setReload(reload);
                                 return page;
                             },
                             restartTabbed});
    return screens;
}

}  // namespace

// The sections are added inside the initializer list because the base class takes the complete set
// when it is constructed.
AccountingCenterPage::AccountingCenterPage(const AppUser& user, HubScreens screens, QWidget* parent)
    : HubPage(user, HubLogic(HubLogic::financeSections()),
              withTabbedPages(user, std::move(screens)), kFinanceHubTitle, kFinanceHubSubtitle,
              QStringLiteral("account_balance"), parent) {
    setObjectName(QStringLiteral("AccountingCenterPage"));
}

}  // namespace wexa
