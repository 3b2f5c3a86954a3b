#include "catalogue/xlsx_reader.h"

#include "catalogue/catalogue_texts.h"
#include "support/errors.h"

#include <QLocale>

#include <zip.h>
#include <zlib.h>
#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <new>
#include <string>

namespace wexa {

namespace {

[[noreturn]] void notAWorkbook() {
    throw UserError(catalogue_text::kNotAWorkbook);
}
[[noreturn]] void tooLarge() {
    throw UserError(catalogue_text::kWorkbookTooLarge);
}

// --- Memory of the XML trees ---------------------------------------------
// Every node pugixml allocates is counted against a budget held by the
// reading thread, so a part made of millions of tiny elements stops with a
// clear error instead of exhausting memory.

struct TreeBudget {
    bool active = false;
    qint64 remaining = 0;
    // Blocks freed while reading, kept for the next slice's tree: reusing
    // memory the process already touched is much cheaper than fresh pages.
    std::vector<void*> spare;
};
thread_local TreeBudget tBudget;
constexpr std::size_t kBlockHeader = alignof(std::max_align_t);
constexpr std::size_t kMaxSpareBlocks = 1024;

std::size_t& blockSize(void* block) {
    return static_cast<std::size_t*>(block)[0];
}
std::size_t& blockCounted(void* block) {
    return static_cast<std::size_t*>(block)[1];
}

void* budgetAllocate(std::size_t size) {
    const bool counted = tBudget.active;
    if (counted) {
        if (static_cast<qint64>(size) > tBudget.remaining) {
            return nullptr;
        }
        tBudget.remaining -= static_cast<qint64>(size);
        for (std::size_t i = tBudget.spare.size(); i > 0; --i) {
            void* block = tBudget.spare[i - 1];
            if (blockSize(block) == size) {
                tBudget.spare[i - 1] = tBudget.spare.back();
                tBudget.spare.pop_back();
                return static_cast<char*>(block) + kBlockHeader;
            }
        }
    }
    void* block = std::malloc(size + kBlockHeader);
    if (block == nullptr) {
        if (counted) {
            tBudget.remaining += static_cast<qint64>(size);
        }
        return nullptr;
    }
    // The size, and whether it was counted, travel with the block so a block
    // freed outside the reading scope never corrupts the budget.
    blockSize(block) = size;
    blockCounted(block) = counted ? 1 : 0;
    return static_cast<char*>(block) + kBlockHeader;
}

void budgetDeallocate(void* pointer) {
    if (pointer == nullptr) {
        return;
    }
    void* block = static_cast<char*>(pointer) - kBlockHeader;
    if (blockCounted(block) != 0 && tBudget.active) {
        tBudget.remaining += static_cast<qint64>(blockSize(block));
        if (tBudget.spare.size() < kMaxSpareBlocks) {
            tBudget.spare.push_back(block);
            return;
        }
    }
    std::free(block);
}

class TreeBudgetScope {
public:
    explicit TreeBudgetScope(qint64 bytes) {
        static std::once_flag installed;
        std::call_once(installed, [] {
            pugi::set_memory_management_functions(budgetAllocate, budgetDeallocate);
        });
        tBudget.active = true;
        tBudget.remaining = bytes;
    }
    ~TreeBudgetScope() {
        for (void* block : tBudget.spare) {
            std::free(block);
        }
        tBudget = {};
    }
    TreeBudgetScope(const TreeBudgetScope&) = delete;
    TreeBudgetScope& operator=(const TreeBudgetScope&) = delete;
};

// --- XML helpers: names are matched by their local part, so any namespace
// prefix a producer chose reads the same. ----------------------------------

// Names in a sheet are a few characters long: one inline pass beats a call
// to strrchr for each of the million nodes of a large sheet.
inline const char* localName(const char* name) {
    const char* local = name;
    for (const char* p = name; *p != '\0'; ++p) {
        if (*p == ':') {
            local = p + 1;
        }
    }
    return local;
}

// Whether a name's local part is exactly `local`, without a call per compare.
inline bool hasLocalName(const char* name, const char* local) {
    const char* a = localName(name);
    while (*a != '\0' && *a == *local) {
        ++a;
        ++local;
    }
    return *a == *local;
}

bool isElement(const pugi::xml_node& node, const char* local) {
    return node.type() == pugi::node_element && hasLocalName(node.name(), local);
}

pugi::xml_node firstChild(const pugi::xml_node& node, const char* local) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (isElement(child, local)) {
            return child;
        }
    }
    return {};
}

