// The transfer started from the settings screen's synchronisation card,
// against the local double of the business API.
#include "cloud_fixture.h"

#include "access/auth_service.h"
#include "cloud/cloud_texts.h"
#include "cloud/full_tenant_sync_service.h"
#include "fixtures/answering_dialogs.h"
#include "fixtures/widget_driving.h"
#include "screens/frame/app_root_logic.h"
#include "screens/shell/shell_texts.h"
#include "screens/shell/system_settings_page.h"
#include "support/values.h"
#include "ui/busy_indicator.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace wexa {
namespace {

using test::waitUntil;

// Both tests press buttons on a real page and compare two views of the result: what the page
// shows, and the rows or requests recorded by `cloud`.
class SettingsTransferTest : public test::CloudFixture {
protected:
    // The function is void because ASSERT_TRUE needs that. A page that never loads fails the test,
    // but the assertion returns from this helper alone.
    static void open(SystemSettingsPage& page) {
        page.resize(1200, 900);
        page.show();
        ASSERT_TRUE(waitUntil([&] { return page.loaded(); }));
    }
    // Dereferences the current user unchecked, so somebody must be signed in before a page is
    // built from it.
    AppUser signedIn() const { return *AuthService::instance().currentUser(); }
    // The status strip's value under a label.
    static QString shown(SystemSettingsPage& page, const QString& label) {
        for (const auto& [name, value] : page.state().statusItems()) {
            if (name == label)
                return value;
        }
        // An unknown label gives an empty string. The row count then reads as 0 and fails its
        // check, while the last-sync check needs its own isEmpty test, since empty also differs
        // from kNeverSynced.
        return {};
    }
};

TEST_F(SettingsTransferTest, ThePressRunsTheTransferOnAWorkerWithItsLinesAndSummary) {
    insertRow("customers", Row{{"name", "زبون أول"}, {"company_id", 1}});
    insertRow("customers", Row{{"name", "زبون ثان"}, {"company_id", 1}});
    // Slow enough for the lines and the running state to be seen.
    test::DoubleFaults slow;
    slow.delayed = {"pull", "push"};
    slow.delayMs = 25;
    cloud->setFaults(slow);

    SystemSettingsPage page(signedIn());
    open(page);
    // A lower bound, because the two customers above are the rows this test knows of; others
    // waiting would add to the count.
    EXPECT_GE(shown(page, shell_text::kUnsyncedRows).toInt(), 2);
    ASSERT_TRUE(page.syncButton()->isEnabled());

    // Dismissing the dialog changes nothing.
    test::AnsweringDialogs dialogs(false);
    QTest::mouseClick(page.syncButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].title, shell_text::kSyncDialogTitle);
    EXPECT_EQ(dialogs.asked[0].confirmLabel, shell_text::kSyncStart);
    EXPECT_FALSE(page.messageLabel()->isVisible());
    EXPECT_FALSE(page.state().syncing);

    dialogs.answer = true;
    QStringList lines;
    QTest::mouseClick(page.syncButton(), Qt::LeftButton);
    // Nothing is waited for between the click and these checks: the press itself has to put the
    // page in its running state.
    EXPECT_TRUE(page.state().syncing);
    EXPECT_FALSE(page.syncButton()->isEnabled());
    EXPECT_FALSE(page.statusButton()->isEnabled());
    EXPECT_EQ(page.syncButton()->text(), shell_text::kSyncing);
    EXPECT_TRUE(page.syncSpinner()->isVisible());
    EXPECT_EQ(page.messageLabel()->text(), shell_text::kSyncRunning);

