#pragma once

#include "screens/tour/app_tour.h"

namespace wexa::test {

// A customer's account statement with lines, invoices and a voucher.
void addStatementStops(QList<TourStop>& stops);

}  // namespace wexa::test
