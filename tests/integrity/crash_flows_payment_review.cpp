// The crash driver's flow over the review of customer payment notices: a
// notice recorded and then approved into a posted receipt, or rejected.
#include "customers/customer_payment_review_service.h"
#include "customers/customer_payment_service.h"
#include "integrity/crash_driver.h"

#include <optional>

namespace wexa::crash {
namespace {

void decide(DriverContext& context) {
    const qint64 notice = CustomerPaymentService::instance().createConfirmation(
        context.anyCustomer(), QString(), std::nullopt,
        QStringLiteral("TR-%1").arg(context.pick(1, 999)),
        QStringLiteral("2025-03-%1").arg(context.pick(10, 28)), context.amount());
    if (context.pick(0, 2) == 0) {
        CustomerPaymentReviewService::instance().reject(notice);
        return;
    }
    acknowledge(QStringLiteral("vouchers"),
                CustomerPaymentReviewService::instance().approve(notice).voucherId);
}

const FlowRegistration registered[] = {
    FlowRegistration({QStringLiteral("payment-review"), [](DriverContext&) {}, decide}),
};

}  // namespace
}  // namespace wexa::crash
