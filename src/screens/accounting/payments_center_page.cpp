/*
 * Configures the general hub page with the payments sections, titles and key; the screens are
 * moved into the base, which receives everything this page adds.
 */
#include "screens/accounting/payments_center_page.h"

#include "screens/accounting/accounting_texts.h"

namespace wexa {

namespace {

using namespace accounting_text;

}  // namespace

PaymentsCenterPage::PaymentsCenterPage(const AppUser& user, HubScreens screens, QWidget* parent)
    : HubPage(user, HubLogic(HubLogic::paymentsSections()), std::move(screens), kPaymentsHubTitle,
              kPaymentsHubSubtitle, QStringLiteral("payments"), parent) {
    setObjectName(QStringLiteral("PaymentsCenterPage"));
}

}  // namespace wexa
