#include "integrity/crash_fixture.h"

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

INSTANTIATE_TEST_SUITE_P(Vouchers, ProcessesTogether, testing::Values(2, 4, 6),
                         [](const testing::TestParamInfo<int>& param) {
                             return std::to_string(param.param) + "_processes";
                         });

}  // namespace
}  // namespace wexa::test
