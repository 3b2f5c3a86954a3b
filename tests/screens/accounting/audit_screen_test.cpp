/*
 * Checks the accounting audit from its plain rules up to the page. The rule tests hand ready-made
 * reports or rows to static functions of the logic and compare status, card sizes, metrics,
 * partner cards and the order of findings. The run tests give the logic their own runner and
 * clipboard, start a run and wait until it is idle; a failed run leaves the last good report in
 * place for copying. One test lets the logic audit the fixture's tenant, and the last goes through
 * the same steps with the page's buttons.
 */
#include "screens/accounting/accounting_audit_logic.h"
#include "screens/accounting/accounting_audit_page.h"
#include "screens/accounting/audit_screen_texts.h"

#include "ledger/ledger_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSemaphore>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace wexa {
namespace {

namespace ast = audit_screen_text;

// The title is made from the code. With both values left out, the finding has no text of expected
// and actual values.
AccountingAuditFinding auditFinding(AccountingAuditSeverity severity, const QString& code,
                                    QVariant expected = {}, QVariant actual = {}) {
    return AccountingAuditFinding(code, code + QStringLiteral(" title"), QStringLiteral("d"),
                                  severity, std::move(expected), std::move(actual));
}

// Fills a report for company 1 and year 1 with just the parts given. The totals are pairs of label
// and value that keep the order they are passed in.
AccountingAuditReport auditReport(QList<AccountingAuditFinding> findings, AuditTotals totals = {},
                                  Rows partners = {}) {
    AccountingAuditReport::Fields fields;
    fields.generatedAt = QDateTime::currentDateTime();
    fields.companyId = 1;
    fields.fiscalYearId = 1;
    fields.contextLabel = QStringLiteral("المجموعة / الشركة / 2025");
    fields.totals = std::move(totals);
    fields.findings = std::move(findings);
    fields.partners = std::move(partners);
    return AccountingAuditReport(std::move(fields));
}

// Makes codes c0, c1 and so on, starting afresh in each call, so two lists joined together can
// hold the same code twice. The tests that join them go by the counts.
QList<AccountingAuditFinding> repeated(AccountingAuditSeverity severity, int count) {
    QList<AccountingAuditFinding> out;
    for (int i = 0; i < count; ++i)
        out.append(auditFinding(severity, QStringLiteral("c%1").arg(i)));
    return out;
}

// Runs the event loop, which the end of a run needs in order to be noticed. It gives false after
// ten seconds, so callers assert on it before they read a report that may not be there.
bool waitIdle(const AccountingAuditLogic& logic) {
    return QTest::qWaitFor([&] { return !logic.running(); }, 10000);
}

TEST(AuditScreenLogicTest, StatusFollowsTheFailureAndWarningCounts) {
    using S = AccountingAuditSeverity;
    struct Case {
        const char* name;
        QList<AccountingAuditFinding> findings;
        AuditTone tone;
        QString text;
    };
    // Failures decide the status even where warnings outnumber them, 5 against 2. Info and pass
    // findings leave it green, and so does a report with no findings.
    const QList<Case> cases{
        {"two failures and five warnings", repeated(S::failure, 2) + repeated(S::warning, 5),
         AuditTone::red, ast::kStatusFailed},
        {"warnings only", repeated(S::warning, 1) + repeated(S::pass, 3), AuditTone::orange,
         ast::kStatusWarning},
        {"info counts in neither", repeated(S::info, 4), AuditTone::green, ast::kStatusPassed},
        {"nothing found", {}, AuditTone::green, ast::kStatusPassed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AuditStatusLook look = AccountingAuditLogic::statusLook(auditReport(c.findings));
        EXPECT_EQ(look.tone, c.tone);
        EXPECT_EQ(look.text, c.text);
    }
}

TEST(AuditScreenLogicTest, MetricCardsPerRowFollowTheWidth) {
    // The widths lie on both sides of each change in the number of columns. The card widths fit
    // gaps of 8, rounded down: (1100 - 3 * 8) / 4 = 269, and (719 - 8) / 2 = 355.5 gives 355.
    // Rounded up, the cards and gaps of a row would be wider than the space they have.
    const QList<std::tuple<int, int, int>> cases{{1100, 4, 269}, {1099, 3, 361}, {720, 3, 234},
                                                 {719, 2, 355},  {440, 2, 216},  {439, 1, 439}};
    for (const auto& [width, columns, cardWidth] : cases) {
        SCOPED_TRACE(width);
        EXPECT_EQ(AccountingAuditLogic::metricColumns(width), columns);
        EXPECT_EQ(AccountingAuditLogic::metricCardWidth(width), cardWidth);
    }
}

TEST(AuditScreenLogicTest, MetricsKeepTheListOrderAndSkipMissingLabels) {
    const AccountingAuditReport report =
        auditReport({}, {{"b", 2.0}, {"a", 1.0}, {"unlisted", 9.0}});
    // The list of labels decides both choice and order: b comes first in the report but second
    // here, unlisted is dropped, and missing gives no entry instead of a zero.
    const AuditTotals shown = AccountingAuditLogic::metrics(report, {"a", "missing", "b"});
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].first, "a");
    EXPECT_EQ(shown[1].first, "b");
    EXPECT_TRUE(AccountingAuditLogic::metrics(auditReport({}), {"a"}).isEmpty());
}

