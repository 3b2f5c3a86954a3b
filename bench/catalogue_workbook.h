#pragma once

#include <QString>

namespace wexa::bench {

constexpr int kCatalogueRows = 50000;

// Writes a supplier's catalogue of kCatalogueRows item rows with libxlsxwriter
// from a fixed seed: name, barcode (as a number), requested quantity, price,
// maker, a note on every third row and a generic name, Arabic and Latin.
void writeCatalogue(const QString& path);

}  // namespace wexa::bench
