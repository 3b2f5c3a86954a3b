#pragma once

#include "screens/accounting/hub_page.h"

#include <QWidget>

namespace wexa {

// The finance hub: eight sections, each shown to the users holding its permission.
class AccountingCenterPage : public HubPage {
    Q_OBJECT
public:
    AccountingCenterPage(const AppUser& user, HubScreens screens, QWidget* parent = nullptr);
};

}  // namespace wexa
