/*
 * Appends the tour stops for the opening setup section of the accounting centre: the section
 * before any draft, one partly filled form for each kind of operation, then the section with
 * drafts, after posting and after closing. Each stop opens the section through openOpening, which
 * waits for background loads before handing the page on. The stops share one database and build on
 * each other, so their order matters: the first sets the fiscal year's dates, the drafts stop adds
 * what the posting stop posts, and closing follows posting. The form stops only fill fields and
 * never press the add button, so they leave no record for later stops.
 */
#include "screens/tour/opening_stops.h"

#include "db/app_database.h"
#include "ledger/opening_setup_service.h"
#include "screens/accounting/accounting_center_page.h"
#include "screens/opening/opening_setup_page.h"
#include "support/time_text.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>

#include <exception>
#include <functional>
#include <tuple>

namespace wexa::test {

namespace {

// Gives null after reporting the failure itself, so callers only pass the null on. Otherwise the
// page has been reloaded from the database, which is why the stops call this again after changing
// data.
OpeningSetupPage* openOpening(AppTour& tour) {
    auto* hub = qobject_cast<AccountingCenterPage*>(
        tour.openShellPage(QStringLiteral("accounting_center"), "wexa::AccountingCenterPage"));
    auto* page = hub ? qobject_cast<OpeningSetupPage*>(
                           hub->selectSectionByKey(QStringLiteral("opening_setup")))
                     : nullptr;
    if (page == nullptr) {
        tour.fail(QStringLiteral("the opening setup section did not open"));
        return nullptr;
    }
    // The hub reloads a section only when another was shown between; one
    // load at a time, and none outlives its stop.
    QThreadPool::globalInstance()->waitForDone();
    page->load();
    // The wait keeps the event loop running, so results queued by workers can reach the page. Its
    // outcome is dropped: after 20 seconds the stop goes on with the page as it stands.
    std::ignore =
        QTest::qWaitFor([&] { return !page->logic().loading && !page->postingRuns(); }, 20000);
    QThreadPool::globalInstance()->waitForDone();
    tour.settle();
    return page;
}

// The fiscal year of the tour's company holds today, so drafts dated today
// are accepted.
void openTheYear() {
    // The first four characters are taken as the year, so 2025 gives a range from 2025-01-01 to
    // 2025-12-31. Only the row with id 1 is changed.
    const QString year = todayText().left(4);
    AppDatabase::instance().db().rawUpdate(
        QStringLiteral("UPDATE fiscal_years SET start_date = ?, end_date = ?, status = 'OPEN' "
                       "WHERE id = 1"),
        {year + QStringLiteral("-01-01"), year + QStringLiteral("-12-31")});
}

// A form of one kind, with a few fields filled so the preview has its line.
QWidget* showKind(AppTour& tour, const QString& code, int destination, int funding) {
    OpeningSetupPage* page = openOpening(tour);
    if (page == nullptr)
        return nullptr;
    // The chip is found by its object name, the prefix followed by the record type's code. If
    // there is no such chip the form keeps the kind it showed before.
    if (auto* chip = page->findChild<QPushButton*>(QStringLiteral("openingType_") + code))
        chip->click();
    // A negative index leaves a choice alone: the cash form passes 0 and -1, so its destination is
    // set and its funding is not touched.
    if (destination >= 0) {
        auto* choice = page->findChild<QComboBox*>(QStringLiteral("openingDestination"));
        choice->setCurrentIndex(destination);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
        // sent by hand to reach handlers that listen for a user's pick.
        emit choice->activated(destination);
    }
    if (funding >= 0) {
        auto* choice = page->findChild<QComboBox*>(QStringLiteral("openingFunding"));
        choice->setCurrentIndex(funding);
        emit choice->activated(funding);
    }
    tour.settle();
    // The whole window is returned rather than the page, so the shell around the form is part of
    // the view.
    return &tour.window;
}

// The form's accounting line and its add button, rather than the rules above.
void showPreview(AppTour& tour) {
    QWidget* page = tour.window.findChild<OpeningSetupPage*>();
    if (page == nullptr)
        return;
    // The button is scrolled to last, so its position has the final say when the card and the
    // button do not fit together.
    scrollIntoView(page->findChild<QWidget*>(QStringLiteral("openingPreviewCard")));
    scrollIntoView(page->findChild<QWidget*>(QStringLiteral("openingAdd")));
}

// Runs as a stop's last step, which receives only the tour, so the page is looked up again from
// the window. Without a page nothing is scrolled.
void showRecords(AppTour& tour) {
    if (QWidget* page = tour.window.findChild<OpeningSetupPage*>())
        scrollIntoView(page->findChild<QWidget*>(QStringLiteral("openingRecordsCard")));
}

}  // namespace

void addOpeningStops(QList<TourStop>& stops) {
    const QList<int> widths{1280, 680};
    stops.append({QStringLiteral("11o_opening_empty"),
                  TourStop::Kind::Window,
                  [](AppTour& tour) -> QWidget* {
                      openTheYear();
                      return openOpening(tour) ? &tour.window : nullptr;
                  },
                  {},
                  true,
                  widths});
    // One form stop: its name, the record type to pick and the two combo box indexes handed to
    // showKind, where -1 means leave as it is.
    struct Kind {
        const char* stop;
        QString code;
        int destination;
        int funding;
    };
    const QList<Kind> kinds{
        {"11p_opening_form_cash", opening_record::kOpeningCashBank, 0, -1},
        {"11q_opening_form_owner_bank", opening_record::kOwnerFunding, 1, -1},
        {"11r_opening_form_loan", opening_record::kLoanFunding, 0, -1},
        {"11s_opening_form_expense", opening_record::kSetupExpense, -1, 3},
        {"11t_opening_form_asset", opening_record::kFixedAsset, -1, 2},
        {"11u_opening_form_stock", opening_record::kOpeningInventory, -1, -1},
        {"11v_opening_form_liability", opening_record::kOpeningLiability, -1, -1},
        {"11w_opening_form_prepaid", opening_record::kPrepaidDeposit, -1, 1},
    };
    for (const Kind& kind : kinds) {
        // The lambda copies its kind because it runs during the tour, when this function and its
        // list are gone.
        stops.append({QString::fromLatin1(kind.stop),
                      TourStop::Kind::Window,
                      [kind](AppTour& tour) {
                          return showKind(tour, kind.code, kind.destination, kind.funding);
                      },
                      {},
                      true,
                      widths,
                      showPreview});
    }
    // The page after a change of its year's state through the service.
    const auto changedStop = [&stops, &widths](const char* name,
                                               std::function<void(const AppUser&)> change) {
        // Only the inner lambda outlives this call, so it copies the change, while the outer one
        // may hold the stops and widths by reference.
        stops.append({QString::fromLatin1(name),
                      TourStop::Kind::Window,
                      [change](AppTour& tour) -> QWidget* {
                          // Opened once to get the user the change is made for, and once more
                          // below so that the page shows the state after the change.
                          OpeningSetupPage* page = openOpening(tour);
                          if (page == nullptr)
                              return nullptr;
                          // A change the service refuses by throwing becomes a failure of this
                          // stop with the service's own message, instead of an exception escaping
                          // into the tour.
                          try {
                              change(page->logic().user);
                          } catch (const std::exception& error) {
                              tour.fail(QString::fromUtf8(error.what()));
                              return nullptr;
                          }
                          return openOpening(tour) ? &tour.window : nullptr;
                      },
                      {},
                      true,
                      widths});
    };
    // The same page scrolled down to its records.
    const auto recordsStop = [&stops](const char* name, const QList<int>& sizes) {
        stops.append(
            {QString::fromLatin1(name),
             TourStop::Kind::Window,
             [](AppTour& tour) -> QWidget* { return openOpening(tour) ? &tour.window : nullptr; },
             {},
             true,
             sizes,
             showRecords});
    };
    changedStop("11x_opening_drafts", [](const AppUser& user) {
        const QList<std::tuple<QString, double, QString>> drafts{
            {opening_record::kOwnerFunding, 50000, QStringLiteral("تمويل المالك")},
            {opening_record::kOpeningCashBank, 2500, QStringLiteral("رصيد الصندوق عند الافتتاح")},
            {opening_record::kOpeningLiability, 1200, QStringLiteral("ذمة للمورد قبل الافتتاح")}};
        // The liability names a creditor and the two others a cash destination. Each is dated
        // today, which falls in the year opened by the first stop.
        for (const auto& [code, amount, description] : drafts) {
            OpeningDraft draft;
            draft.recordType = code;
            draft.date = todayText();
            draft.amount = amount;
            draft.description = description;
            if (code != opening_record::kOpeningLiability)
                draft.destinationType = QStringLiteral("CASH");
            else
                draft.creditorName = QStringLiteral("مستودع الأدوية");
            OpeningSetupService::instance().addDraft(draft, user);
        }
    });
    recordsStop("11x_opening_drafts_records", widths);
    // Posts what the drafts stop added, so it has to come after it. The records stop that follows
    // makes no change and shows the same state scrolled down.
    changedStop("11y_opening_posted",
                [](const AppUser& user) { OpeningSetupService::instance().postDrafts(user); });
    recordsStop("11y_opening_posted_records", widths);
    changedStop("11z_opening_closed",
                [](const AppUser& user) { OpeningSetupService::instance().closeSetup(user); });
    // Closed, the summary stands right under the locked records; on a phone
    // its tiles are stacked.
    recordsStop("11z_opening_closed_records", {1280, 680, 600});
}

}  // namespace wexa::test
