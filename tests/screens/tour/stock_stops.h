#pragma once

#include "screens/tour/app_tour.h"

namespace wexa::test {

// The stores and stock screen's four tabs, and the item import's preview with
// a row of each kind, on the review filter and on all rows.
void addStockStops(QList<TourStop>& stops);

}  // namespace wexa::test