const char* attributeValue(const pugi::xml_node& node, const char* local) {
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        if (hasLocalName(attribute.name(), local)) {
            return attribute.value();
        }
    }
    return nullptr;
}

void appendText(std::string& out, const pugi::xml_node& element) {
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out += child.value();
        }
    }
}

QString workbookString(const std::string& utf8) {
    QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    if (utf8.find("_x") != std::string::npos) {
        text = decodeXlsxEscapes(text);
    }
    return text;
}

QString elementText(const pugi::xml_node& element) {
    if (!element) {
        return {};
    }
    const pugi::xml_node first = element.first_child();
    if (first && !first.next_sibling() && first.type() == pugi::node_pcdata) {
        const char* value = first.value();
        const std::size_t length = std::strlen(value);
        QString text = QString::fromUtf8(value, static_cast<qsizetype>(length));
        return std::strstr(value, "_x") != nullptr ? decodeXlsxEscapes(text) : text;
    }
    std::string text;
    appendText(text, element);
    return workbookString(text);
}

// A shared-string item or an inline string: its own text, or its rich-text
// runs joined; phonetic runs (the reading aid of East Asian text) are left out.
QString stringItem(const pugi::xml_node& item) {
    const pugi::xml_node first = item.first_child();
    if (first && !first.next_sibling() && isElement(first, "t")) {
        return elementText(first);  // the common plain item, without a copy on the way
    }
    std::string text;
    for (pugi::xml_node child = item.first_child(); child; child = child.next_sibling()) {
        if (isElement(child, "t")) {
            appendText(text, child);
        } else if (isElement(child, "r")) {
            for (pugi::xml_node run = child.first_child(); run; run = run.next_sibling()) {
                if (isElement(run, "t")) {
                    appendText(text, run);
                }
            }
        }
    }
    return workbookString(text);
}

// Parses XML in place; a DTD (and with it any entity declaration) is refused.
void parseXml(pugi::xml_document& document, char* text, std::size_t length,
              unsigned extraFlags = 0) {
    const unsigned flags = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol |
                           pugi::parse_wconv_attribute | pugi::parse_ws_pcdata_single |
                           pugi::parse_doctype | extraFlags;
    const pugi::xml_parse_result result =
        document.load_buffer_inplace(text, length, flags, pugi::encoding_utf8);
    if (result.status == pugi::status_out_of_memory) {
        tooLarge();
    }
    if (!result) {
        notAWorkbook();
    }
    for (pugi::xml_node child = document.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_doctype) {
            throw UserError(catalogue_text::kXmlDeclarationsRefused);
        }
    }
}

void parseXml(pugi::xml_document& document, std::string& buffer) {
    parseXml(document, buffer.data(), buffer.size());
}

// --- The package ----------------------------------------------------------

// Raw deflate (or stored bytes passed through), fed chunk by chunk.
class Inflater {
public:
    explicit Inflater(bool deflated) : _deflated(deflated) {
        if (_deflated && inflateInit2(&_stream, -MAX_WBITS) != Z_OK) {
            throw std::bad_alloc();
        }
    }
    ~Inflater() {
        if (_deflated) {
            inflateEnd(&_stream);
        }
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Passes what the input inflates to to the sink; true once the stream
    // has ended (for stored bytes: once the input is empty).
    template <class Sink>
    bool feed(const char* input, std::size_t length, std::string& buffer, Sink&& sink) {
        if (!_deflated) {
            if (length > 0) {
                sink(input, length);
            }
            return length == 0;
        }
        _stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input));
        _stream.avail_in = static_cast<uInt>(length);
        for (;;) {
            _stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            _stream.avail_out = static_cast<uInt>(buffer.size());
            const int status = inflate(&_stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
                notAWorkbook();
            }
            const std::size_t produced = buffer.size() - _stream.avail_out;
            if (produced > 0) {
                sink(buffer.data(), produced);
            }
            if (status == Z_STREAM_END) {
                return true;
            }
            if (_stream.avail_out != 0 || status == Z_BUF_ERROR) {
                return false;  // needs more input
            }
        }
    }

