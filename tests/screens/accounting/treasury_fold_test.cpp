// What a cashier reads of the cash box's movements in the finance hub's
// treasury, opened by keys in the host's window at the sizes of a till with
// the side panel open: several whole rows before any scrolling.
#include "context/app_settings_service.h"
#include "db/app_database.h"
#include "ledger/accounting_service.h"
#include "ledger/payment_accounts_service.h"
#include "ledger/treasury_service.h"
#include "screens/accounting/accounting_center_page.h"
#include "screens/accounting/accounting_texts.h"
#include "screens/accounting/treasury_page.h"
#include "screens/shell/composed_shell.h"
#include "screens/tour/layout_audit.h"
#include "support/values.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>

#include <gtest/gtest.h>

namespace wexa {
namespace {

using test::waitUntil;

class TreasuryFoldTest : public test::TillShellTest {
protected:
    void SetUp() override {
        test::TillShellTest::SetUp();
        _admin = signInAsAdmin();
        // A bank account (its chip shows as it does in a pharmacy that banks)
        // and more cash movements than any window shows at once.
        const CompanyContext context = AppSettingsService::instance().getCurrentContext();
        const qint64 cash = TreasuryService::instance().loadSnapshot().cashAccountId;
        const PaymentAccountOption bank = PaymentAccountsService::instance().createBankAccount(
            QStringLiteral("B-01"), QStringLiteral("IBAN IQ00 0001"),
            QStringLiteral("بنك الحساب الجاري"), _admin.id);
        AppDatabase::instance().db().transaction([&](Transaction& tx) {
            const QDate first(QDate::currentDate().year(), 1, 1);
            for (int day = 0; day < kMovements; ++day) {
                ledger(tx, context, first.addDays(day), bank.accountId, cash, 100 + day);
            }
        });
    }

    static void ledger(Transaction& tx, const CompanyContext& context, QDate date, qint64 bank,
                       qint64 cash, double amount) {
        AccountingService::instance().addBalancedEntryTx(
            tx, context, date.toString(Qt::ISODate), QStringLiteral("إيداع في البنك"),
            {journalLine(bank, amount, 0), journalLine(cash, 0, amount)}, 0, 0,
            QStringLiteral("VOUCHER"));
    }

    // The finance hub by the side panel's keys, then Tab to the treasury's
    // section button and Enter: the treasury once its movements are listed.
    TreasuryPage* openTreasuryByKeys() {
        composeShell(GetParam(), _admin);
        auto* hub = openByKeys<AccountingCenterPage>(QStringLiteral("accounting_center"));
        if (hub == nullptr)
            return nullptr;
        QPushButton* section = nullptr;
        for (QPushButton* button : hub->sectionButtons()) {
            if (button->text() == accounting_text::kSecTreasuryTitle)
                section = button;
        }
        if (section == nullptr || !test::tabTo(section)) {
            ADD_FAILURE() << "the treasury's section button is not reached by Tab";
            return nullptr;
        }
        test::press(Qt::Key_Return);
        TreasuryPage* page = nullptr;
        const bool listed = waitUntil([&] {
            page = qobject_cast<TreasuryPage*>(hub->currentScreen());
            return page != nullptr && page->isVisible() && !page->logic().loading() &&
                   page->table()->isVisible() && page->table()->model()->rowCount() >= kMovements;
        });
        test::runPendingEvents();
        return listed ? page : nullptr;
    }

    static constexpr int kMovements = 9;
    AppUser _admin;
};

INSTANTIATE_TEST_SUITE_P(TillSizes, TreasuryFoldTest,
                         ::testing::Values(QSize(1280, 720), QSize(1366, 768)), test::tillSizeName);

// At least five movements are read whole under the table's header, the
// newest first, with the balances and the bank chip above them.
TEST_P(TreasuryFoldTest, FiveMovementsAreReadWithinTheFirstScreen) {
    TreasuryPage* page = openTreasuryByKeys();
    ASSERT_NE(page, nullptr);
    QTableView* table = page->table();
    const QRect seen = test::visibleRectIn(table->viewport(), window.get());
    int whole = 0;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        const QRect drawn(table->viewport()->mapTo(window.get(), cell.topLeft()), cell.size());
        if (seen.contains(QRect(seen.left(), drawn.top(), 1, drawn.height())))
            ++whole;
    }
    EXPECT_GE(whole, 5) << test::describe(table, window.get()).toStdString();
    for (QWidget* above : {static_cast<QWidget*>(page->cardAmounts().last()),
                           static_cast<QWidget*>(page->bankChips().value(0)),
                           static_cast<QWidget*>(page->searchField())}) {
        ASSERT_NE(above, nullptr);
        EXPECT_TRUE(test::wholeInView(above)) << test::describe(above, window.get()).toStdString();
    }
}

// Tab goes from the header's last action through the bank chips, then the
// search and the tabs, as they are read.
TEST_P(TreasuryFoldTest, TabFollowsTheReadingOrder) {
    TreasuryPage* page = openTreasuryByKeys();
    ASSERT_NE(page, nullptr);
    QList<QWidget*> expected;
    for (QPushButton* chip : page->bankChips())
        expected << chip;
    expected << page->searchField() << page->tabs();
    ASSERT_GE(expected.size(), 4);
    page->refreshButton()->setFocus(Qt::TabFocusReason);
    for (QWidget* next : expected) {
        test::press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next)
            << test::describe(QApplication::focusWidget(), window.get()).toStdString();
    }
}

}  // namespace
}  // namespace wexa
