/*
 * Exercises reading and changing the one row of app_settings, id 1, that holds theme, language and
 * the current group, company and fiscal year. Tests shape the tables with plain SQL and then ask
 * the AppSettingsService singleton, which works on the same database, for the settings or for the
 * CompanyContext with its label. The reading tests cover odd ids, a missing row and names that
 * cannot be found. The writing tests depend on who is signed in, so the order of sign-in and call
 * decides what they expect.
 */
#include "context/app_settings_service.h"
#include "context/context_texts.h"
#include "fixtures/access_fixture.h"
#include "support/errors.h"
#include "support/values.h"

#include <QDate>

#include <gtest/gtest.h>

namespace wexa {
namespace {

class AppSettings_ : public test::AccessFixture {
protected:
    AppSettingsService& settings() { return AppSettingsService::instance(); }
    // Reads the whole row, so a comparison of two results notices a change in any column,
    // updated_at included.
    Row settingsRow() {
        return database().rawQuery("SELECT * FROM app_settings WHERE id = 1").value(0);
    }
    // A second group with a company and its fiscal year: ids 2, 2 and 2.
    void addSecondCompany() {
        const auto db = database().db();
        db.execute("INSERT INTO company_groups (id, name) VALUES (2, 'مجموعة ب')");
        db.execute("INSERT INTO companies (id, group_id, name) VALUES (2, 2, 'شركة ب')");
        db.execute("INSERT INTO fiscal_years (id, company_id, name) VALUES (2, 2, '2031')");
    }
};

TEST_F(AppSettings_, StoredIdsReadAsWholeNumbersOrOne) {
    // Columns without a declared type, as an older database may have them,
    // keep a real as a real (INTEGER columns would turn 2.0 into 2).
    database().db().execute(
        "DROP TABLE app_settings; CREATE TABLE app_settings (id INTEGER PRIMARY KEY, language, "
        "theme, updated_at, current_group_id, current_company_id, current_fiscal_year_id); "
        "INSERT INTO app_settings (id) VALUES (1)");
    struct Case {
        const char* name;
        QVariant stored;
        qint64 expected;
    };
    // A real is not taken as an id even when it is whole: 2.0 falls back to 1, while the text " 7
    // " is trimmed and gives 7.
    const Case cases[] = {
        {"null", QVariant(), 1},
        {"text 7", QStringLiteral("7"), 7},
        {"text with blanks", QStringLiteral(" 7 "), 7},
        {"real 2.0", 2.0, 1},
        {"letters", QStringLiteral("abc"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        database().db().execute(
            "UPDATE app_settings SET current_group_id = ?1, current_company_id = ?1, "
            "current_fiscal_year_id = ?1 WHERE id = 1",
            {c.stored});
        const AppSettings read = settings().getSettings();
        EXPECT_EQ(read.currentGroupId, c.expected);
        EXPECT_EQ(read.currentCompanyId, c.expected);
        EXPECT_EQ(read.currentFiscalYearId, c.expected);
        EXPECT_EQ(settings().getCurrentContext().companyId, c.expected);
    }
}

TEST_F(AppSettings_, WithoutASettingsRowTheDefaultsAndTheDefaultLabelApply) {
    database().db().execute("DELETE FROM app_settings");
    EXPECT_EQ(settings().getSettings(), AppSettings{});
    const QString year = QString::number(QDate::currentDate().year());
    EXPECT_EQ(settings().getCurrentContext(),
              (CompanyContext{1, 1, "المجموعة الرئيسية / الشركة الرئيسية / " + year}));
    // A write to the missing row changes nothing and reports nothing.
    settings().updateThemeLanguage("en", "light");
    EXPECT_EQ(toInt(database().db().scalar("SELECT COUNT(*) FROM app_settings")), 0);
}

TEST_F(AppSettings_, TheLabelJoinsStoredNamesAndLeavesMissingOnesEmpty) {
    const CompanyContext context = settings().getCurrentContext();
    // The three tables are joined without a condition between them; the id filters cut the product
    // to one row.
    const Row names = database().rawQuery(
        "SELECT g.name AS g, c.name AS c, f.name AS f FROM company_groups g, companies c, "
        "fiscal_years f WHERE g.id = 1 AND c.id = 1 AND f.id = 1")[0];
    EXPECT_EQ(context.label,
              toText(names["g"]) + " / " + toText(names["c"]) + " / " + toText(names["f"]));

    database().db().execute(
        "UPDATE app_settings SET current_group_id = 90, current_company_id = 91, "
        "current_fiscal_year_id = 92 WHERE id = 1");
    // No table has these ids, yet they are handed back as stored. Only the names fall away, which
    // leaves the two separators with two blanks between the slashes.
    EXPECT_EQ(settings().getCurrentContext(), (CompanyContext{91, 92, " /  / "}));
    // A NULL id reads as 1 for the context but names nothing in the label.
    database().db().execute("UPDATE app_settings SET current_company_id = NULL WHERE id = 1");
    EXPECT_EQ(settings().getCurrentContext().companyId, 1);
    // Group 90 and year 92 are still missing. A lookup with the fallback id 1 would put the first
    // company's name between the slashes.
    EXPECT_TRUE(settings().getCurrentContext().label.contains(" /  / "));
}

TEST_F(AppSettings_, OnlyTheVendorChangesTheContextAndOnlyToRowsThatBelongTogether) {
    // The rows must exist before the refusals: the same call with 2, 2, 2 succeeds at the end, so
    // what stops it earlier is the user and not the ids.
    addSecondCompany();
    const Row before = settingsRow();
    const auto refused = [&](const QString& message) {
        try {
            settings().setCurrentContext(2, 2, 2);
            ADD_FAILURE() << "accepted";
        } catch (const UserError& error) {
            EXPECT_EQ(error.message(), message);
        }
        EXPECT_EQ(settingsRow(), before);
    };
    refused(context_text::kContextChangeVendorOnly);  // nobody signed in
    signInAsAdmin();
    refused(context_text::kContextChangeVendorOnly);

    signInAsVendor();
    struct Case {
        const char* name;
        qint64 company, fiscalYear, group;
        QString message;
    };
    // Each case spoils one argument of the accepted 2, 2, 2. With company 9 the fiscal year does
    // not fit either, but the company's message is expected, so the company has to be checked
    // first.
    const Case cases[] = {
        {"missing company", 9, 2, 2, context_text::kCompanyNotInGroup},
        {"company of another group", 2, 2, 1, context_text::kCompanyNotInGroup},
        {"missing fiscal year", 2, 9, 2, context_text::kFiscalYearNotOfCompany},
        {"fiscal year of another company", 2, 1, 2, context_text::kFiscalYearNotOfCompany},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(
            {
                try {
                    settings().setCurrentContext(c.company, c.fiscalYear, c.group);
                } catch (const UserError& error) {
                    EXPECT_EQ(error.message(), c.message);
                    // Thrown again because EXPECT_THROW has to see the error after its message has
                    // been compared.
                    throw;
                }
            },
            UserError);
        EXPECT_EQ(settingsRow(), before);
    }

    settings().setCurrentContext(2, 2, 2);
    EXPECT_EQ(settings().getCurrentContext(), (CompanyContext{2, 2, "مجموعة ب / شركة ب / 2031"}));
}

TEST_F(AppSettings_, ThemeAndLanguageNeedSettingsEditOnlyWhenSomeoneIsSignedIn) {
    // Nobody is signed in yet, so no permission is asked for. Both values are stored as given, the
    // upper case of LIGHT included.
    settings().updateThemeLanguage("fr", "LIGHT");
    EXPECT_EQ(settings().getSettings().language, "fr");
    EXPECT_EQ(settings().getSettings().theme, "LIGHT");

    signIn(addUser("till", "cashier"));
    EXPECT_THROW(settings().updateThemeLanguage("en", "dark"), UserError);
    EXPECT_EQ(settings().getSettings().language, "fr");

    signInAsAdmin();
    settings().updateThemeLanguage("en", "dark");
    EXPECT_EQ(settings().getSettings().language, "en");
    EXPECT_EQ(settings().getSettings().theme, "dark");
}

}  // namespace
}  // namespace wexa