private:
    bool _deflated;
    z_stream _stream{};
};

class Package {
public:
    Package(const QByteArray& bytes, const XlsxLimits& limits) : _limits(limits) {
        // The entry count is read from the end record before libzip builds
        // its directory, so a package of countless tiny entries costs nothing.
        if (declaredEntries(bytes) >
            static_cast<quint64>(std::max<qint64>(_limits.maxEntries, 0))) {
            tooLarge();
        }
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(
            bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
        if (source == nullptr) {
            zip_error_fini(&error);
            notAWorkbook();
        }
        _zip = zip_open_from_source(source, ZIP_RDONLY, &error);
        zip_error_fini(&error);
        if (_zip == nullptr) {
            zip_source_free(source);
            notAWorkbook();
        }
        if (zip_get_num_entries(_zip, 0) > _limits.maxEntries) {
            tooLarge();
        }
    }
    ~Package() {
        if (_zip != nullptr) {
            zip_discard(_zip);
        }
    }
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    bool has(const std::string& name) const { return locate(name) >= 0; }

    // The part's bytes, inflated under the part, total and ratio caps. The
    // stored bytes are inflated here rather than by libzip so that the ratio
    // of what came out to what went in is known at every step.
    template <class Sink>
    void stream(const std::string& name, Sink&& sink) {
        const zip_int64_t index = locate(name);
        if (index < 0) {
            notAWorkbook();
        }
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(_zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
            notAWorkbook();
        }
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 &&
            stat.encryption_method != ZIP_EM_NONE) {
            throw UserError(catalogue_text::kEncryptedWorkbook);
        }
        const bool deflated =
            (stat.valid & ZIP_STAT_COMP_METHOD) != 0 && stat.comp_method == ZIP_CM_DEFLATE;
        if (!deflated && stat.comp_method != ZIP_CM_STORE) {
            notAWorkbook();
        }
        zip_file_t* file =
            zip_fopen_index(_zip, static_cast<zip_uint64_t>(index), ZIP_FL_COMPRESSED);
        if (file == nullptr) {
            notAWorkbook();
        }
        Inflater inflater(deflated);
        qint64 inflated = 0;
        uLong crc = crc32_z(0, nullptr, 0);
        std::string input(64 * 1024, '\0');
        std::string output(256 * 1024, '\0');
        qint64 consumed = 0;
        try {
            bool finished = false;
            while (!finished) {
                const zip_int64_t count = zip_fread(file, input.data(), input.size());
                if (count < 0) {
                    notAWorkbook();
                }
                consumed += count;
                finished = inflater.feed(
                    input.data(), static_cast<std::size_t>(count), output,
                    [&](const char* bytes, std::size_t length) {
                        inflated += static_cast<qint64>(length);
                        checkCaps(inflated, length, consumed);
                        crc = crc32_z(crc, reinterpret_cast<const Bytef*>(bytes), length);
                        sink(bytes, length);
                    });
                if (count == 0 && !finished) {
                    notAWorkbook();  // the stored bytes ended inside the stream
                }
            }
        } catch (...) {
            zip_fclose(file);
            throw;
        }
        zip_fclose(file);
        // A part that inflates to another size or checksum than its entry
        // declares is not a sound package, whichever way the declaration lies.
        if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size != static_cast<quint64>(inflated)) {
            notAWorkbook();
        }
#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
        // (A fuzzing build skips the checksum so mutated parts reach the parser.)
        if ((stat.valid & ZIP_STAT_CRC) != 0 && stat.crc != crc) {
            notAWorkbook();
        }
#endif
    }

    // The whole part, for the small parts (relationships, workbook).
    std::string read(const std::string& name) {
        std::string data;
        stream(name,
               [&data](const char* bytes, std::size_t length) { data.append(bytes, length); });
        return data;
    }

