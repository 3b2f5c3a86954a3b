#pragma once

#include "screens/tour/app_tour.h"

namespace wexa::test {

// The treasury section of the finance hub: its cash tab and a bank's tab.
void addTreasuryStops(QList<TourStop>& stops);

}  // namespace wexa::test
