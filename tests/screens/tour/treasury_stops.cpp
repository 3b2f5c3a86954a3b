/*
 * Builds two tour stops for the treasury section of the finance hub, one on the cash tab and one
 * on the bank tab. Both go through the same helper, which makes sure the sample entries exist,
 * opens the section, selects a bank if needed and then switches tab. The sample is written through
 * the ledger services, and a flag kept for the life of the process stops the second stop from
 * writing it again.
 */
#include "screens/tour/treasury_stops.h"

#include "access/auth_service.h"
#include "db/app_database.h"
#include "ledger/accounting_service.h"
#include "ledger/payment_accounts_service.h"
#include "ledger/treasury_service.h"
#include "screens/accounting/accounting_center_page.h"
#include "screens/accounting/treasury_page.h"
#include "support/values.h"

#include <QDate>
#include <QTabBar>
#include <QTest>

namespace wexa::test {

namespace {

using Kind = TourStop::Kind;

// A second bank with a few deposits and transfers, and a cash payment, once.
void addTreasurySample() {
    static bool added = false;
    if (added) {
        return;
    }
    // Set before any row is written, so later calls return above even if this one is cut short by
    // an exception.
    added = true;
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    const qint64 cash = TreasuryService::instance().loadSnapshot().cashAccountId;
    // The bank is made before the transaction because the entries need its account id. A user must
    // be signed in, as the current user's id is read directly.
    const PaymentAccountOption bank = PaymentAccountsService::instance().createBankAccount(
        QStringLiteral("B-01"), QStringLiteral("IBAN IQ00 0001"),
        QStringLiteral("بنك الرافدين - الحساب الجاري"), AuthService::instance().currentUser()->id);
    AppDatabase::instance().db().transaction([&](Transaction& tx) {
        AccountingService& ledger = AccountingService::instance();
        const qint64 expense = toInt(
            tx.scalar("SELECT id FROM accounts WHERE UPPER(type)='EXPENSE' ORDER BY id LIMIT 1"));
        const QDate first(QDate::currentDate().year(), 1, 1);
        // Four deposits move 500, 540, 580 and 620 from cash to the bank, on 2, 7, 12 and 17
        // January. Both sides of an entry use the same expression, which keeps it balanced.
        for (int day = 0; day < 4; ++day) {
            const QString date = first.addDays(day * 5 + 1).toString(Qt::ISODate);
            ledger.addBalancedEntryTx(tx, context, date,
                                      QStringLiteral("إيداع نقدية المبيعات في البنك"),
                                      {journalLine(bank.accountId, 500 + day * 40, 0),
                                       journalLine(cash, 0, 500 + day * 40)},
                                      0, 900 + day, QStringLiteral("VOUCHER"));
        }
        // This payment leaves from the bank, not from cash. With 2240 deposited and 320 paid, the
        // bank is left with 1920.
        ledger.addBalancedEntryTx(
            tx, context, first.addDays(20).toString(Qt::ISODate),
            QStringLiteral("سداد فاتورة مورد الأدوية بتحويل بنكي"),
            {journalLine(expense, 320, 0), journalLine(bank.accountId, 0, 320)}, 0, 41,
            QStringLiteral("PURCHASE_PAYMENT"));
    });
}

// The treasury section of the finance hub, loaded, on the given tab.
QWidget* treasury(AppTour& tour, int tab) {
    addTreasurySample();
    auto* hub = qobject_cast<AccountingCenterPage*>(
        tour.openShellPage(QStringLiteral("accounting_center"), "wexa::AccountingCenterPage"));
    auto* page =
        hub ? qobject_cast<TreasuryPage*>(hub->selectSectionByKey(QStringLiteral("treasury")))
            : nullptr;
    if (page == nullptr) {
        tour.fail(QStringLiteral("no treasury section in the finance hub"));
        return nullptr;
    }
    std::ignore = QTest::qWaitFor([&] { return !page->logic().loading(); }, 20000);
    const QList<PaymentAccountOption> banks = page->logic().bankAccounts();
    // The list of banks is read after the first load has ended. Selecting one can start another
    // load, hence the second wait.
    if (tab == TreasuryLogic::BankTab && !banks.isEmpty()) {
        page->logic().selectBank(banks.last().accountId);
        std::ignore = QTest::qWaitFor([&] { return !page->logic().loading(); }, 20000);
    }
    page->tabs()->setCurrentIndex(tab);
    // The page's logic may follow the tab bar with a delay, so the stop waits up to five seconds
    // for the two to agree.
    std::ignore = QTest::qWaitFor([&] { return page->logic().tab() == tab; }, 5000);
    tour.settle();
    return &tour.window;
}

}  // namespace

void addTreasuryStops(QList<TourStop>& stops) {
    const QList<int> widths{1280, 680};
    stops.append({QStringLiteral("11g_treasury_cash"),
                  Kind::Window,
                  [](AppTour& tour) { return treasury(tour, TreasuryLogic::CashTab); },
                  {},
                  true,
                  widths});
    stops.append({QStringLiteral("11h_treasury_bank"),
                  Kind::Window,
                  [](AppTour& tour) { return treasury(tour, TreasuryLogic::BankTab); },
                  {},
                  true,
                  widths});
}

}  // namespace wexa::test