private:
    zip_int64_t locate(const std::string& name) const {
        // Part names of a package compare without regard to case.
        return zip_name_locate(_zip, name.c_str(), ZIP_FL_NOCASE);
    }

    static quint64 littleEndian(const char* data, int size) {
        quint64 value = 0;
        for (int i = size - 1; i >= 0; --i) {
            value = value << 8 | static_cast<uchar>(data[i]);
        }
        return value;
    }

    // The number of entries the end of central directory record (or its zip64
    // form) declares; 0 when there is no such record, which libzip then refuses.
    static quint64 declaredEntries(const QByteArray& bytes) {
        const qsizetype size = bytes.size();
        const char* data = bytes.constData();
        for (qsizetype at = size - 22; at >= 0 && at >= size - 22 - 0xffff; --at) {
            if (littleEndian(data + at, 4) != 0x06054b50) {
                continue;
            }
            const quint64 count = littleEndian(data + at + 10, 2);
            if (count != 0xffff || at < 20 || littleEndian(data + at - 20, 4) != 0x07064b50) {
                return count;
            }
            const quint64 record = littleEndian(data + at - 12, 8);
            if (record > static_cast<quint64>(size) - 56 || size < 56) {
                return 0;
            }
            return littleEndian(data + record + 32, 8);
        }
        return 0;
    }

    void checkCaps(qint64 inflated, std::size_t length, qint64 consumed) {
        _total += static_cast<qint64>(length);
        if (inflated > _limits.maxPartBytes || _total > _limits.maxTotalBytes ||
            (inflated > kRatioFreeBytes &&
             inflated / std::max<qint64>(consumed, 1) > _limits.maxInflateRatio)) {
            tooLarge();
        }
    }

    static constexpr qint64 kRatioFreeBytes = 1024 * 1024;
    const XlsxLimits& _limits;
    zip_t* _zip = nullptr;
    qint64 _total = 0;
};

struct Relationship {
    std::string type;    // the last segment of the type URI
    std::string target;  // a part name inside the package, or empty
};

