#include "integrity/crash_fixture.h"

namespace wexa::test {
namespace {

// Purchase invoices of items with lots and without, killed at seeded moments.
TEST_F(Crash, NoKillLosesAnAcknowledgedPurchaseOrBreaksAnInvariant) {
    killRepeatedly(QStringLiteral("purchases"), killsPerFlow());
}

// One purchase of every kind of line, stopped after each of its statements.
TEST_F(Crash, EveryStatementOfOnePurchaseIsASafePlaceToStop) {
    EXPECT_GT(stepThroughStatements(QStringLiteral("purchase-of-every-kind")), 5);
}

TEST_F(PowerCuts, NoCutLosesAnAcknowledgedPurchase) {
    cutRepeatedly(QStringLiteral("purchases"), cutsPerFlow(), true);
}

}  // namespace
}  // namespace wexa::test
