#pragma once

#include "support/row.h"

#include <optional>

namespace wexa {

// The quick correction of an item card from a purchase line: name, barcode,
// prices, carton size, purchase unit name and whether it is active.
class ItemQuickEditService {
public:
    struct Outcome {
        // The other item that already carries the barcode; nothing was written.
        std::optional<Row> barcodeOwner;
        bool written = false;
    };

    static ItemQuickEditService& instance();

    // The item's own row, or nothing.
    std::optional<Row> itemRow(qint64 itemId) const;
    // Writes those of name, barcode, purchase_price, sale_price,
    // pieces_per_carton, purchase_unit_name and is_active that are both keys
    // of `values` and columns of items, and marks the row for the next
    // synchronisation. A non-empty barcode used by any other item (of any
    // company, active or not) writes nothing. Requires inventory.edit.
    Outcome updateItem(qint64 itemId, const Row& values) const;

private:
    ItemQuickEditService() = default;
};

}  // namespace wexa