std::string folderOf(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// A relationship's target as a part name; a target that leaves the package
// (external, or climbing above its root) is refused.
std::string resolveTarget(const std::string& sourceFolder, const std::string& target) {
    std::string path =
        !target.empty() && target[0] == '/' ? target.substr(1) : sourceFolder + target;
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string segment = path.substr(start, end - start);
        if (segment == "..") {
            if (segments.empty()) {
                notAWorkbook();
            }
            segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    if (segments.empty()) {
        notAWorkbook();
    }
    std::string resolved;
    for (const std::string& segment : segments) {
        if (!resolved.empty()) {
            resolved += '/';
        }
        resolved += segment;
    }
    return resolved;
}

std::string relationshipsPartOf(const std::string& part) {
    const std::string folder = folderOf(part);
    return folder + "_rels/" + part.substr(folder.size()) + ".rels";
}

std::map<std::string, Relationship> readRelationships(Package& package, const std::string& part,
                                                      bool required) {
    std::map<std::string, Relationship> relationships;
    const std::string name = relationshipsPartOf(part);
    if (!required && !package.has(name)) {
        return relationships;
    }
    std::string buffer = package.read(name);
    pugi::xml_document document;
    parseXml(document, buffer);
    const pugi::xml_node root = document.document_element();
    const std::string folder = folderOf(part);
    for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
        if (!isElement(node, "Relationship")) {
            continue;
        }
        const char* id = attributeValue(node, "Id");
        const char* type = attributeValue(node, "Type");
        const char* target = attributeValue(node, "Target");
        const char* mode = attributeValue(node, "TargetMode");
        if (id == nullptr || type == nullptr || target == nullptr) {
            continue;
        }
        Relationship relationship;
        const char* slash = std::strrchr(type, '/');
        relationship.type = slash != nullptr ? slash + 1 : type;
        if (mode == nullptr || std::strcmp(mode, "External") != 0) {
            relationship.target = resolveTarget(folder, target);
        }
        relationships.emplace(id, std::move(relationship));
    }
    return relationships;
}

// --- Cells ------------------------------------------------------------------

// A 1-based row number; a number beyond the sheet's limit is refused as too large.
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

// The 0-based column of a reference such as "AB12".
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

// Fills the cell's value; false for a cell without one.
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

// Rows and cells arrive in order from every common producer; a file that
// repeats or reorders them is put in order, a later cell replacing an earlier
// one at the same place.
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

// Where a tag of that local name starts at `at` ("<name" or "<prefix:name"
// followed by a blank, ">" or "/"), or npos.
std::size_t tagStartBefore(const std::string& text, std::size_t at, std::size_t nameLength) {
    const std::size_t end = at + nameLength;
    if (end >= text.size()) {
        return std::string::npos;
    }
    const char after = text[end];
    if (after != '>' && after != '/' && after != ' ' && after != '\t' && after != '\r' &&
        after != '\n') {
        return std::string::npos;
    }
    std::size_t start = at;
    if (start > 0 && text[start - 1] == ':') {
        --start;
        while (start > 0 && text[start - 1] != '<' && text[start - 1] != '/' &&
               std::isspace(static_cast<unsigned char>(text[start - 1])) == 0) {
            --start;
        }
    }
    return start > 0 && text[start - 1] == '<' ? start - 1 : std::string::npos;
}

// Reads the children of one container element (the rows of <sheetData>, the
// items of <sst>) a slice at a time: the part is inflated in chunks and each
// run of whole children is parsed as a fragment and handed over, so the XML
// tree in memory never holds more than about one slice of the part, however
// large the part.
class SliceReader {
public:
    SliceReader(const char* container, const char* item,
                std::function<void(const pugi::xml_node&)> onItem)
        : _container(container), _item(item), _onItem(std::move(onItem)) {}

    void feed(const char* bytes, std::size_t length) {
        _pending.append(bytes, length);
        if (_phase == Phase::prolog) {
            findContainer();
        }
        if (_phase == Phase::items && _pending.size() >= kSliceBytes) {
            const std::size_t cut = lastItemEnd();
            if (cut != std::string::npos) {
                parseSlice(cut);
            }
        }
    }

    void finish() {
        if (_phase == Phase::prolog) {
            // A part without the container holds no item; it must still be XML.
            refuseDeclarations(_pending);
            if (_pending.find('<') == std::string::npos) {
                notAWorkbook();
            }
            return;
        }
        if (_phase == Phase::items) {
            const std::size_t close = containerClose();
            if (close == std::string::npos) {
                notAWorkbook();
            }
            parseSlice(close);
        }
    }

private:
    enum class Phase { prolog, items, done };
    static constexpr std::size_t kSliceBytes = 1024 * 1024;

    static void refuseDeclarations(const std::string& text) {
        if (text.find("<!DOCTYPE") != std::string::npos ||
            text.find("<!ENTITY") != std::string::npos) {
            throw UserError(catalogue_text::kXmlDeclarationsRefused);
        }
        // Only UTF-8 parts are sliced; Excel writes nothing else.
        if (text.find('\0') != std::string::npos) {
            notAWorkbook();
        }
    }

    void findContainer() {
        const std::size_t nameLength = std::strlen(_container);
        for (std::size_t at = _pending.find(_container, _searchFrom); at != std::string::npos;
             at = _pending.find(_container, at + 1)) {
            const std::size_t start = tagStartBefore(_pending, at, nameLength);
            if (start == std::string::npos) {
                continue;
            }
            const std::size_t end = _pending.find('>', at);
            if (end == std::string::npos) {
                return;  // the tag goes on in the next chunk
            }
            refuseDeclarations(_pending.substr(0, start));
            _phase = _pending[end - 1] == '/' ? Phase::done : Phase::items;
            _pending.erase(0, end + 1);
            return;
        }
        _searchFrom = _pending.size() > nameLength ? _pending.size() - nameLength : 0;
    }

    // One past the last "</item>" (any prefix) in the pending text, or npos.
    std::size_t lastItemEnd() const {
        const std::string suffix = std::string(_item) + ">";
        for (std::size_t at = _pending.rfind(suffix); at != std::string::npos && at > 0;
             at = _pending.rfind(suffix, at - 1)) {
            std::size_t start = at;
            if (_pending[start - 1] == ':') {
                --start;
                while (start > 0 && _pending[start - 1] != '/' && _pending[start - 1] != '<') {
                    --start;
                }
            }
            if (start >= 2 && _pending[start - 1] == '/' && _pending[start - 2] == '<') {
                return at + suffix.size();
            }
            if (at == 0) {
                break;
            }
        }
        return std::string::npos;
    }

    // Where the container's closing tag starts, or npos.
    std::size_t containerClose() const {
        const std::string suffix = std::string(_container) + ">";
        const std::size_t at = _pending.rfind(suffix);
        if (at == std::string::npos || at == 0) {
            return std::string::npos;
        }
        std::size_t start = at;
        if (_pending[start - 1] == ':') {
            --start;
            while (start > 0 && _pending[start - 1] != '/' && _pending[start - 1] != '<') {
                --start;
            }
        }
        return start >= 2 && _pending[start - 1] == '/' && _pending[start - 2] == '<'
                   ? start - 2
                   : std::string::npos;
    }

    void parseSlice(std::size_t length) {
        if (length > 0) {
            pugi::xml_document document;
            parseXml(document, _pending.data(), length, pugi::parse_fragment);
            for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
                if (isElement(node, _item)) {
                    _onItem(node);
                }
            }
        }
        _pending.erase(0, length);
    }

    const char* _container;
    const char* _item;
    std::function<void(const pugi::xml_node&)> _onItem;
    std::string _pending;
    std::size_t _searchFrom = 0;
    Phase _phase = Phase::prolog;
};

