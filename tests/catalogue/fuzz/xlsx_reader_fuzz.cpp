// Feeds arbitrary bytes to the workbook reader: every input must end in a
// workbook or a UserError, never in a crash, a hang or a runaway allocation.
// The same bytes are also given to the sheet and shared-string scanners as a
// part's XML, once whole and once cut into small chunks: where the chunks
// fall must never change what is read.
#include "catalogue/xlsx_reader.h"
#include "catalogue/xlsx_sheet_scanner.h"
#include "support/errors.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace wexa;

// What a scan gave, as text: the cells, or the error.
template <class Scanner, class Describe>
std::string scan(Scanner& scanner, const char* data, std::size_t size, std::size_t chunk,
                 Describe&& describe) {
    try {
        for (std::size_t at = 0; at < size; at += chunk) {
            scanner.feed(data + at, std::min(chunk, size - at));
        }
        return describe(scanner.finish());
    } catch (const UserError& error) {
        return "error: " + error.message().toStdString();
    }
}

std::string describeRows(const std::vector<XlsxRow>& rows) {
    std::string text;
    for (const XlsxRow& row : rows) {
        // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict) on a
        // temporary built as literal + std::string.
        text.append("row ").append(std::to_string(row.index)).append(":");
        for (const XlsxCell& cell : row.cells) {
            text.append(" ").append(std::to_string(cell.column)).append("=");
            text.append(cell.text().toStdString());
        }
        text.append("\n");
    }
    return text;
}

std::string describeStrings(const std::vector<QString>& strings) {
    std::string text;
    for (const QString& string : strings) {
        text.append(string.toStdString()).append("\n");
    }
    return text;
}

void scanAsParts(const char* data, std::size_t size) {
    const std::size_t chunk = size > 0 ? 1 + static_cast<unsigned char>(data[0]) % 61 : 1;
    const std::vector<QString> shared = {QStringLiteral("a"), QStringLiteral("b_x0041_")};
    XlsxLimits limits;
    limits.maxKeptBytes = 16 * 1024 * 1024;
    std::string outcomes[2];
    for (int i = 0; i < 2; ++i) {
        xlsx::MemoryBudget budget(limits.maxKeptBytes);
        xlsx::SheetScanner scanner(shared, limits, budget);
        outcomes[i] = scan(scanner, data, size, i == 0 ? size + 1 : chunk, describeRows);
    }
    if (outcomes[0] != outcomes[1]) {
        std::abort();
    }
    for (int i = 0; i < 2; ++i) {
        xlsx::MemoryBudget budget(limits.maxKeptBytes);
        xlsx::SharedStringScanner scanner(limits, budget);
        outcomes[i] = scan(scanner, data, size, i == 0 ? size + 1 : chunk, describeStrings);
    }
    if (outcomes[0] != outcomes[1]) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    try {
        readXlsx(QByteArray::fromRawData(bytes, static_cast<qsizetype>(size)));
    } catch (const UserError&) {
    }
    scanAsParts(bytes, size);
    return 0;
}
