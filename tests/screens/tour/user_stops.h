#pragma once

#include "screens/tour/app_tour.h"

namespace wexa::test {

// The users and permissions page as the client administrator sees it.
void addUserStops(QList<TourStop>& stops);

}  // namespace wexa::test