std::vector<XlsxRow> readCells(Package& package, const std::string& part,
                               const std::vector<QString>& sharedStrings,
                               const XlsxLimits& limits) {
    std::vector<XlsxRow> rows;
    // Cells are gathered here and copied into each row at their exact count:
    // one allocation per row instead of one per growth step.
    std::vector<XlsxCell> cells;
    int previousRow = -1;
    SliceReader reader("sheetData", "row", [&](const pugi::xml_node& rowNode) {
        const char* rowReference = attributeValue(rowNode, "r");
        // A row without its number follows the one before it.
        const int rowIndex = rowReference != nullptr ? parseRowNumber(rowReference, limits.maxRows)
                                                     : previousRow + 1;
        if (rowIndex >= limits.maxRows) {
            tooLarge();
        }
        previousRow = rowIndex;
        cells.clear();
        int previousColumn = -1;
        for (pugi::xml_node cell = rowNode.first_child(); cell; cell = cell.next_sibling()) {
            if (!isElement(cell, "c")) {
                continue;
            }
            const char* reference = nullptr;
            const char* type = nullptr;
            for (pugi::xml_attribute attribute = cell.first_attribute(); attribute;
                 attribute = attribute.next_attribute()) {
                const char* name = localName(attribute.name());
                if (name[0] == 'r' && name[1] == '\0') {
                    reference = attribute.value();
                } else if (name[0] == 't' && name[1] == '\0') {
                    type = attribute.value();
                }
            }
            const int column = reference != nullptr ? parseColumn(reference, limits.maxColumns)
                                                    : previousColumn + 1;
            if (column >= limits.maxColumns) {
                tooLarge();
            }
            previousColumn = column;
            XlsxCell value;
            value.column = column;
            if (readCellValue(cell, type, sharedStrings, value)) {
                cells.push_back(std::move(value));
            }
        }
        if (!cells.empty()) {
            XlsxRow& row = rows.emplace_back();
            row.index = rowIndex;
            row.cells.assign(std::make_move_iterator(cells.begin()),
                             std::make_move_iterator(cells.end()));
        }
    });
    package.stream(
        part, [&reader](const char* bytes, std::size_t length) { reader.feed(bytes, length); });
    reader.finish();
    putInOrder(rows);
    return rows;
}

