// Kills and statement points over the review of customer payment notices:
// an approval is its receipt, posting, status and notification together, or
// nothing.
#include "integrity/crash_fixture.h"

namespace wexa::test {
namespace {

TEST_F(Crash, NoKillLeavesAPaymentNoticeHalfDecided) {
    killRepeatedly(QStringLiteral("payment-review"), killsPerFlow());
}

TEST_F(Crash, EveryStatementOfAPaymentReviewIsASafePlaceToStop) {
    EXPECT_GT(stepThroughStatements(QStringLiteral("payment-review")), 5);
}

}  // namespace
}  // namespace wexa::test