    // The event loop turns while the transfer runs: the lines arrive, sign-out
    // is refused, and a sale-sized write on this thread goes through.
    AppRootLogic app;
    std::optional<bool> logoutRefused;
    bool wroteMeanwhile = false;
    // The condition is evaluated again and again while events are processed, so it also does the
    // work of the test: it samples the message, tries the sign-out and writes a row. It ends the
    // wait once the page has left its running state.
    ASSERT_TRUE(waitUntil([&] {
        const QString line = page.messageLabel()->text();
        // Polling sees the same text many times; a line is kept when it differs from the last one.
        if (lines.isEmpty() || lines.last() != line)
            lines.append(line);
        // The optional stays empty until the first attempt, so sign-out is tried once, and the
        // stored value is true when onLogout returned false.
        if (FullTenantSyncService::instance().isRunning() && !logoutRefused)
            logoutRefused = !app.onLogout();
        if (FullTenantSyncService::instance().isRunning() && !wroteMeanwhile) {
            insertRow("customers", Row{{"name", "زبون أثناء النقل"}, {"company_id", 1}});
            wroteMeanwhile = true;
        }
        return !page.state().syncing;
    }));
    // Fails both when sign-out went through and when the transfer was never caught running.
    EXPECT_EQ(logoutRefused, std::optional<bool>(true));
    EXPECT_TRUE(wroteMeanwhile);
    EXPECT_TRUE(std::any_of(lines.cbegin(), lines.cend(), [](const QString& line) {
        return line.startsWith(cloud_text::kProgressUploadPrefix) && line.contains("%)");
    })) << lines.join('\n').toStdString();

    const QString summary = page.messageLabel()->text();
    // Cuts out the fixed text between the first two placeholders: first everything before %2, then
    // what follows %1. A pattern such as "%1: sent %2" would leave ": sent ". The check thus holds
    // whatever outcome text and numbers were filled in.
    EXPECT_TRUE(summary.contains(shell_text::kSyncSummary.section(QStringLiteral("%2"), 0, 0)
                                     .section(QStringLiteral("%1"), 1)))
        << summary.toStdString();
    EXPECT_FALSE(page.syncSpinner()->isVisible());
    EXPECT_TRUE(page.syncButton()->isEnabled());
    EXPECT_EQ(page.syncButton()->text(), shell_text::kSyncNow);

    QStringList names;
    // Read from the double, so this shows that the rows inserted before the run really arrived
    // there.
    for (const test::DoubleRow& row : cloud->rows()) {
        if (row.table == "customers")
            names.append(fromStd(row.payload.value("name", std::string())));
    }
    EXPECT_TRUE(names.contains("زبون أول"));
    EXPECT_TRUE(names.contains("زبون ثان"));
    // The status was read again after the run.
    EXPECT_FALSE(shown(page, shell_text::kLastSync).isEmpty());
    EXPECT_NE(shown(page, shell_text::kLastSync), shell_text::kNeverSynced);
}

TEST_F(SettingsTransferTest, ASecondScreenJoinsTheRunningTransferAndAFailureIsShown) {
    test::DoubleFaults slow;
    // The slow pull keeps the first transfer going while the second screen's button is pressed.
    slow.delayed = {"pull"};
    slow.delayMs = 200;
    cloud->setFaults(slow);
    test::AnsweringDialogs dialogs(true);
    SystemSettingsPage first(signedIn());
    SystemSettingsPage second(signedIn());
    open(first);
    open(second);
    QTest::mouseClick(first.syncButton(), Qt::LeftButton);
    QTest::mouseClick(second.syncButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !first.state().syncing && !second.state().syncing; }));
    EXPECT_EQ(first.messageLabel()->text(), second.messageLabel()->text());
    int pulls = 0;
    for (const test::RecordedRequest& request : cloud->requests())
        pulls += request.target.contains("/sync/pull") ? 1 : 0;
    // Two pull requests in total for two presses. A transfer of its own for the second screen
    // would have added more.
    EXPECT_EQ(pulls, 2);

    test::DoubleFaults refused;
    refused.status.insert("pull", 503);
    cloud->setFaults(refused);
    QTest::mouseClick(first.syncButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !first.state().syncing; }));
    // An empty argument leaves the fixed text of kSyncFailed, which works as a prefix as long as
    // %1 stands last in it. The details after the pull prefix are left open.
    EXPECT_TRUE(first.messageLabel()->text().startsWith(shell_text::kSyncFailed.arg(QString()) +
                                                        cloud_text::kPullFailedPrefix));
    EXPECT_TRUE(first.syncButton()->isEnabled());
}

}  // namespace
}  // namespace wexa
