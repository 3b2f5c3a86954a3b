#pragma once

#include "screens/tour/app_tour.h"

namespace wexa::test {

// The customers page with a customer open in its form, and the suppliers and
// employees pages with their lists.
void addRecordStops(QList<TourStop>& stops);

}  // namespace wexa::test
