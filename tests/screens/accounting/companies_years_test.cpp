/*
 * Checks the choice of the company and fiscal year the program works in, first on hand-built rows,
 * then against a test database, then on the page driven by keys. A load starts with a number from
 * the logic and is finished with that number; picks then change the chosen ids, and planning turns
 * them into three ids or a notice. Applying a plan stores the ids through the settings service,
 * which the later tests read back. Each fixture builds on the one before, so the page tests run on
 * the same companies and years as the database tests.
 */
#include "screens/accounting/companies_fiscal_years_page.h"
#include "screens/accounting/companies_years_logic.h"
#include "screens/accounting/companies_years_texts.h"

#include "context/app_settings_service.h"
#include "context/context_texts.h"
#include "fixtures/access_fixture.h"
#include "fixtures/answering_dialogs.h"
#include "fixtures/busy_writer.h"
#include "fixtures/widget_driving.h"
#include "support/errors.h"
#include "support/support_texts.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace wexa {
namespace {

namespace cy = companies_years_text;

// Role and user type both carry the vendor's value, so the user counts as the vendor whichever of
// the two is looked at.
AppUser vendorUser() {
    AppUser user;
    user.username = QStringLiteral("vendor");
    user.role = QStringLiteral("wexa_super_admin");
    user.userType = QStringLiteral("wexa_super_admin");
    return user;
}

Row yearRow(QVariant id, QVariant company, const QString& name = QStringLiteral("2026")) {
    return Row{{"id", std::move(id)},
               {"company_id", std::move(company)},
               {"name", name},
               {"status", QStringLiteral("OPEN")}};
}

// The ids go in as they are given, so a case can feed text, null, zero or negative values and see
// how the reading copes.
Rows idRows(const QVariantList& ids) {
    Rows rows;
    for (const QVariant& id : ids) {
        rows.append(Row{{"id", id}, {"name", QStringLiteral("x")}});
    }
    return rows;
}

// Two groups, three companies; company 1 has years 4 and 1, company 2 has
// year 7, company 3 none. Years come newest id first, as they are read.
CompaniesYearsLoad threeCompanies(qint64 company, qint64 year) {
    CompaniesYearsLoad load;
    // The ids are not checked against the rows below, which lets a test start from settings that
    // name a company without a row.
    load.groupId = 1;
    load.companyId = company;
    load.fiscalYearId = year;
    load.rows.groups = idRows({1, 2});
    load.rows.companies = idRows({1, 2, 3});
    load.rows.fiscalYears = {yearRow(7, 2), yearRow(4, 1), yearRow(1, 1)};
    return load;
}

CompaniesYearsLogic loaded(const CompaniesYearsLoad& load, const AppUser& user = vendorUser()) {
    CompaniesYearsLogic logic(user);
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns nothing.
    EXPECT_TRUE(logic.finishLoad(logic.beginLoad(), load));
    return logic;
}

TEST(CompaniesYearsLogicTest, SafeIdOffersOnlyIdsAboveZero) {
    struct Case {
        const char* name;
        QVariantList ids;
        qint64 wanted;
        std::optional<qint64> shown;
    };
    // In the third case 0, -2, "x" and null are all passed over and 6 is the first id left. The
    // text " 8 " is read as 8 despite its blanks. When no id is usable the answer is no value at
    // all, not 0.
    const Case cases[] = {
        {"wanted present", {3, 5, 9}, 5, 5},
        {"wanted missing gives the first", {3, 5}, 9, 3},
        {"bad ids skipped", {0, -2, QStringLiteral("x"), QVariant(), 6}, 0, 6},
        {"text ids read", {QStringLiteral(" 8 "), 2}, 8, 8},
        {"negative wanted never shown", {-4, 2}, -4, 2},
        {"nothing usable", {0, -1, QStringLiteral("abc")}, 0, std::nullopt},
        {"empty", {}, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CompaniesYearsLogic::safeId(idRows(c.ids), c.wanted), c.shown);
    }
}

TEST(CompaniesYearsLogicTest, PickingACompanyKeepsItsYearOrTakesItsNewest) {
    struct Case {
        const char* name;
        qint64 startCompany, startYear;
        qint64 company;
        qint64 year;
    };
    // Years 4 and 1 belong to company 1. Arriving there with year 1 keeps it although 4 is newer;
    // arriving with year 7, which is company 2's, gives 4. Company 0 stands for no choice, so year
    // 7 stays.
    const Case cases[] = {
        {"current year belongs to the company", 2, 1, 1, 1},
        {"another company's year gives its newest", 1, 1, 2, 7},
        {"back to the first company: its newest", 2, 7, 1, 4},
        {"a company without years", 1, 4, 3, 0},
        {"cleared company keeps a year of any company", 2, 7, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompaniesYearsLogic logic = loaded(threeCompanies(c.startCompany, c.startYear));
        logic.pickCompany(c.company);
        EXPECT_EQ(logic.chosenFiscalYearId(), c.year);
        // No shown year counts as 0 here, which lets the company without years share the table
        // with the others.
        EXPECT_EQ(logic.shownFiscalYearId().value_or(0), c.year);
    }
}

TEST(CompaniesYearsLogicTest, ListsTheYearsOfTheChosenCompanyWithTheirStatus) {
    CompaniesYearsLogic logic = loaded(threeCompanies(1, 1));
    const QList<CompaniesYearsChoice> years = logic.fiscalYearChoices();
    ASSERT_EQ(years.size(), 2);
    // The extra parentheses keep the macro from taking the comma inside the braces as the start of
    // another argument.
    EXPECT_EQ(years[0], (CompaniesYearsChoice{4, cy::kYearChoice.arg("2026", "OPEN")}));
    EXPECT_EQ(years[1].id, 1);
    logic.pickCompany(0);
    EXPECT_EQ(logic.fiscalYearChoices().size(), 3);
    // All companies whatever the group.
    logic.pickGroup(2);
    EXPECT_EQ(logic.companyChoices().size(), 3);
}

TEST(CompaniesYearsLogicTest, PlansTheThreeIdsOrSaysWhyNot) {
    {
        SCOPED_TRACE("settings name a company that has no row");
        // No row has id 9, so the first company is shown instead. The list of years comes out
        // empty, yet the plan still names the shown company and the stored year.
        CompaniesYearsLogic logic = loaded(threeCompanies(9, 1));
        EXPECT_EQ(logic.shownCompanyId(), 1);
        EXPECT_TRUE(logic.fiscalYearChoices().isEmpty());
        const CompaniesYearsApplyPlan plan = logic.planApply();
        EXPECT_TRUE(plan.notice.isEmpty());
        EXPECT_EQ(std::tuple(plan.groupId, plan.companyId, plan.fiscalYearId),
                  std::tuple(qint64{1}, qint64{1}, qint64{1}));
    }
    {
        SCOPED_TRACE("a company without years");
        CompaniesYearsLogic logic = loaded(threeCompanies(1, 1));
        // Company 3 leaves the year at 0, so one of the three ids is lacking and the plan carries
        // a notice instead.
        logic.pickCompany(3);
        EXPECT_EQ(logic.planApply().notice, cy::kChooseAllFirst);
    }
    {
        SCOPED_TRACE("nothing loaded");
        CompaniesYearsLogic logic(vendorUser());
        EXPECT_EQ(logic.planApply().notice, cy::kChooseAllFirst);
    }
    {
        SCOPED_TRACE("not the vendor");
        AppUser admin;
        admin.role = QStringLiteral("client_admin");
        // The load is taken for this user too; the refusal comes from the logic's own check of the
        // user when it plans.
        CompaniesYearsLogic logic = loaded(threeCompanies(1, 1), admin);
        EXPECT_FALSE(logic.allowed());
        EXPECT_EQ(logic.planApply().notice, cy::kVendorOnlyNotice);
    }
}

TEST(CompaniesYearsLogicTest, OnlyTheNewestLoadIsTakenAndAFailedOneKeepsTheLists) {
    CompaniesYearsLogic logic(vendorUser());
    const int older = logic.beginLoad();
    const int newer = logic.beginLoad();
    // The second beginLoad made the first number stale, so company 2 and year 7 arriving late must
    // not replace what the newer load brings.
    EXPECT_FALSE(logic.finishLoad(older, threeCompanies(2, 7)));
    EXPECT_TRUE(logic.finishLoad(newer, threeCompanies(1, 4)));
    // This number is the current one, but the load brings nothing. It is reported as not taken,
    // and year 4 and the three companies stay.
    EXPECT_FALSE(logic.finishLoad(logic.beginLoad(), std::nullopt));
    EXPECT_EQ(logic.chosenFiscalYearId(), 4);
    EXPECT_EQ(logic.rows().companies.size(), 3);
}

// A tenant with a second company and years of both.
class CompaniesYearsStoreTest : public test::AccessFixture {
protected:
    void SetUp() override {
        // The base comes first: the rows below refer to its group 1 and company 1.
        AccessFixture::SetUp();
        const auto db = database().db();
        db.rawInsert("INSERT INTO companies (id, group_id, name) VALUES (2, 1, ?)",
                     {QStringLiteral("فرع الشمال")});
        // With the fixture's own year 1 this makes four years. The newest of company 1 is 4, and
        // company 2 has 3 above the closed 2.
        db.rawInsert(
            "INSERT INTO fiscal_years (id, company_id, name, status) VALUES "
            "(2, 2, '2025', 'CLOSED'), (3, 2, '2026', 'OPEN'), (4, 1, '2027', 'OPEN')");
    }
    static AppSettings settings() { return AppSettingsService::instance().getSettings(); }
};

TEST_F(CompaniesYearsStoreTest, TheVendorReadsTheYearsOfEveryCompany) {
    signInAsVendor();
    const CompaniesYearsLoad load = CompaniesYearsLogic::read();
    EXPECT_EQ(load.rows.fiscalYears.size(), 4);
    EXPECT_EQ(CompaniesYearsLogic::rowId(load.rows.fiscalYears.first()), 4);
    CompaniesYearsLogic logic = loaded(load);
    logic.pickCompany(2);
    // The stored year belongs to company 1, so picking company 2 moves to its newest, 3 and not 2.
    EXPECT_EQ(logic.chosenFiscalYearId(), 3);

    // read() takes no user, so the signed-in one decides: the same call that worked above must now
    // throw.
    signInAsAdmin();
    try {
        CompaniesYearsLogic::read();
        ADD_FAILURE() << "a client administrator read every company's years";
    } catch (const UserError& error) {
        EXPECT_EQ(error.message(), context_text::kContextChangeVendorOnly);
    }
}

TEST_F(CompaniesYearsStoreTest, ApplyingStoresTheContextOrShowsWhyItFailed) {
    signInAsVendor();
    CompaniesYearsLogic logic = loaded(CompaniesYearsLogic::read());
    // The plan's fields are notice, group, company and year, in that order. An empty notice is
    // what a usable plan carries.
    EXPECT_EQ(logic.apply({{}, 1, 2, 3}), cy::kContextChanged);
    EXPECT_EQ(settings().currentCompanyId, 2);
    EXPECT_EQ(settings().currentFiscalYearId, 3);

    // A year of another company is refused and nothing changes.
    EXPECT_EQ(logic.apply({{}, 1, 1, 3}), context_text::kFiscalYearNotOfCompany);
    // Company 2 and year 3 are left from the first apply, so a change written only in part would
    // show here.
    EXPECT_EQ(settings().currentCompanyId, 2);
    EXPECT_EQ(settings().currentFiscalYearId, 3);

    // Another program holding the database: said in Arabic, nothing changes.
    {
        // The block ends the hold before the settings are read again. Company 1 with year 1 is a
        // matching pair, so the busy database is the only reason left to fail.
        test::WriterHeldElsewhere held;
        EXPECT_EQ(logic.apply({{}, 1, 1, 1}), support_text::kDatabaseBusy);
    }
    EXPECT_EQ(settings().currentCompanyId, 2);
}

class CompaniesYearsPageTest : public CompaniesYearsStoreTest {
protected:
    // Declines until a test sets its answer to true, so nothing is confirmed by accident.
    test::AnsweringDialogs confirmations{false};
};

TEST_F(CompaniesYearsPageTest, SomebodyElseSeesOnlyTheRefusal) {
    const AppUser admin = signInAsAdmin();
    CompaniesFiscalYearsPage page(admin, {});
    // The choices are not even built for this user, so the accessor gives null and the refusal is
    // the page's single label.
    EXPECT_EQ(page.fiscalYearChoice(), nullptr);
    const QList<QLabel*> labels = page.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first()->text(), cy::kRefusal);
}

TEST_F(CompaniesYearsPageTest, SwitchesTheFiscalYearByKeysAlone) {
    const AppUser vendor = signInAsVendor();
    CompaniesFiscalYearsPage page(vendor, {});
    ASSERT_TRUE(test::showActive(page, {1280, 720}));
    // The lists arrive after the page is shown; keys pressed earlier would find nothing to move
    // through.
    ASSERT_TRUE(test::waitUntil([&] { return !page.loading(); }, 20000));
    EXPECT_EQ(page.companyChoice()->count(), 2);
    ASSERT_EQ(page.fiscalYearChoice()->count(), 2);  // company 1: years 4 and 1
    // Year 4 is listed first, but the stored year 1 is the one selected.
    EXPECT_EQ(page.fiscalYearChoice()->currentData().toLongLong(), 1);

    // The other company: its newest year is shown.
    page.companyChoice()->setFocus();
    test::press(Qt::Key_Down);
    EXPECT_EQ(page.companyChoice()->currentData().toLongLong(), 2);
    EXPECT_EQ(page.fiscalYearChoice()->currentData().toLongLong(), 3);
    test::press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), page.fiscalYearChoice());
    test::press(Qt::Key_Down);  // its older year
    EXPECT_EQ(page.fiscalYearChoice()->currentData().toLongLong(), 2);
    test::press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), page.applyButton());

    // Cancelled: nothing is written.
    test::press(Qt::Key_Return);
    ASSERT_EQ(confirmations.asked.size(), 1);
    EXPECT_EQ(confirmations.asked.first().title, cy::kConfirmTitle);
    EXPECT_EQ(confirmations.asked.first().confirmLabel, cy::kConfirmLabel);
    // The question comes before the write, so declining leaves the stored ids although the page
    // already shows company 2 and year 2.
    EXPECT_EQ(settings().currentCompanyId, 1);
    EXPECT_EQ(settings().currentFiscalYearId, 1);

    confirmations.answer = true;
    // The focus is still on the apply button after the declined question, so Enter alone asks
    // again.
    test::press(Qt::Key_Return);
    EXPECT_EQ(settings().currentGroupId, 1);
    EXPECT_EQ(settings().currentCompanyId, 2);
    EXPECT_EQ(settings().currentFiscalYearId, 2);
}

}  // namespace
}  // namespace wexa
