/*
 * Appends three stops for the partners section: the page with a statement, the dialog for adding a
 * partner and the dialog for a movement. The first stop fills the database with sample partners
 * and movements, then opens the section through the accounting hub and waits until a statement is
 * there. The two dialogs are built directly over the tour's window and depend on neither the page
 * nor the sample rows.
 */
#include "screens/tour/partner_stops.h"

#include "access/auth_service.h"
#include "db/app_database.h"
#include "ledger/partner_service.h"
#include "screens/accounting/accounting_center_page.h"
#include "screens/partners/partner_edit_dialog.h"
#include "screens/partners/partner_movement_dialog.h"
#include "screens/partners/partners_page.h"
#include "support/values.h"

#include <QDate>
#include <QTest>

#include <tuple>

namespace wexa::test {

namespace {

using Kind = TourStop::Kind;

// Two active partners and one who left, with movements of every kind this year.
void addSamplePartners() {
    // One existing partner is enough to skip the whole sample, so a second call adds no
    // duplicates.
    const DatabaseHandle db = AppDatabase::instance().db();
    if (toInt(db.scalar("SELECT COUNT(*) FROM partners")) > 0) {
        return;
    }
    PartnerService& partners = PartnerService::instance();
    // With nobody signed in, the movements are recorded under the id of a default AppUser.
    const qint64 userId = AuthService::instance().currentUser().value_or(AppUser{}).id;
    // Only this partner's id is kept, because all three movements below are booked on it. The two
    // partners saved with true have 60 and 40, which make 100; the one saved with false has 10 on
    // top.
    const qint64 first =
        partners.savePartner(std::nullopt, true, QStringLiteral("سالم العتيبي"),
                             QStringLiteral("1023456789"), {}, 60, QStringLiteral("0599000111"));
    partners.savePartner(std::nullopt, true, QStringLiteral("منى الحربي"), {}, {}, 40, {});
    partners.savePartner(std::nullopt, false, QStringLiteral("شريك سابق"), {}, {}, 10, {});
    const QDate today = QDate::currentDate();
    const QString year = QString::number(today.year());
    // The first of January and today both lie in the current year whatever day the tour runs. On
    // the first of January itself all three movements share one date.
    partners.addTransaction(year + QStringLiteral("-01-01"), {}, first, QStringLiteral("BANK"),
                            QStringLiteral("CAPITAL_CONTRIBUTION"), 150000, userId);
    partners.addTransaction(year + QStringLiteral("-01-01"), {}, first, QStringLiteral("CASH"),
                            QStringLiteral("WITHDRAWAL"), 4250.5, userId);
    partners.addTransaction(today.toString(QStringLiteral("yyyy-MM-dd")), {}, first,
                            QStringLiteral("CASH"), QStringLiteral("PROFIT_DISTRIBUTION"), 12000,
                            userId);
}

// Gives null when the hub or the section cannot be reached, and the stop passes that on.
PartnersPage* openPartners(AppTour& tour) {
    auto* hub = qobject_cast<AccountingCenterPage*>(
        tour.openShellPage(QStringLiteral("accounting_center"), "wexa::AccountingCenterPage"));
    auto* page =
        hub ? qobject_cast<PartnersPage*>(hub->selectSectionByKey(QStringLiteral("partners")))
            : nullptr;
    if (page == nullptr) {
        return nullptr;
    }
    // The two loading flags alone could both be down before the statement's load has begun, so the
    // wait also asks for a statement to exist. After 20 seconds the stop goes on regardless.
    std::ignore = QTest::qWaitFor(
        [&] {
            const PartnersLogic& logic = page->logic();
            return !logic.loading() && !logic.statementLoading() && logic.statement().has_value();
        },
        20000);
    tour.settle();
    return page;
}

}  // namespace

void addPartnerStops(QList<TourStop>& stops) {
    const QList<int> widths{1280, 680};
    stops.append({QStringLiteral("11p_partners_statement"),
                  Kind::Window,
                  [](AppTour& tour) -> QWidget* {
                      addSamplePartners();
                      return openPartners(tour) ? &tour.window : nullptr;
                  },
                  {},
                  true,
                  widths});
    stops.append({QStringLiteral("11q_partners_add"),
                  Kind::Dialog,
                  [](AppTour& tour) -> QWidget* {
                      // Default form values give the dialog nothing to prefill, as for a new
                      // partner.
                      return tour.keep(new PartnerEditDialog(PartnerFormValues{}, &tour.window));
                  },
                  {},
                  true,
                  widths});
    stops.append({QStringLiteral("11r_partners_movement"),
                  Kind::Dialog,
                  [](AppTour& tour) -> QWidget* {
                      // The name is handed over as plain text. It matches the sample partner, but
                      // no lookup is made here.
                      return tour.keep(
                          new PartnerMovementDialog(QStringLiteral("سالم العتيبي"), &tour.window));
                  },
                  {},
                  true,
                  widths});
}

}  // namespace wexa::test
