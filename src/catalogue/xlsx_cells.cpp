#include "catalogue/xlsx_cells.h"

#include "catalogue/xlsx_xml.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>

namespace wexa {

namespace xlsx {

int parseRowNumber(const char* text, int maxRows) {
    if (*text == '\0') {
        notAWorkbook();
    }
    qint64 value = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') {
            notAWorkbook();
        }
        value = value * 10 + (*p - '0');
        if (value > maxRows) {
            tooLarge();
        }
    }
    if (value < 1) {
        notAWorkbook();
    }
    return static_cast<int>(value - 1);
}

int parseColumn(const char* reference, int maxColumns) {
    qint64 value = 0;
    const char* p = reference;
    for (; *p != '\0'; ++p) {
        const char c = *p;
        int digit = 0;
        if (c >= 'A' && c <= 'Z') {
            digit = c - 'A' + 1;
        } else if (c >= 'a' && c <= 'z') {
            digit = c - 'a' + 1;
        } else {
            break;
        }
        value = value * 26 + digit;
        if (value > maxColumns) {
            tooLarge();
        }
    }
    if (p == reference) {
        notAWorkbook();
    }
    for (; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') {
            notAWorkbook();
        }
    }
    return static_cast<int>(value - 1);
}

bool readCellValue(const pugi::xml_node& cell, const char* type,
                   const std::vector<QString>& sharedStrings, XlsxCell& out) {
    if (type != nullptr && std::strcmp(type, "inlineStr") == 0) {
        const pugi::xml_node inlineString = firstChild(cell, "is");
        out.string = inlineString ? stringItem(inlineString) : elementText(firstChild(cell, "v"));
        return !out.string.isEmpty();
    }
    // A formula counts by its cached value only.
    const pugi::xml_node valueNode = firstChild(cell, "v");
    if (!valueNode) {
        return false;
    }
    if (type == nullptr || std::strcmp(type, "n") == 0) {
        const pugi::xml_node first = valueNode.first_child();
        const char* value = first ? first.value() : "";
        out.isNumber = parseXlsxNumber(value, std::strlen(value), out.number);
        return out.isNumber;
    }
    if (std::strcmp(type, "s") == 0) {
        const pugi::xml_node first = valueNode.first_child();
        const char* value = first ? first.value() : "";
        std::size_t index = 0;
        const char* end = value + std::strlen(value);
        const auto [rest, error] = std::from_chars(value, end, index);
        if (error != std::errc() || rest != end || index >= sharedStrings.size()) {
            notAWorkbook();
        }
        out.string = sharedStrings[index];
        return !out.string.isEmpty();
    }
    if (std::strcmp(type, "b") == 0) {
        const QString value = elementText(valueNode).trimmed();
        if (value == QLatin1String("1")) {
            out.string = QStringLiteral("TRUE");
        } else if (value == QLatin1String("0")) {
            out.string = QStringLiteral("FALSE");
        }
        return !out.string.isEmpty();
    }
    // An error value (#N/A, #REF!) must never pass for an item name.
    if (std::strcmp(type, "e") == 0) {
        return false;
    }
    // "str" (a formula's text result), "d" (an ISO date) and anything unknown.
    out.string = elementText(valueNode);
    return !out.string.isEmpty();
}

void putInOrder(std::vector<XlsxRow>& rows) {
    const auto byIndex = [](const XlsxRow& a, const XlsxRow& b) { return a.index < b.index; };
    bool sorted = true;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (rows[i - 1].index >= rows[i].index) {
            sorted = false;
            break;
        }
    }
    if (!sorted) {
        std::stable_sort(rows.begin(), rows.end(), byIndex);
        std::vector<XlsxRow> merged;
        for (XlsxRow& row : rows) {
            if (!merged.empty() && merged.back().index == row.index) {
                for (XlsxCell& cell : row.cells) {
                    merged.back().cells.push_back(std::move(cell));
                }
            } else {
                merged.push_back(std::move(row));
            }
        }
        rows = std::move(merged);
    }
    for (XlsxRow& row : rows) {
        bool cellsSorted = true;
        for (std::size_t i = 1; i < row.cells.size(); ++i) {
            if (row.cells[i - 1].column >= row.cells[i].column) {
                cellsSorted = false;
                break;
            }
        }
        if (cellsSorted) {
            continue;
        }
        std::stable_sort(row.cells.begin(), row.cells.end(),
                         [](const XlsxCell& a, const XlsxCell& b) { return a.column < b.column; });
        std::vector<XlsxCell> unique;
        for (XlsxCell& cell : row.cells) {
            if (!unique.empty() && unique.back().column == cell.column) {
                unique.back() = std::move(cell);
            } else {
                unique.push_back(std::move(cell));
            }
        }
        row.cells = std::move(unique);
    }
}

}  // namespace xlsx

}  // namespace wexa
