#pragma once

#include "catalogue/xlsx_package.h"

#include <QString>

#include <string>
#include <vector>

// Reads the large parts (a worksheet's rows, the shared strings) a slice at a
// time, so the XML tree in memory never holds more than about one slice.
namespace wexa::xlsx {

std::vector<XlsxRow> readCells(Package& package, const std::string& part,
                               const std::vector<QString>& sharedStrings, const XlsxLimits& limits);

std::vector<QString> readSharedStrings(Package& package, const std::string& part,
                                       const XlsxLimits& limits);

}  // namespace wexa::xlsx
