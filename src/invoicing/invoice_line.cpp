#include "invoicing/invoice_line.h"

namespace wexa {

void InvoiceLine::applyUnit(const InvoiceUnitOption& option) {
    unitCode = option.code;
    unitName = option.label;
    unitFactor = option.factor > 0 ? option.factor : 1.0;
    price = option.price;
}

double InvoiceLine::factor() const {
    // NaN is not above 0 either, so it counts as 1 like any unusable factor.
    return unitFactor > 0 ? unitFactor : 1.0;
}

}  // namespace wexa
