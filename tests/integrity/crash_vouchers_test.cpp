// Kills and statement points over the administrative write-off and edit of
// vouchers: each action is whole or absent after any stop.
#include "integrity/crash_fixture.h"

namespace wexa::test {
namespace {

TEST_F(Crash, NoKillLeavesAnAdministrativeVoucherActionHalfDone) {
    killRepeatedly(QStringLiteral("voucher-admin"), killsPerFlow());
}

class VoucherActionStatementPoints : public Crash,
                                     public testing::WithParamInterface<const char*> {};

TEST_P(VoucherActionStatementPoints, EveryStatementOfOneActionIsASafePlaceToStop) {
    EXPECT_GT(stepThroughStatements(QLatin1String(GetParam())), 5);
}

INSTANTIATE_TEST_SUITE_P(Vouchers, VoucherActionStatementPoints,
                         testing::Values("voucher-writeoff", "voucher-edit"), flowName);

}  // namespace
}  // namespace wexa::test
