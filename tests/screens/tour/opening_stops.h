#pragma once

#include "screens/tour/app_tour.h"

namespace wexa::test {

// The opening setup screen: empty, each kind of operation with its
// accounting treatment, with drafts, posted and closed.
void addOpeningStops(QList<TourStop>& stops);

}  // namespace wexa::test
