#pragma once

#include "screens/tour/app_tour.h"

namespace wexa::test {

// The partners screen with a partner's statement, and its add and movement dialogs.
void addPartnerStops(QList<TourStop>& stops);

}  // namespace wexa::test
