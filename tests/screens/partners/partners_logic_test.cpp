/*
 * Drives the partners screen's logic without any widget, against the access fixture's database
 * with an admin signed in. Tests seed partners through the service or by raw inserts, build a
 * logic object for a user, let its load finish, then read back the summary, the selection, the
 * messages or the copied statement. Loading and statement loading finish after the call that
 * starts them, so tests that read loaded data must first pass through the settling helper. The
 * permission and period tests need no loaded data and skip it.
 */
#include "screens/partners/partners_logic.h"

#include "fixtures/access_fixture.h"
#include "ledger/owner_texts.h"
#include "screens/partners/partners_texts.h"
#include "support/money.h"
#include "support/values.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace wexa {
namespace {

class PartnersLogicTest : public test::AccessFixture {
protected:
    void SetUp() override {
        AccessFixture::SetUp();
        admin = signInAsAdmin();
    }
    // Goes straight to the service with no id, which creates a partner, so the row exists before
    // the logic under test loads and no message of the logic is involved.
    qint64 savePartner(const QString& name, double share, bool active = true) {
        return PartnerService::instance().savePartner(std::nullopt, active, name, {}, {}, share,
                                                      {});
    }
    // Spins the event loop until both flags are down or 20 seconds pass; the loads could not
    // report back if the test blocked instead. False means the time ran out.
    static bool settled(PartnersLogic& logic) {
        return QTest::qWaitFor([&] { return !logic.loading() && !logic.statementLoading(); },
                               20000);
    }
    // With no partner selected there is no statement to wait for, so an empty list ends the second
    // wait at once. A failed assertion leaves only this helper, not the test that called it.
    static void loadAndSettle(PartnersLogic& logic) {
        logic.load();
        ASSERT_TRUE(settled(logic));
        // The quiet statement reload sets no flag: wait for its answer too.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return logic.selected() == nullptr || logic.statement().has_value(); }, 20000));
    }
    AppUser admin;
};

TEST_F(PartnersLogicTest, ActiveSharesTurnRedOnlyPastTheMargin) {
    struct Case {
        const char* name;
        double second;
        QString shown;
        bool red;
    };
    // The active shares add up to 60 + 40.00005 = 100.00005, which shows as 100.00 and is
    // tolerated, and to 60 + 40.01 = 100.01, which is flagged.
    const Case cases[] = {
        {"within the margin", 40.00005, "100.00", false},
        {"a hundredth over", 40.01, "100.01", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one test database, so the partners of the case before must go or they
        // would add to the sums.
        database().db().execute("DELETE FROM partners");
        // Raw inserts, because the service refuses a save that takes the active shares past the
        // limit, and the second case needs such a total.
        database().db().insert(
            "partners",
            {{"name", "أحمد"}, {"ownership_percent", 60}, {"is_active", 1}, {"company_id", 1}});
        database().db().insert("partners", {{"name", "سالم"},
                                            {"ownership_percent", c.second},
                                            {"is_active", 1},
                                            {"company_id", 1}});
        // The inactive partner's 50 must stay out of the share total, yet the partner still
        // counts, which is why the count below is 3.
        database().db().insert(
            "partners",
            {{"name", "قديم"}, {"ownership_percent", 50}, {"is_active", 0}, {"company_id", 1}});
        PartnersLogic logic(admin);
        loadAndSettle(logic);
        const PartnerSummaryFigures figures = logic.summary();
        EXPECT_EQ(moneyText(figures.activeShares), c.shown);
        EXPECT_EQ(figures.sharesOverLimit, c.red);
        EXPECT_EQ(figures.count, 3);
    }
}

TEST_F(PartnersLogicTest, AnEmptyListSelectsNothingAndShowsZeros) {
    PartnersLogic logic(admin);
    loadAndSettle(logic);
    EXPECT_EQ(logic.selected(), nullptr);
    EXPECT_FALSE(logic.statement().has_value());
    const PartnerSummaryFigures figures = logic.summary();
    EXPECT_EQ(moneyText(figures.activeShares), "0.00");
    EXPECT_EQ(moneyText(figures.netEquity), "0.00");
    EXPECT_EQ(figures.count, 0);
    // With nothing selected the copied text is empty, without even a title or header line.
    EXPECT_EQ(logic.statementCsv(), "");
}

TEST_F(PartnersLogicTest, AddingSelectsTheNewPartnerAndLoadsItsStatement) {
    savePartner("أحمد", 50);
    PartnersLogic logic(admin);
    loadAndSettle(logic);
    ASSERT_NE(logic.selected(), nullptr);
    EXPECT_EQ(toText(logic.selected()->value("name")), "أحمد");

    PartnerFormValues values = PartnersLogic::formFor(nullptr);
    EXPECT_TRUE(values.active);
    values.name = "بشير";
    values.share = "30";
    ASSERT_TRUE(logic.savePartner(values));
    // The first partner is still selected when the save returns, so the wait asks for the new name
    // as well as for a finished statement; the flags alone could be down too early.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return logic.selected() && toText(logic.selected()->value("name")) == "بشير" &&
                   !logic.statementLoading() && logic.statement().has_value();
        },
        20000));
    EXPECT_EQ(logic.partners().size(), 2);
}

