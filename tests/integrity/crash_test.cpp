#include "integrity/crash_fixture.h"

namespace wexa::test {
namespace {

class KillFlow : public Crash, public testing::WithParamInterface<const char*> {};

TEST_P(KillFlow, NoKillLosesAnAcknowledgedDocumentOrBreaksAnInvariant) {
    killRepeatedly(QLatin1String(GetParam()), killsPerFlow());
}

INSTANTIATE_TEST_SUITE_P(Writers, KillFlow,
                         testing::Values("vouchers", "catchup", "sales", "reset"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             return std::string(param.param);
                         });

// Every statement point of one document: the driver ends right after
// statement k, for k from 1 until the document is acknowledged.
class StatementPoints : public Crash, public testing::WithParamInterface<const char*> {};

TEST_P(StatementPoints, EveryStatementOfOneDocumentIsASafePlaceToStop) {
    const QString flow = QLatin1String(GetParam());
    // The reset runs about a thousand statements: the short form stops it at
    // every 25th of them (from a seeded first one), the long form at each.
    EXPECT_GT(stepThroughStatements(flow, flow == QLatin1String("reset-once") ? 25 : 1), 5);
}

INSTANTIATE_TEST_SUITE_P(Writers, StatementPoints,
                         testing::Values("vouchers", "catchup", "sales", "reset-once"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST_F(PowerCuts, NoCutLosesAnAcknowledgedVoucher) {
    cutRepeatedly(QStringLiteral("vouchers"), cutsPerFlow(), true);
}

TEST_F(PowerCuts, NoCutLosesACatchUpPosting) {
    cutRepeatedly(QStringLiteral("catchup"), cutsPerFlow(), true);
}

TEST_F(PowerCuts, NoCutLosesAnAcknowledgedSale) {
    cutRepeatedly(QStringLiteral("sales"), cutsPerFlow(), true);
}

// The cuts must be able to lose something: a writer that turns the syncs
// off loses acknowledged vouchers to them.
TEST_F(PowerCuts, AWriterWithoutSyncsLosesAcknowledgedDocuments) {
    EXPECT_GT(cutRepeatedly(QStringLiteral("unsynced-vouchers"), 20, false), 0);
}

// The deliberately split commit must not pass: a build of the driver whose
// sales save commits the sale and its entries in two transactions. Some kill
// leaves a sale committed without its entries, and the checker names it.
TEST_F(Crash, ASplitCommitIsCaughtByTheKills) {
    driverProgram = QStringLiteral(WEXA_CRASH_DRIVER_SPLIT);
    const unsigned seed = baseSeed();
    std::mt19937 random(seed);
    bool caught = false;
    for (int kill = 0; kill < 200 && !caught; ++kill) {
        const DriverRun run = killAfter(QStringLiteral("sales"), random(),
                                        std::uniform_int_distribution<int>(0, 40)(random));
        ASSERT_TRUE(run.ready) << run.error.toStdString();
        const QStringList found = checkTenantInvariants(path);
        caught = std::any_of(found.begin(), found.end(), [](const QString& violation) {
            return violation.contains(QLatin1String("sales_invoices row")) &&
                   violation.contains(QLatin1String("is saved unposted"));
        });
    }
    EXPECT_TRUE(caught) << "200 kills of a split commit found nothing";
}

}  // namespace
}  // namespace wexa::test
