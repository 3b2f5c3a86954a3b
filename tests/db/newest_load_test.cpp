/*
 * Checks that a NewestLoad hands over the answer of its latest request and drops whatever an
 * older, cancelled or destroyed one still brings. Reads run on pool threads and their answers come
 * in while the test thread processes events, so the tests hold a worker back with a promise and
 * pump the event loop by hand. The racing tests keep one order: start the old read, start or
 * cancel on top of it, release the old worker, drain, and only then count answers. Counting
 * earlier would pass even if a late answer were still on its way.
 */
#include "db/newest_load.h"
#include "fixtures/category_log.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringList>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace wexa {
namespace {

// Runs the event loop until `done` holds, or fails after a few seconds.
template <class Done>
void waitUntil(Done done) {
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // A fatal assertion leaves only this helper, so after a timeout the test is marked failed but
    // runs on and can still release the workers it holds.
    ASSERT_TRUE(done());
}

// Lets the answers of finished workers reach the event loop, so that a late
// answer that should be dropped has had every chance to arrive.
void drainWorkers() {
    // Waits without a time limit, and for the global pool only. A test must fulfil its promise
    // before draining, or it hangs here.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    // The second pass picks up events that were posted while the first was being handled.
    QCoreApplication::processEvents();
}

TEST(NewestLoad, ANewerRequestWinsAndTheLateAnswerOfTheOlderIsDropped) {
    NewestLoad load(QStringLiteral("test rows"));
    std::promise<void> release;
    // A shared_future can be copied, so the read that captures it stays copyable; a plain future
    // would make the lambda move-only.
    std::shared_future<void> released = release.get_future().share();
    QStringList applied;
    int failures = 0;
    load.run(
        [released] {
            released.wait();
            return QStringLiteral("old");
        },
        [&](const QString& rows) { applied.append(rows); }, [&](const QString&) { ++failures; });
    load.run([] { return QStringLiteral("new"); },
             [&](const QString& rows) { applied.append(rows); },
             [&](const QString&) { ++failures; });
    waitUntil([&] { return !applied.isEmpty(); });
    // The old worker is still blocked here, so busy() follows the newest request and not the
    // threads still running.
    EXPECT_FALSE(load.busy());
    release.set_value();
    drainWorkers();
    EXPECT_EQ(applied, QStringList{QStringLiteral("new")});
    EXPECT_EQ(failures, 0);
}

TEST(NewestLoad, ANewerRequestCancelsTheOlderRead) {
    NewestLoad load(QStringLiteral("test rows"));
    // Both flags are written on the worker thread and read on the test thread, hence atomics.
    std::atomic<bool> started{false};
    std::atomic<bool> sawCancel{false};
    int answers = 0;
    load.run(
        [&](std::shared_ptr<const ReadCancellation> cancellation) -> int {
            started = true;
            // Bounds the loop, so a cancellation that never comes fails the test instead of
            // hanging it.
            QDeadlineTimer deadline(5000);
            while (!cancellation->isCancelled() && !deadline.hasExpired()) {
                QThread::msleep(1);
            }
            sawCancel = cancellation->isCancelled();
            throw ReadCancelled();
        },
        [&](int) { ++answers; }, [&](const QString&) { ++answers; });
    // The older read must be running before the next request, or it might be cancelled before it
    // could observe anything.
    waitUntil([&] { return started.load(); });
    const test::CategoryLog log("wexa.screens");
    load.run([] { return 2; }, [&](int) { ++answers; }, [&](const QString&) { ++answers; });
    drainWorkers();
    EXPECT_TRUE(sawCancel);
    // The one answer is the 2 of the second request; ReadCancelled reaches neither callback of the
    // first.
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(log.lines().isEmpty()) << "a cancelled read is no failure";
}

TEST(NewestLoad, AFailureIsReportedOnceWithALogLineAndAStaleOneIsNeverShown) {
    const test::CategoryLog log("wexa.screens");
    NewestLoad load(QStringLiteral("test rows"));
    QStringList shown;
    int applied = 0;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    load.run(
        [released]() -> int {
            released.wait();
            throw StateError(QStringLiteral("stale broken"));
        },
        [&](int) { ++applied; }, [&](const QString& failure) { shown.append(failure); });
    load.run([]() -> int { throw UserError(QStringLiteral("تعذر التحميل")); },
             [&](int) { ++applied; }, [&](const QString& failure) { shown.append(failure); });
    waitUntil([&] { return !shown.isEmpty(); });
    release.set_value();
    drainWorkers();
    EXPECT_EQ(shown, QStringList{QStringLiteral("تعذر التحميل")});
    EXPECT_EQ(applied, 0);
    // The order is fixed because the stale read is held until the newer failure has been shown:
    // its line is written first, the stale one after the release.
    ASSERT_EQ(log.lines().size(), 2);
    EXPECT_TRUE(log.lines().at(0).contains(QStringLiteral("test rows failed:")));
    EXPECT_TRUE(log.lines().at(1).contains(QStringLiteral("after a newer request")));
    EXPECT_FALSE(load.busy());
}

TEST(NewestLoad, NothingArrivesOnceTheLoadIsCancelledOrGone) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    int answers = 0;
    auto read = [released] {
        // Both loads copy this read and share its future, so one set_value() frees both workers.
        released.wait();
        return 1;
    };
    NewestLoad cancelled(QStringLiteral("cancelled"));
    cancelled.run(
        read, [&](int) { ++answers; }, [&](const QString&) { ++answers; });
    cancelled.cancel();
    EXPECT_FALSE(cancelled.busy());
    {
        // The inner scope destroys the load while its read is still waiting, which leaves the
        // answer without a receiver.
        NewestLoad gone(QStringLiteral("gone"));
        gone.run(
            read, [&](int) { ++answers; }, [&](const QString&) { ++answers; });
    }
    release.set_value();
    drainWorkers();
    EXPECT_EQ(answers, 0);
}

