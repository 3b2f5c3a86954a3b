#pragma once

#include "screens/tour/app_tour.h"

namespace wexa::test {

// The review of customer payment notices with a notice's picture.
void addPaymentReviewStops(QList<TourStop>& stops);

}  // namespace wexa::test
