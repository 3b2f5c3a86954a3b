#pragma once

namespace wexa {

// Readies the font database and the icon font: any thread, once per process,
// before the first icon is drawn (MaterialIcon does it when nobody did).
void prepareIconFont();

}  // namespace wexa
