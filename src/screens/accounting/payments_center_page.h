#pragma once

#include "screens/accounting/hub_page.h"

#include <QWidget>

namespace wexa {

// The payments hub: its three sections for everybody who may open it.
class PaymentsCenterPage : public HubPage {
    Q_OBJECT
public:
    PaymentsCenterPage(const AppUser& user, HubScreens screens, QWidget* parent = nullptr);
};

}  // namespace wexa
