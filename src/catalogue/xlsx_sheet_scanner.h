#pragma once

#include "catalogue/xlsx_package.h"
#include "catalogue/xlsx_tokenizer.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Reads the large parts (a worksheet's rows, the shared strings) as they are
// inflated, with a scanner of their small vocabulary (rows, cells, values,
// shared and inline strings). A cell or string item in any other form (rich
// text runs, CDATA, comments, unusual references) is handed whole to pugixml,
// so only that piece is ever held as a tree.
namespace wexa::xlsx {

// The memory of what a read keeps (cells, rows, shared strings), counted as
// it is kept: a workbook that would outgrow it is refused as too large.
class MemoryBudget {
public:
    explicit MemoryBudget(qint64 bytes) : _remaining(bytes) {}
    void charge(qint64 bytes) {
        _remaining -= bytes;
        if (_remaining < 0) {
            tooLarge();
        }
    }
    static qint64 stringCost(const QString& text) {
        return text.isEmpty() ? 0 : 2 * static_cast<qint64>(text.size()) + 32;
    }

private:
    qint64 _remaining;
};

// The cells kept of one sheet: every cell of the rows before `wholeRows`;
// from the first row at or past it, only the columns `choose` names, given
// the sheet as read so far. Without `choose`, every cell.
struct ColumnFilter {
    int wholeRows = 0;
    std::function<std::vector<int>(const XlsxSheet& head)> choose;
    XlsxSheet head;  // the sheet's name and state, handed to `choose`
};

class SheetScanner {
public:
    SheetScanner(const std::vector<QString>& sharedStrings, const XlsxLimits& limits,
                 MemoryBudget& budget, ColumnFilter filter = {});
    ~SheetScanner();
    SheetScanner(const SheetScanner&) = delete;
    SheetScanner& operator=(const SheetScanner&) = delete;

    void feed(const char* bytes, std::size_t length);
    // The rows read, in order; throws for a part that ended inside the sheet.
    std::vector<XlsxRow> finish();

private:
    struct State;
    std::unique_ptr<State> _state;
};

class SharedStringScanner {
public:
    SharedStringScanner(const XlsxLimits& limits, MemoryBudget& budget);
    ~SharedStringScanner();
    SharedStringScanner(const SharedStringScanner&) = delete;
    SharedStringScanner& operator=(const SharedStringScanner&) = delete;

    void feed(const char* bytes, std::size_t length);
    std::vector<QString> finish();

private:
    struct State;
    std::unique_ptr<State> _state;
};

std::vector<XlsxRow> readCells(Package& package, const std::string& part,
                               const std::vector<QString>& sharedStrings, const XlsxLimits& limits,
                               MemoryBudget& budget, ColumnFilter filter = {});

std::vector<QString> readSharedStrings(Package& package, const std::string& part,
                                       const XlsxLimits& limits, MemoryBudget& budget);

}  // namespace wexa::xlsx
