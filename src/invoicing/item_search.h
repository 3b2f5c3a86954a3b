#pragma once

#include "db/read_cancellation.h"
#include "support/row.h"

#include <QString>

#include <memory>

namespace wexa {

// The item query of the invoice screens: active items of the current company
// with their medicine card's unit columns, ordered by name.
struct ItemQuery {
    bool inStockOnly = true;
    bool saleTypesOnly = true;
    QString filter;
    int limit = 250;
    // Set: the reads stop with ReadCancelled once it is cancelled.
    std::shared_ptr<const ReadCancellation> cancellation;
};
Rows listItems(const ItemQuery& query);
// The literal form of the same query (every filter as LIKE '%text%' over the
// five columns), kept to compare the rows and speed against.
Rows listItemsLiteral(const ItemQuery& query);
// Items of the same scope and filters whose barcode equals the trimmed code.
Rows itemsWithBarcode(const ItemQuery& query, const QString& code);
// The same, comparing the stored barcodes without their surrounding blanks.
Rows itemsWithTrimmedBarcode(const ItemQuery& query, const QString& code);

}  // namespace wexa
