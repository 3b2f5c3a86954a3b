#pragma once

#include "screens/tour/app_tour.h"

namespace wexa::test {

// The pharmacy screen's tabs over sample cards and batches (expired, near
// expiry, later and undated), a card being edited, and the stock report.
void addPharmacyStops(QList<TourStop>& stops);

}  // namespace wexa::test
