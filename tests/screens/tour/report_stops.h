#pragma once

#include "screens/tour/app_tour.h"

namespace wexa::test {

// The reports screen's tabs over a month of sample documents, and its column chooser.
void addReportStops(QList<TourStop>& stops);

}  // namespace wexa::test
