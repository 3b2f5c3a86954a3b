/*
 * Looks up cells in a sheet that has been read and converts between cell text and numbers. Lookups
 * go from sheet to row to cell by binary search, so rows must be sorted by index and cells by
 * column; a gap gives a null pointer or an empty string. Number parsing and formatting ignore the
 * user's locale.
 */
#include "catalogue/xlsx_reader.h"

#include <QLocale>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

// The workbook's values as the import reads them. Kept apart from the reader,
// which the application loads only when a workbook is read.
namespace wexa {

QString XlsxCell::text() const {
    return isNumber ? xlsxNumberText(number) : string;
}

QString XlsxRow::text(int column) const {
    const auto it = std::lower_bound(cells.begin(), cells.end(), column,
                                     [](const XlsxCell& cell, int c) { return cell.column < c; });
    return it != cells.end() && it->column == column ? it->text() : QString();
}

// The pointer refers into `rows`, so it is valid only until that vector changes.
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
    // from_chars takes neither leading blanks nor a plus sign, so both are stripped first.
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
    // The whole text must be used up, so "12a" fails, and "inf" parses but is refused as not
    // finite. `value` is then left untouched.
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
    // Whole numbers below 1e15 are exact in a double and fit qint64, so they print as plain digits
    // without an exponent. Negative zero becomes "0".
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
        // An escape is seven characters: "_x0041_" gives 0x41, "A". With a bad digit, just the
        // underscore is copied and the scan moves on by one.
        if (text[i] == QLatin1Char('_') && i + 6 < size && text[i + 1] == QLatin1Char('x') &&
            text[i + 6] == QLatin1Char('_')) {
            int code = 0;
            for (qsizetype k = i + 2; k < i + 6 && code >= 0; ++k) {
                const int digit = hexValue(text[k]);
                code = digit < 0 ? -1 : code * 16 + digit;
            }
            if (code >= 0) {
                out.append(QChar(static_cast<char16_t>(code)));
                // The decoded character is not scanned again, so "_x005F_x0041_" yields the
                // literal text "_x0041_".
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
