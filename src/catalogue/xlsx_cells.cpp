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

QString XlsxCell::text() const {
    return isNumber ? xlsxNumberText(number) : string;
}

QString XlsxRow::text(int column) const {
    const auto it = std::lower_bound(cells.begin(), cells.end(), column,
                                     [](const XlsxCell& cell, int c) { return cell.column < c; });
    return it != cells.end() && it->column == column ? it->text() : QString();
}

const XlsxRow* XlsxSheet::row(int index) const {
    const auto it = std::lower_bound(rows.begin(), rows.end(), index,
                                     [](const XlsxRow& row, int i) { return row.index < i; });
    return it != rows.end() && it->index == index ? &*it : nullptr;
}

QString XlsxSheet::text(int rowIndex, int column) const {
    const XlsxRow* found = row(rowIndex);
    return found != nullptr ? found->text(column) : QString();
}

bool parseXlsxNumber(const char* text, std::size_t length, double& value) {
    const char* begin = text;
    const char* end = text + length;
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin)) != 0) {
        ++begin;
    }
    while (end > begin && std::isspace(static_cast<unsigned char>(end[-1])) != 0) {
        --end;
    }
    if (begin < end && *begin == '+') {
        ++begin;
    }
    double parsed = 0;
    const auto [rest, error] = std::from_chars(begin, end, parsed);
    if (begin == end || error != std::errc() || rest != end || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

QString xlsxNumberText(double value) {
    if (!std::isfinite(value)) {
        return {};
    }
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        char digits[24];
        const auto [end, error] =
            std::to_chars(digits, digits + sizeof digits, static_cast<qint64>(value));
        return QString::fromLatin1(digits, end - digits);
    }
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString xlsxNumberText(const char* text, std::size_t length) {
    double value = 0;
    return parseXlsxNumber(text, length, value) ? xlsxNumberText(value) : QString();
}

QString decodeXlsxEscapes(const QString& text) {
    const auto hexValue = [](QChar c) -> int {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            return u - u'0';
        }
        if (u >= u'a' && u <= u'f') {
            return u - u'a' + 10;
        }
        if (u >= u'A' && u <= u'F') {
            return u - u'A' + 10;
        }
        return -1;
    };
    QString out;
    out.reserve(text.size());
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        if (text[i] == QLatin1Char('_') && i + 6 < size && text[i + 1] == QLatin1Char('x') &&
            text[i + 6] == QLatin1Char('_')) {
            int code = 0;
            for (qsizetype k = i + 2; k < i + 6 && code >= 0; ++k) {
                const int digit = hexValue(text[k]);
                code = digit < 0 ? -1 : code * 16 + digit;
            }
            if (code >= 0) {
                out.append(QChar(static_cast<char16_t>(code)));
                i += 7;
                continue;
            }
        }
        out.append(text[i]);
        ++i;
    }
    return out;
}

}  // namespace wexa
