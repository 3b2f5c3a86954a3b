#pragma once

#include "screens/tour/app_tour.h"

namespace wexa::test {

// The vendor's companies and fiscal years page and the payments hub's expenses.
void addCompanyStops(QList<TourStop>& stops);

}  // namespace wexa::test