TEST(AuditScreenLogicTest, PartnerMarkIsGreenWithinOneCent) {
    struct Case {
        const char* name;
        QVariant difference;
        bool balanced;
    };
    // The sign does not matter. -0.011 comes to one whole cent and still passes, while -0.02 is
    // two cents and does not. Text that is no number counts as 0, like a missing value, so such a
    // row is marked as balanced.
    const QList<Case> cases{{"exactly a cent", 0.01, true},
                            // Decided on whole cents, as the audit itself decides.
                            {"a hair over a cent below zero", -0.011, true},
                            {"two cents below zero", -0.02, false},
                            {"large", 250.0, false},
                            {"unreadable counts as zero", QStringLiteral("x"), true},
                            {"missing", QVariant(), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Row partner{{"name", QStringLiteral("أحمد")}, {"ownership_percent", 37.5},
                          {"capital_balance", 10000.0},     {"withdrawals_balance", 1250.25},
                          {"net_equity", 8749.75},          {"period_result_share", 0.1},
                          {"difference", c.difference}};
        EXPECT_EQ(AccountingAuditLogic::partnerCard(partner).balanced, c.balanced);
    }
    // Numbers are written without grouping or trailing zeros: 10000.0 becomes 10000, while 1250.25
    // keeps its cents. The row has no difference, and none of the five lines needs it.
    const AuditPartnerCard card =
        AccountingAuditLogic::partnerCard({{"name", QStringLiteral("أحمد")},
                                           {"ownership_percent", 37.5},
                                           {"capital_balance", 10000.0},
                                           {"withdrawals_balance", 1250.25},
                                           {"net_equity", 8749.75},
                                           {"period_result_share", 0.1}});
    EXPECT_EQ(card.lines,
              QStringList({ast::kShare.arg("37.5"), ast::kCapital.arg("10000"),
                           ast::kWithdrawals.arg("1250.25"), ast::kNetEquity.arg("8749.75"),
                           ast::kResultShare.arg("0.1")}));
}

TEST(AuditScreenLogicTest, FindingsWorstFirstWithTheirValues) {
    using S = AccountingAuditSeverity;
    // Given out of order, so that the sorting shows. Only the failure carries a value.
    const AccountingAuditReport report = auditReport(
        {auditFinding(S::pass, "p"), auditFinding(S::info, "i"),
         auditFinding(S::failure, "f", 100.5, QVariant()), auditFinding(S::warning, "w")});
    QStringList order;
    for (const auto& finding : AccountingAuditLogic::sortedFindings(report))
        order.append(finding.code());
    EXPECT_EQ(order, QStringList({"f", "w", "i", "p"}));
    // The report's own list keeps the order it was built in, so index 2 is still the failure. Its
    // missing actual value is written as a dash beside the 100.5.
    EXPECT_EQ(AccountingAuditLogic::findingValues(report.findings()[2]),
              ast::kExpectedActual.arg("100.5", "-"));
    // With neither value there is no text at all, not a pair of dashes.
    EXPECT_TRUE(AccountingAuditLogic::findingValues(report.findings()[0]).isEmpty());
}

// A failed re-run shows its error, yet the copies still give the last good report.
TEST(AuditScreenLogicTest, AFailedRerunKeepsTheLastReportForCopying) {
    AccountingAuditLogic logic;
    QString clipboard;
    logic.setClipboard([&](const QString& value) { clipboard = value; });
    // Before a first run there is nothing to copy, and the clipboard must be left alone.
    logic.copy();
    EXPECT_TRUE(clipboard.isEmpty());
    EXPECT_EQ(logic.body(), AccountingAuditLogic::Body::empty);

    logic.setRunner([](const AccountingAuditLogic::Progress&) {
        return auditReport(repeated(AccountingAuditSeverity::warning, 1), {{"x", 1.5}});
    });
    // run starts the work and tells whether it did; the report can be read only after the wait.
    ASSERT_TRUE(logic.run());
    ASSERT_TRUE(waitIdle(logic));
    ASSERT_TRUE(logic.report().has_value());
    // Taken before the failing run, to be compared with what is copied after it.
    const QString goodText = logic.report()->toArabicText();

    // The return type is written out because a lambda that only throws would be deduced as
    // returning void.
    logic.setRunner([](const AccountingAuditLogic::Progress&) -> AccountingAuditReport {
        throw UserError(QStringLiteral("تعذر القراءة"));
    });
    ASSERT_TRUE(logic.run());
    ASSERT_TRUE(waitIdle(logic));
    EXPECT_EQ(logic.body(), AccountingAuditLogic::Body::error);
    // The message of a UserError reaches the screen unchanged.
    EXPECT_EQ(logic.error(), QStringLiteral("تعذر القراءة"));
    logic.copy();
    EXPECT_EQ(clipboard, goodText);
    logic.copyJson();
    EXPECT_EQ(clipboard, logic.report()->toPrettyJson());
}

TEST(AuditScreenLogicTest, ASecondRequestDuringARunDoesNothing) {
    AccountingAuditLogic logic;
    // Holds the runner inside its run until the test lets it go, so the second request is certain
    // to meet a run in progress.
    QSemaphore release;
    // Atomic because the runner works on another thread: on the test's own, the acquire below
    // would block before the release could be reached.
    std::atomic<int> runs = 0;
    logic.setRunner([&](const AccountingAuditLogic::Progress& progress) {
        ++runs;
        progress({1, 4});
        release.acquire();
        return auditReport({});
    });
    ASSERT_TRUE(logic.run());
    EXPECT_EQ(logic.body(), AccountingAuditLogic::Body::progress);
    EXPECT_FALSE(logic.run());
    // Progress from the runner arrives through the event loop, so it is waited for and not read
    // straight after run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return logic.progress().total == 4; }, 5000));
    // Has to come before the wait for the end; otherwise the runner stays blocked and the wait
    // runs out.
    release.release();
    ASSERT_TRUE(waitIdle(logic));
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(logic.body(), AccountingAuditLogic::Body::report);
}

// Gives the logic's own audit a tenant to read. The tests on plain TEST build their reports by
// hand and do without it.
class AuditScreenTest : public test::LedgerFixture {};

// The real audit over the test tenant: a report, no error.
TEST_F(AuditScreenTest, TheDefaultRunAuditsTheCurrentCompany) {
    // No runner is set, so this run goes through the audit the logic has by default.
    AccountingAuditLogic logic;
    ASSERT_TRUE(logic.run());
    ASSERT_TRUE(waitIdle(logic));
    EXPECT_TRUE(logic.error().isEmpty()) << logic.error().toStdString();
    ASSERT_TRUE(logic.report().has_value());
    EXPECT_EQ(logic.report()->companyId(), 1);
}

TEST(AuditScreenViewTest, RunByKeysShowsTheCountsAndAFailureTheRetryCard) {
    using S = AccountingAuditSeverity;
    AccountingAuditPage page(nullptr, false);
    QString clipboard;
    page.logic().setClipboard([&](const QString& value) { clipboard = value; });
    page.logic().setRunner([](const AccountingAuditLogic::Progress&) {
        // The label is taken from the screen's own sections, because a total under a label that is
        // not listed is left out of the metrics.
        return auditReport(repeated(S::failure, 2) + repeated(S::warning, 5),
                           {{ast::kSections[0].second[0], 12.5}},
                           {{{"name", QStringLiteral("شريك")}, {"difference", 0.0}}});
    });
    page.resize(1280, 800);
    page.show();
    EXPECT_FALSE(page.copyButton()->isEnabled());
    // Index 2 is the body before a first run; further down, 1 is the error and 3 the report.
    EXPECT_EQ(page.body()->currentIndex(), 2);

    page.runButton()->setFocus();
    QTest::keyClick(page.runButton(), Qt::Key_Return);
    ASSERT_TRUE(waitIdle(page.logic()));
    ASSERT_EQ(page.body()->currentIndex(), 3);
    QWidget* report = page.reportScroll()->widget();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->findChild<QLabel*>("auditStatusText")->text(), ast::kStatusFailed);
    QStringList chips;
    for (QLabel* chip : report->findChildren<QLabel*>("auditCountChip"))
        chips.append(chip->text());
    // Pass, warning, failure is the fixed order, and a count of zero is still shown.
    EXPECT_EQ(chips, QStringList({ast::kPassChip + ": 0", ast::kWarningChip + ": 5",
                                  ast::kFailureChip + ": 2"}));
    // One tile for each finding, 2 failures and 5 warnings.
    EXPECT_EQ(report->findChildren<QWidget*>("auditFindingTile").size(), 7);
    EXPECT_EQ(report->findChildren<QWidget*>("auditPartnerCard").size(), 1);

    page.logic().setRunner([](const AccountingAuditLogic::Progress&) -> AccountingAuditReport {
        // Not a UserError this time, so the test asks only that some message appears, not which
        // one.
        throw std::runtime_error("disk I/O error");
    });
    page.runButton()->setFocus();
    QTest::keyClick(page.runButton(), Qt::Key_Return);
    ASSERT_TRUE(waitIdle(page.logic()));
    EXPECT_EQ(page.body()->currentIndex(), 1);
    EXPECT_FALSE(page.errorLabel()->text().isEmpty());
    // The report of the first run is still held, so copying stays possible while the error is on
    // screen.
    ASSERT_TRUE(page.copyButton()->isEnabled());
    page.copyButton()->setFocus();
    QTest::keyClick(page.copyButton(), Qt::Key_Return);
    EXPECT_EQ(clipboard, page.logic().report()->toArabicText());

    page.logic().setRunner([](const AccountingAuditLogic::Progress&) { return auditReport({}); });
    // Retry has to use the runner set last, so the run succeeds and the page leaves the error for
    // the new report.
    page.retryButton()->setFocus();
    QTest::keyClick(page.retryButton(), Qt::Key_Return);
    ASSERT_TRUE(waitIdle(page.logic()));
    EXPECT_EQ(page.body()->currentIndex(), 3);
    // The widget is fetched again, since the pointer taken after the first run belongs to that
    // report and may have been replaced.
    EXPECT_EQ(page.reportScroll()->widget()->findChild<QLabel*>("auditStatusText")->text(),
              ast::kStatusPassed);
}

}  // namespace
}  // namespace wexa
