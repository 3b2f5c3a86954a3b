#pragma once

#include <QString>

// The batch layer's messages.
// Their wording is in pharmacy_inventory_texts.cpp.
namespace wexa::pharmacy_inventory_text {

extern const QString kNoCurrentBranch;
extern const QString kReferenceOfAnotherBranch;
extern const QString kStockShort;
extern const QString kPurchaseBatchesShort;
extern const QString kInvalidBatchDate;
extern const QString kBatchNotFound;

}  // namespace wexa::pharmacy_inventory_text