std::vector<QString> readSharedStrings(Package& package, const std::string& part,
                                       const XlsxLimits& limits) {
    std::vector<QString> strings;
    SliceReader reader("sst", "si", [&](const pugi::xml_node& item) {
        if (static_cast<qint64>(strings.size()) >= limits.maxSharedStrings) {
            tooLarge();
        }
        strings.push_back(stringItem(item));
    });
    package.stream(
        part, [&reader](const char* bytes, std::size_t length) { reader.feed(bytes, length); });
    reader.finish();
    return strings;
}

bool startsWith(const QByteArray& bytes, const char* magic, qsizetype length) {
    return bytes.size() >= length && std::memcmp(bytes.constData(), magic, length) == 0;
}

}  // namespace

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

XlsxWorkbook readXlsx(const QByteArray& bytes, const XlsxLimits& limits) {
    if (bytes.size() > limits.maxFileBytes) {
        throw UserError(catalogue_text::kFileTooLarge);
    }
    // An old binary workbook and an encrypted one share the compound-file form.
    if (startsWith(bytes, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) {
        static const QByteArray encryptedStream =
            QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
        throw UserError(bytes.contains(encryptedStream) ? catalogue_text::kEncryptedWorkbook
                                                        : catalogue_text::kOldExcelFormat);
    }
    if (!startsWith(bytes, "PK", 2)) {
        notAWorkbook();
    }
    TreeBudgetScope budget(limits.maxTreeBytes);
    Package package(bytes, limits);

    std::string workbookPart;
    for (const auto& [id, relationship] : readRelationships(package, "", true)) {
        if (relationship.type == "officeDocument" && !relationship.target.empty()) {
            workbookPart = relationship.target;
            break;
        }
    }
    if (workbookPart.empty()) {
        notAWorkbook();
    }
    const std::map<std::string, Relationship> parts =
        readRelationships(package, workbookPart, false);

    std::vector<QString> sharedStrings;
    for (const auto& [id, relationship] : parts) {
        if (relationship.type == "sharedStrings" && !relationship.target.empty()) {
            sharedStrings = readSharedStrings(package, relationship.target, limits);
            break;
        }
    }

    std::string workbookBuffer = package.read(workbookPart);
    pugi::xml_document workbookDocument;
    parseXml(workbookDocument, workbookBuffer);
    const pugi::xml_node sheets = firstChild(workbookDocument.document_element(), "sheets");
    if (!isElement(workbookDocument.document_element(), "workbook")) {
        notAWorkbook();
    }

    XlsxWorkbook workbook;
    for (pugi::xml_node node = sheets.first_child(); node; node = node.next_sibling()) {
        if (!isElement(node, "sheet")) {
            continue;
        }
        XlsxSheet sheet;
        const char* name = attributeValue(node, "name");
        const char* state = attributeValue(node, "state");
        const char* id = attributeValue(node, "id");
        sheet.name = QString::fromUtf8(name != nullptr ? name : "");
        sheet.hidden = state != nullptr && std::strcmp(state, "visible") != 0;
        const auto relationship = id != nullptr ? parts.find(id) : parts.end();
        if (relationship == parts.end() || relationship->second.target.empty()) {
            notAWorkbook();
        }
        if (relationship->second.type == "worksheet") {
            sheet.rows = readCells(package, relationship->second.target, sharedStrings, limits);
        } else {
            sheet.chartSheet = relationship->second.type == "chartsheet";
        }
        workbook.sheets.push_back(std::move(sheet));
    }
    if (workbook.sheets.empty()) {
        notAWorkbook();
    }
    return workbook;
}

}  // namespace wexa
