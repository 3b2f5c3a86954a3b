#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

namespace wexa {

// One cell that holds a value; empty cells are not kept. A number stays a
// number until its text is asked for: most cells of a catalogue are never
// read as text, and making each one a string costs more than the rest of
// the read.
struct XlsxCell {
    QString string;  // the value of any cell but a number
    double number = 0;
    int column = 0;  // 0-based
    bool isNumber = false;

    // The string, or the number as xlsxNumberText writes it.
    QString text() const;
};

// The cells of one worksheet row, by ascending column.
struct XlsxRow {
    int index = 0;  // 0-based worksheet row (row 1 of the sheet is 0)
    std::vector<XlsxCell> cells;

    // The cell's text, or an empty text when the cell is absent.
    QString text(int column) const;
};

// A sheet as a sparse grid indexed by worksheet row and column, so row 0 is
// always the sheet's first row whatever its used range.
struct XlsxSheet {
    QString name;
    bool hidden = false;        // hidden or very hidden in the workbook
    bool chartSheet = false;    // a chart sheet: kept in order, without cells
    std::vector<XlsxRow> rows;  // by ascending index, only rows that hold a cell

    // One past the last row that holds a cell; 0 for an empty sheet.
    int rowCount() const { return rows.empty() ? 0 : rows.back().index + 1; }
    // The row of that index, or null when it holds no cell.
    const XlsxRow* row(int index) const;
    QString text(int row, int column) const;
};

struct XlsxWorkbook {
    std::vector<XlsxSheet> sheets;  // in the workbook's order
};

// Bounds that a workbook from outside must stay within. Sizes declared inside
// the zip are never trusted: parts are measured as they are inflated.
struct XlsxLimits {
    qint64 maxFileBytes = 50LL * 1024 * 1024;
    qint64 maxPartBytes = 256LL * 1024 * 1024;
    qint64 maxTotalBytes = 512LL * 1024 * 1024;
    // Live memory of the XML trees built for the pieces the scanner leaves to
    // pugixml (one cell or string item at a time, each at most 16 MiB of XML).
    qint64 maxTreeBytes = 64LL * 1024 * 1024;
    // Memory of what the read keeps: cells, rows and shared strings.
    qint64 maxKeptBytes = 192LL * 1024 * 1024;
    // Inflated bytes per stored byte, past the first MiB of a part: XML
    // parts of real workbooks stay far below it; a zip bomb does not.
    qint64 maxInflateRatio = 100;
    qint64 maxEntries = 10000;
    qint64 maxSharedStrings = 2000000;
    int maxRows = 1048576;
    int maxColumns = 16384;
};

// The cells a caller reads of each sheet. Every cell of the first `wholeRows`
// rows is kept; at the first row past them `choose` is given the sheet as read
// so far and names the columns kept from there on (none: no further cell).
// A caller that reads three columns of a wide sheet then holds three.
struct XlsxColumnChoice {
    int wholeRows = 0;
    std::function<std::vector<int>(const XlsxSheet& head)> choose;
};

// Decodes an .xlsx workbook held in memory: the workbook part found through
// the package relationships, its sheets in workbook order, shared and inline
// strings, numbers, booleans and cached formula values. Throws UserError with
// an Arabic sentence for anything that is not a readable workbook within the
// limits; never trusts the file's declared sizes or counts. Safe to call from
// several threads at once.
XlsxWorkbook readXlsx(const QByteArray& bytes, const XlsxLimits& limits = {});
XlsxWorkbook readXlsx(const QByteArray& bytes, const XlsxColumnChoice& columns,
                      const XlsxLimits& limits = {});

// The text of a numeric cell: a finite whole number below 1e15 in plain
// digits (so a numeric barcode reads like the same barcode kept as text),
// anything else finite in shortest round-trip form, a non-finite or
// unreadable value as empty text.
QString xlsxNumberText(const char* text, std::size_t length);
QString xlsxNumberText(double value);
// The value of a numeric cell's text (blanks and a leading "+" allowed), or
// false for a non-finite or unreadable one.
bool parseXlsxNumber(const char* text, std::size_t length, double& value);

// Decodes the _xHHHH_ escapes of a workbook string (_x005F_ stands for "_").
QString decodeXlsxEscapes(const QString& text);

}  // namespace wexa