TEST(NewestLoad, TicketsOfACallersOwnLoadFollowTheSameRule) {
    const test::CategoryLog log("wexa.screens");
    NewestLoad load(QStringLiteral("ticket rows"));
    const NewestLoad::Ticket first = load.begin();
    const NewestLoad::Ticket second = load.begin();
    EXPECT_TRUE(first.cancellation()->isCancelled());
    EXPECT_FALSE(second.cancellation()->isCancelled());
    EXPECT_TRUE(load.busy());
    // A superseded ticket is refused and must not end the newer load, so busy() stays true until
    // the second ticket is settled.
    EXPECT_FALSE(load.finish(first));
    EXPECT_FALSE(load.failed(first, QStringLiteral("late")));
    EXPECT_TRUE(load.busy());
    EXPECT_TRUE(load.failed(second, QStringLiteral("broken")));
    EXPECT_FALSE(load.busy());
    // One line for each failed() call, the refused one included; finish() on the old ticket adds
    // none.
    EXPECT_EQ(log.lines().size(), 2);
}

// A load given a pool of its own reads there, one read after another on the
// pool's one thread, even while every shared thread is taken.
TEST(NewestLoad, ReadsOnItsOwnPoolWhenGivenOne) {
    QThreadPool own;
    own.setMaxThreadCount(1);
    // A negative expiry keeps the idle worker alive, so both reads can be compared by their thread
    // pointer.
    own.setExpiryTimeout(-1);
    NewestLoad load(QStringLiteral("test rows"));
    load.runOn(&own);

    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    QThreadPool* shared = QThreadPool::globalInstance();
    for (int i = 0; i < shared->maxThreadCount(); ++i) {
        shared->start([released] { released.wait(); });
    }
    QList<QThread*> threads;
    for (int i = 0; i < 2; ++i) {
        load.run([] { return QThread::currentThread(); },
                 [&](QThread* thread) { threads.append(thread); }, [](const QString&) {});
        // Waiting inside the loop keeps the second request from superseding the first. A read sent
        // to the shared pool would queue behind the blocked tasks and time out here.
        waitUntil([&] { return threads.size() == i + 1; });
    }
    release.set_value();
    drainWorkers();
    ASSERT_EQ(threads.size(), 2);
    EXPECT_EQ(threads[0], threads[1]);
    EXPECT_NE(threads[0], QThread::currentThread());
}

}  // namespace
}  // namespace wexa
