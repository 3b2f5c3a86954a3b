#pragma once

#include "catalogue/xlsx_reader.h"

#include <QString>

#include <pugixml.hpp>

#include <vector>

// The values of a sheet's cells and their places.
namespace wexa::xlsx {

// A 1-based row number; a number beyond the sheet's limit is refused as too large.
int parseRowNumber(const char* text, int maxRows);

// The 0-based column of a reference such as "AB12".
int parseColumn(const char* reference, int maxColumns);

// Fills the cell's value; false for a cell without one.
bool readCellValue(const pugi::xml_node& cell, const char* type,
                   const std::vector<QString>& sharedStrings, XlsxCell& out);

// Rows and cells arrive in order from every common producer; a file that
// repeats or reorders them is put in order, a later cell replacing an earlier
// one at the same place.
void putInOrder(std::vector<XlsxRow>& rows);

}  // namespace wexa::xlsx
