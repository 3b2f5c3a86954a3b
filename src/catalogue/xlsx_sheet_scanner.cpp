#include "catalogue/xlsx_sheet_scanner.h"

#include "catalogue/catalogue_texts.h"
#include "catalogue/xlsx_cells.h"
#include "support/errors.h"

#include <functional>
#include <iterator>

namespace wexa::xlsx {

namespace {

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

}  // namespace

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

}  // namespace wexa::xlsx
