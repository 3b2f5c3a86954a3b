#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <xlsxwriter.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

// Workbooks for the reader's tests, written by code the reader does not
// share: libxlsxwriter for what a common producer writes, and a small zip
// writer of our own for the forms it never writes (prefixed namespaces,
// missing references, phonetic runs, lying sizes, bombs).
namespace wexa::test {

// Runs the filler on a new libxlsxwriter workbook and returns its bytes.
QByteArray writeXlsx(const std::function<void(lxw_workbook*)>& fill);

// A zip archive written entry by entry; sizes and CRCs may be set to lie.
class ZipWriter {
public:
    struct Entry {
        std::string name;
        std::string data;  // as stored in the archive (already deflated when deflated)
        bool deflated = false;
        quint32 crc = 0;
        quint64 size = 0;  // the uncompressed size the headers declare
    };
    // Adds a part deflated with zlib and its true CRC; its headers declare
    // `declaredSize` when given, else its true size.
    ZipWriter& add(const std::string& name, const std::string& content,
                   std::optional<quint64> declaredSize = {});
    // Adds a part kept uncompressed.
    ZipWriter& addStored(const std::string& name, const std::string& content);
    bool storing = false;  // when set, add() stores instead of deflating
    ZipWriter& addEntry(Entry entry);
    QByteArray bytes() const;

private:
    QList<Entry> _entries;
};

struct SheetPart {
    std::string name;
    std::string xml;  // the whole worksheet part
    std::string state = "visible";
};

// A workbook package around the given worksheet parts and shared strings
// (the sst part, empty for none). The sheets are stored in reverse file order
// (the first sheet listed is the last sheet file), so order is read from the
// workbook part and not from the file names.
// With `stored`, the parts are kept uncompressed.
QByteArray packageWorkbook(const QList<SheetPart>& sheets, const std::string& sharedStrings = {},
                           bool stored = false);

// A worksheet part holding the given <row> elements.
std::string sheetXml(const std::string& rows);

// Every workbook the tests read, by a file name; the fuzzing corpus is made of them.
QList<std::pair<QString, QByteArray>> sampleWorkbooks();

}  // namespace wexa::test
