// Kills and statement points over the returns and the deletion of invoices
// by full reversal.
#include "integrity/crash_fixture.h"

namespace wexa::test {
namespace {

// The kills and the statement points each have a fixture, since GoogleTest binds a value list to
// its suite and the two lists differ.
class KillReturnFlow : public Crash, public testing::WithParamInterface<const char*> {};

TEST_P(KillReturnFlow, NoKillLosesAnAcknowledgedReturnOrLeavesOneHalfSaved) {
    killRepeatedly(QLatin1String(GetParam()), killsPerFlow());
}

INSTANTIATE_TEST_SUITE_P(Returns, KillReturnFlow,
                         testing::Values("sales-returns", "purchase-returns", "reversals"),
                         flowName);

class ReturnStatementPoints : public Crash, public testing::WithParamInterface<const char*> {};

TEST_P(ReturnStatementPoints, EveryStatementOfOneReturnIsASafePlaceToStop) {
    // A result of 5 or less fails, so a flow that hardly runs a statement cannot pass unnoticed.
    EXPECT_GT(stepThroughStatements(QLatin1String(GetParam())), 5);
}

// The two reversals are named separately here, unlike the kills' single "reversals", so each must
// pass the bound itself.
INSTANTIATE_TEST_SUITE_P(Returns, ReturnStatementPoints,
                         testing::Values("sales-returns", "purchase-returns", "sales-reversal",
                                         "purchase-reversal"),
                         flowName);

}  // namespace
}  // namespace wexa::test
