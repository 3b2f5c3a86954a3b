// The finance and payments hubs, the account balances with a statement and
// the account tree picker.
#include "screens/tour/app_tour.h"

#include "db/app_database.h"
#include "ledger/accounting_service.h"
#include "screens/accounting/account_tree_picker.h"
#include "screens/accounting/accounting_center_page.h"
#include "screens/accounting/accounts_ledger_balances_view.h"
#include "screens/accounting/accounts_ledger_page.h"
#include "screens/accounting/hub_page.h"
#include "screens/shell/main_shell.h"
#include "support/values.h"

#include <QDate>
#include <QLineEdit>
#include <QTest>

namespace wexa::test {

namespace {

using Kind = TourStop::Kind;

// A month of credit sales to one customer, part of it paid in cash.
void addSampleLedger() {
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    const DatabaseHandle db = AppDatabase::instance().db();
    db.transaction([&](Transaction& tx) {
        AccountingService& ledger = AccountingService::instance();
        // The default accounts are ensured first, since cash and revenue are looked up in accounts
        // further down.
        ledger.ensureDefaultAccountsTx(tx, context);
        const qint64 customerId = toInt(tx.scalar("SELECT MIN(id) FROM customers"));
        const qint64 customer = ledger.ensureEntityAccountTx(
            tx, context, QStringLiteral("CUSTOMER"), customerId, QStringLiteral("أحمد علي"));
        // The type test passes over a heading of the same name.
        const qint64 cash = toInt(
            tx.scalar("SELECT id FROM accounts WHERE name=? AND UPPER(type)<>'HEADER' LIMIT 1",
                      {QStringLiteral("الصندوق")}));
        const qint64 revenue = toInt(
            tx.scalar("SELECT id FROM accounts WHERE UPPER(type)='REVENUE' ORDER BY id LIMIT 1"));
        const QDate today = QDate::currentDate();
        // Six sales and six receipts on 1, 4, 7, 10, 13 and 16 January of the current year. The
        // sales rise by 15 from 120 to 195, 945 in all, and each receipt takes off 60, 360 in all,
        // so these entries leave the customer owing 585. Both lines of an entry carry the same
        // amount, which keeps it balanced.
        for (int day = 0; day < 6; ++day) {
            const QString date = QDate(today.year(), 1, 1).addDays(day * 3).toString(Qt::ISODate);
            ledger.addBalancedEntryTx(
                tx, context, date, QStringLiteral("فاتورة بيع آجلة"),
                {journalLine(customer, 120 + day * 15, 0), journalLine(revenue, 0, 120 + day * 15)},
                0, 500 + day, QStringLiteral("SALE"));
            // Numbers 700 to 705 keep clear of the sales' 500 to 505.
            ledger.addBalancedEntryTx(tx, context, date, QStringLiteral("سند قبض نقدي"),
                                      {journalLine(cash, 60, 0), journalLine(customer, 0, 60)}, 0,
                                      700 + day, QStringLiteral("VOUCHER"));
        }
    });
}

AccountingCenterPage* financeHub(AppTour& tour) {
    return qobject_cast<AccountingCenterPage*>(
        tour.openShellPage(QStringLiteral("accounting_center"), "wexa::AccountingCenterPage"));
}

// The balances tab of the finance hub, loaded.
AccountsLedgerBalancesView* balances(AppTour& tour) {
    AccountingCenterPage* hub = financeHub(tour);
    // The pointer is null without a hub, without an accounts section or with a section of another
    // class. All three end in the failure below, on top of the one openShellPage() records for a
    // missing page.
    auto* ledger =
        hub ? qobject_cast<AccountsLedgerPage*>(hub->selectSectionByKey(QStringLiteral("accounts")))
            : nullptr;
    if (ledger == nullptr) {
        tour.fail(QStringLiteral("no accounts section in the finance hub"));
        return nullptr;
    }
    AccountsLedgerBalancesView* view = ledger->balances();
    // The wait gives up after 20 seconds without a failure of its own; callers get the view either
    // way.
    std::ignore = QTest::qWaitFor([&] { return !view->logic().loading(); }, 20000);
    return view;
}

// The first customer's statement in the balances tab; with an empty
// period, one after every line, whose buttons stay to leave it.
QWidget* customerStatement(AppTour& tour, bool emptyPeriod) {
    AccountsLedgerBalancesView* view = balances(tour);
    if (view == nullptr) {
        return nullptr;
    }
    // addSampleLedger() makes sure there is at least one customer account, so 11a has to be
    // entered before the statement stops.
    const qint64 id = toInt(AppDatabase::instance().db().scalar(
        "SELECT account_id FROM entity_accounts WHERE entity_type='CUSTOMER' "
        "ORDER BY id LIMIT 1"));
    view->logic().loadMovements(id);
    if (emptyPeriod) {
        view->logic().setFrom(QDate::currentDate().addDays(1));
    }
    // The account id tells the wanted statement from one left by an earlier load. With an empty
    // period that is not enough, as the same account's full statement may arrive first, so the
    // wait also asks for no lines.
    std::ignore = QTest::qWaitFor(
        [&] {
            return view->logic().statement().accountId == id &&
                   (!emptyPeriod || view->logic().statement().lines.isEmpty());
        },
        20000);
    tour.settle();
    return &tour.window;
}

// Builds the picker over the rows the balances tab has loaded and sets the search text before the
// dialog is first shown. The window is its parent, while keep() holds it until its stop is over.
QWidget* treePicker(AppTour& tour, const QString& search) {
    AccountsLedgerBalancesView* view = balances(tour);
    if (view == nullptr) {
        return nullptr;
    }
    auto* picker = new AccountTreePicker(view->logic().rows(), std::nullopt, &tour.window);
    picker->searchField()->setText(search);
    return tour.keep(picker);
}

}  // namespace

// Appends the stops in the order run() enters them. The first one writes the ledger that the
// statement and tree stops read, so it has to stay in front; run() enters it even when its
// pictures are left out.
void addAccountingStops(QList<TourStop>& stops) {
    // Window stops take the till sizes as well; of these widths run() adds only those narrower
    // than the first till size. Dialog stops use both as they stand.
    const QList<int> widths{1280, 680};
    stops.append({QStringLiteral("11a_finance_hub_balances"),
                  Kind::Window,
                  [](AppTour& tour) -> QWidget* {
                      addSampleLedger();
                      if (balances(tour) == nullptr) {
                          return nullptr;
                      }
                      tour.settle();
                      return &tour.window;
                  },
                  {},
                  true,
                  // The balances summary stands two to a row on a phone.
                  {1280, 680, 390}});
    stops.append({QStringLiteral("11b_account_statement"),
                  Kind::Window,
                  [](AppTour& tour) { return customerStatement(tour, false); },
                  {},
                  true,
                  widths});
    stops.append({QStringLiteral("11b2_account_statement_empty_period"),
                  Kind::Window,
                  [](AppTour& tour) { return customerStatement(tour, true); },
                  {},
                  true,
                  widths});
    stops.append({QStringLiteral("11c_account_tree"),
                  Kind::Dialog,
                  [](AppTour& tour) { return treePicker(tour, {}); },
                  {},
                  true,
                  widths});
    stops.append({QStringLiteral("11d_account_tree_search"),
                  Kind::Dialog,
                  [](AppTour& tour) { return treePicker(tour, QStringLiteral("ذمم")); },
                  {},
                  true,
                  widths});
    stops.append({QStringLiteral("11e_finance_hub_reports"),
                  Kind::Window,
                  [](AppTour& tour) -> QWidget* {
                      // A missing section gives nullptr, which makes run() pass over the stop.
                      AccountingCenterPage* hub = financeHub(tour);
                      if (hub == nullptr || !hub->selectSectionByKey(QStringLiteral("reports"))) {
                          return nullptr;
                      }
                      tour.settle();
                      return &tour.window;
                  },
                  {},
                  true,
                  widths});
    stops.append(hubSectionStop(QStringLiteral("11f_payments_hub"),
                                QStringLiteral("payments_center"), "wexa::PaymentsCenterPage",
                                QStringLiteral("customer_payments"), widths));
    // The sections shown by the table screen and by the vouchers screen.
    struct HubSectionStop {
        const char* name;
        const char* page;
        const char* className;
        const char* section;
    };
    const HubSectionStop sections[] = {
        {"11f2_finance_hub_assets", "accounting_center", "wexa::AccountingCenterPage", "assets"},
        {"11f3_finance_hub_day_close", "accounting_center", "wexa::AccountingCenterPage",
         "day_close"},
        {"11f4_payments_hub_vouchers", "payments_center", "wexa::PaymentsCenterPage", "vouchers"},
    };
    for (const HubSectionStop& stop : sections) {
        stops.append(hubSectionStop(QLatin1String(stop.name), QLatin1String(stop.page),
                                    stop.className, QLatin1String(stop.section), widths));
    }
}

// A stop showing one section of a hub page. The page id and the section key are copied into the
// closure, but className is kept as a bare pointer until the stop is entered, so it has to point
// to a string that lives at least as long as the stop, such as a literal.
TourStop hubSectionStop(const QString& name, const QString& page, const char* className,
                        const QString& section, const QList<int>& widths) {
    return {name,
            Kind::Window,
            [page, className, section](AppTour& tour) -> QWidget* {
                // The cast to HubPage lets one closure serve the finance and the payments hub
                // alike.
                auto* hub = qobject_cast<HubPage*>(tour.openShellPage(page, className));
                if (hub == nullptr || hub->selectSectionByKey(section) == nullptr) {
                    return nullptr;
                }
                tour.settle();
                return &tour.window;
            },
            {},
            true,
            widths};
}

}  // namespace wexa::test
