#pragma once

#include "screens/tour/app_tour.h"

namespace wexa::test {

// The accounting audit with its findings, and the customer portal of a linked
// customer and of an account without one.
void addAuditPortalStops(QList<TourStop>& stops);

}  // namespace wexa::test
