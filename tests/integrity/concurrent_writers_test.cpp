#include "integrity/crash_fixture.h"

#include <QElapsedTimer>

#include <memory>
#include <vector>

namespace wexa::test {
namespace {

// Two counters, or a counter and the back office, save vouchers on one
// tenant at the same time: each process reads its next number while the
// other is writing, and every voucher of a type must still get its own.
class ProcessesTogether : public Crash, public testing::WithParamInterface<int> {};

TEST_P(ProcessesTogether, SavingVouchersGiveEveryVoucherOfATypeItsOwnNumber) {
    const int processes = GetParam();
    constexpr int kVouchersEach = 200;
    std::vector<std::unique_ptr<QProcess>> drivers;
    for (int index = 0; index < processes; ++index) {
        drivers.push_back(std::make_unique<QProcess>());
        drivers.back()->start(driverProgram, driverArguments(QStringLiteral("vouchers"),
                                                             baseSeed() + index, kVouchersEach));
    }
    QList<Acknowledged> acknowledged;
    for (auto& driver : drivers) {
        ASSERT_TRUE(driver->waitForFinished(300000));
        const DriverRun run = parse(driver->readAllStandardOutput());
        ASSERT_TRUE(run.ended) << run.error.toStdString()
                               << driver->readAllStandardError().toStdString();
        EXPECT_EQ(run.documents.size(), kVouchersEach);
        acknowledged += run.documents;
    }
    // The numbers the drivers were given back are the ones stored.
    ASSERT_TRUE(checkAfterStop(acknowledged));

    InstallationBindingService::instance().init();
    openTenantDatabase();
    const Rows repeated = AppDatabase::instance().rawQuery(
        "SELECT voucher_type, voucher_number, COUNT(*) AS n FROM vouchers "
        "GROUP BY company_id, fiscal_year_id, voucher_type, voucher_number HAVING n > 1");
    const qint64 total =
        toInt(AppDatabase::instance().db().scalar("SELECT COUNT(*) FROM vouchers"));
    AppDatabase::instance().close();
    EXPECT_EQ(total, processes * kVouchersEach);
    for (const Row& row : repeated) {
        ADD_FAILURE() << toText(row.value("voucher_type")).toStdString() << " number "
                      << toInt(row.value("voucher_number")) << " is held by "
                      << toInt(row.value("n")) << " vouchers";
    }
}

// Four processes save, write off and correct vouchers on one tenant at
// once; each queues the rows it changed after its commit, and however their
// statements interleave every row keeps one open outbox entry.
TEST_F(Crash, FourProcessesActingOnVouchersLeaveOneOpenOutboxEntryPerRow) {
    constexpr int kProcesses = 4;
    constexpr int kActionsEach = 60;
    std::vector<std::unique_ptr<QProcess>> drivers;
    for (int index = 0; index < kProcesses; ++index) {
        drivers.push_back(std::make_unique<QProcess>());
        drivers.back()->start(driverProgram,
                              driverArguments(QStringLiteral("voucher-admin-together"),
                                              baseSeed() + index, kActionsEach));
    }
    QList<Acknowledged> acknowledged;
    for (auto& driver : drivers) {
        ASSERT_TRUE(driver->waitForFinished(300000));
        const DriverRun run = parse(driver->readAllStandardOutput());
        ASSERT_TRUE(run.ended) << run.error.toStdString()
                               << driver->readAllStandardError().toStdString();
        acknowledged += run.documents;
    }
    // The invariant checker holds one open outbox entry per row among the rest.
    ASSERT_TRUE(checkAfterStop(acknowledged));
}

// A counter started while four others sell on the same tenant: its start-up
// meets their writes at every step and waits its turn as a sale does, then
// saves; it never gives up on the first busy answer. The sellers are stopped
// once it is done (their 3000 sales each only bound a run that outlasts it).
TEST_F(Crash, AProcessStartedBesideFourSellersStartsAndSaves) {
    constexpr int kSellers = 4;
    constexpr int kSalesEach = 3000;
    // The items are bought by one seller first: four buying them at once
    // would each find the others' items before their stock was saved.
    const DriverRun stocked =
        runToEnd(driverArguments(QStringLiteral("sales"), baseSeed() + kSellers + 1, 1));
    ASSERT_TRUE(stocked.ended) << stocked.error.toStdString();
    std::vector<std::unique_ptr<QProcess>> sellers;
    std::vector<QByteArray> printed(kSellers);
    for (int index = 0; index < kSellers; ++index) {
        sellers.push_back(std::make_unique<QProcess>());
        sellers.back()->start(driverProgram, driverArguments(QStringLiteral("sales"),
                                                             baseSeed() + index, kSalesEach));
    }
    // Their output is read as it comes, so no seller stops on a full pipe.
    const auto readSellers = [&] {
        for (int index = 0; index < kSellers; ++index) {
            sellers[index]->waitForReadyRead(0);
            printed[index] += sellers[index]->readAllStandardOutput();
        }
    };
    // Started once every seller is selling.
    for (int index = 0; index < kSellers; ++index) {
        while (!printed[index].contains("ACK") && !printed[index].contains("ERROR") &&
               sellers[index]->state() != QProcess::NotRunning) {
            sellers[index]->waitForReadyRead(1000);
            readSellers();
        }
        ASSERT_TRUE(printed[index].contains("ACK")) << printed[index].toStdString();
    }
    QProcess starter;
    QStringList arguments = driverArguments(QStringLiteral("vouchers"), baseSeed() + kSellers, 3);
    arguments << QStringLiteral("--start-once");
    starter.start(driverProgram, arguments);
    QElapsedTimer waited;
    waited.start();
    const auto waitFor = [&](QProcess& process) {
        while (process.state() != QProcess::NotRunning && waited.elapsed() < 600000) {
            process.waitForFinished(50);
            readSellers();
        }
        return process.state() == QProcess::NotRunning;
    };
    ASSERT_TRUE(waitFor(starter));
    const DriverRun started = parse(starter.readAllStandardOutput());
    EXPECT_TRUE(started.ended) << started.error.toStdString()
                               << starter.readAllStandardError().toStdString();
    EXPECT_EQ(started.documents.size(), 3);

    // The sellers sold all through the start, and are then killed mid-sale:
    // what each was told was saved must be there.
    QList<Acknowledged> acknowledged = started.documents + stocked.documents;
    for (int index = 0; index < kSellers; ++index) {
        EXPECT_EQ(sellers[index]->state(), QProcess::Running)
            << "seller " << index << " stopped before the start ended";
        ::kill(static_cast<pid_t>(sellers[index]->processId()), SIGKILL);
        ASSERT_TRUE(waitFor(*sellers[index]));
        readSellers();
        const DriverRun run = parse(printed[index]);
        EXPECT_TRUE(run.error.isEmpty())
            << run.error.toStdString() << sellers[index]->readAllStandardError().toStdString();
        EXPECT_FALSE(run.documents.isEmpty()) << "seller " << index;
        acknowledged += run.documents;
    }
    ASSERT_TRUE(checkAfterStop(acknowledged));
}

INSTANTIATE_TEST_SUITE_P(Vouchers, ProcessesTogether, testing::Values(2, 4, 6),
                         [](const testing::TestParamInfo<int>& param) {
                             return std::to_string(param.param) + "_processes";
                         });

}  // namespace
}  // namespace wexa::test