TEST_F(PartnersLogicTest, ARefusedSaveShowsTheServicesMessageAlone) {
    savePartner("أحمد", 75);
    PartnersLogic logic(admin);
    loadAndSettle(logic);
    QSignalSpy messages(&logic, &PartnersLogic::message);
    // 75 is taken already and 30 more would make 105, so the service refuses. The message carries
    // the 75.00 held by the others, not the 105.
    PartnerFormValues values;
    values.name = "بشير";
    values.share = "30";
    EXPECT_FALSE(logic.savePartner(values));
    // Exactly one emission: the logic must not add a message of its own to the one from the
    // service.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.at(0).at(0).toString(), owner_text::kSharesTotal.arg("75.00"));
    // The same 30 is accepted once the partner is inactive, since inactive shares do not count
    // towards the limit.
    values.active = false;
    EXPECT_TRUE(logic.savePartner(values));
}

TEST_F(PartnersLogicTest, PermissionsDecideWhatTheUserMayDo) {
    struct Case {
        const char* name;
        QStringList permissions;
        bool create;
        bool edit;
    };
    const Case cases[] = {
        {"create only", {"partners.create"}, true, false},
        {"edit only", {"partners.edit"}, false, true},
        {"neither", {"accounts.view"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only this copy loses its rights while the admin stays signed in, so a refusal can only
        // come from the user handed to the logic.
        AppUser user = admin;
        user.role = "cashier";
        user.permissions = c.permissions;
        PartnersLogic logic(user);
        EXPECT_EQ(logic.canCreate(), c.create);
        EXPECT_EQ(logic.canEdit(), c.edit);
        // Without the permission nothing is written, whatever the session holds.
        PartnerMovementValues movement;
        movement.amount = "10";
        movement.date = "2024-01-01";
        // The case with the edit right is skipped, so that the count after the loop can demand
        // zero rows for all cases together.
        if (!c.edit) {
            EXPECT_FALSE(logic.recordMovement(1, movement));
        }
    }
    EXPECT_EQ(toInt(database().db().scalar("SELECT COUNT(*) FROM partner_transactions")), 0);
}

TEST_F(PartnersLogicTest, ThePeriodsEndsNeverCross) {
    PartnersLogic logic(admin);
    const QDate to = logic.to();
    // A start five days past the end pulls the end along to the same day, leaving a period of one
    // day.
    logic.setFrom(to.addDays(5));
    EXPECT_EQ(logic.from(), to.addDays(5));
    EXPECT_EQ(logic.to(), to.addDays(5));
    // The other direction: an end before the start pulls the start back with it.
    logic.setTo(QDate(2020, 2, 3));
    EXPECT_EQ(logic.from(), QDate(2020, 2, 3));
    EXPECT_EQ(logic.to(), QDate(2020, 2, 3));
}

TEST_F(PartnersLogicTest, TheCopiedStatementKeepsOneRecordPerLine) {
    // The comma in the name would split the title into two fields. It is replaced by a space, and
    // with the space already there the title shows two.
    const qint64 id = savePartner("أحمد, الأول", 62.5);
    const QString year = QString::number(QDate::currentDate().year());
    // Both movements fall on the first of January of the current year, the first day of the period
    // the logic starts with, so they count as movements and the opening balance stays 0.00.
    PartnerService::instance().addTransaction(year + "-01-01", {}, id, "CASH",
                                              "CAPITAL_CONTRIBUTION", 1000, admin.id);
    PartnerService::instance().addTransaction(year + "-01-01", {}, id, "CASH", "WITHDRAWAL", 250.5,
                                              admin.id);
    PartnersLogic logic(admin);
    loadAndSettle(logic);
    const QStringList lines = logic.statementCsv().split('\n');
    // Title, share, period, opening, header, two movements and closing make eight lines; the ninth
    // is the empty piece after the last line break.
    ASSERT_EQ(lines.size(), 9) << logic.statementCsv().toStdString();
    using namespace partners_text;
    EXPECT_EQ(lines[0], kCsvTitle + "أحمد  الأول");
    EXPECT_EQ(lines[1], kCsvShare + "62.50%");
    EXPECT_EQ(lines[2],
              kCsvPeriod + year + "-01-01" + kCsvTo + QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(lines[3], kCsvOpening + "0.00");
    EXPECT_EQ(lines[4], kCsvHeader);
    const QStringList first = lines[5].split(',');
    ASSERT_EQ(first.size(), 8);
    EXPECT_EQ(first[0], year + "-01-01");
    EXPECT_TRUE(first[1].startsWith("PARTNER_TRANSACTION #"));
    EXPECT_EQ(first[5], "1000.00");
    EXPECT_EQ(first[7], "1000.00");
    EXPECT_EQ(lines[6].split(',').size(), 8);
    // 1000 contributed less 250.50 withdrawn leaves 749.50.
    EXPECT_EQ(lines[7], kCsvClosing + "749.50");
    EXPECT_EQ(lines[8], "");
}

}  // namespace
}  // namespace wexa
