/*
 * Turns the XML of worksheets and of the shared string table into rows and strings while the part
 * is still being inflated, so the whole XML is not held at once. Each scanner is fed pieces of any
 * size, cuts them into tokens and moves through phases; cells and items in the usual form are
 * taken straight from the buffer, and unusual ones are handed whole to pugixml. The string table
 * must be complete before a sheet is scanned, because cells refer to it by index. After the last
 * feed, finish checks that the part was complete and moves the result out.
 */
#include "catalogue/xlsx_sheet_scanner.h"

#include "catalogue/catalogue_texts.h"
#include "catalogue/xlsx_cells.h"
#include "support/errors.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <optional>

namespace wexa::xlsx {

namespace {

// Nothing larger than this is ever one token or one cell of a sound workbook:
// a cell holds at most 32,767 characters, even as rich text with a run per
// character.
constexpr std::size_t kMaxPieceBytes = 16 * 1024 * 1024;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The colon is left out on purpose: a prefixed name such as x:r then fails the fast path and goes
// to the tokens, which compare local parts.
bool plainNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

bool blankText(const char* text, std::size_t length) {
    return std::all_of(text, text + length, isBlank);
}

// A token's qualified name and its local part.
struct Name {
    // Both pointers lead into the buffer the token was found in and own nothing, so a name needed
    // after the current token has to be copied with text().
    const char* qualified = nullptr;
    std::size_t qualifiedLength = 0;
    const char* local = nullptr;
    std::size_t localLength = 0;

    // Compares the local part, so `<x:row>` counts as a row whatever prefix the workbook uses.
    bool is(const char* name) const {
        return std::strlen(name) == localLength && std::memcmp(local, name, localLength) == 0;
    }
    // Compares the prefix too, because an end tag has to repeat its start tag exactly: `<x:v>` is
    // not closed by `</v>`.
    bool sameAs(const std::string& other) const {
        return other.size() == qualifiedLength &&
               std::memcmp(other.data(), qualified, qualifiedLength) == 0;
    }
    std::string text() const { return {qualified, qualifiedLength}; }
};

// Valid for tags alone, as it steps over "<" or "</". For `</row>` nameEnd lies 5 past begin, and
// taking off the 2 skipped characters leaves the 3 of "row".
Name nameOf(const char* data, const Token& token) {
    Name name;
    const std::size_t skip = token.kind == TokenKind::endTag ? 2 : 1;
    name.qualified = data + token.begin + skip;
    name.qualifiedLength = token.nameEnd - token.begin - skip;
    std::tie(name.local, name.localLength) = localPart(name.qualified, name.qualifiedLength);
    return name;
}

// The attributes of a start tag, as plain values: false when any is written in
// a form this scanner leaves to pugixml (references, blanks folded in values,
// or anything malformed).
struct Attribute {
    Name name;
    const char* value = nullptr;
    std::size_t valueLength = 0;
};

// Attributes are reported as they are met, before the rest of the tag has been looked at. When the
// result is false the caller may already hold some of them and must replace them or treat them as
// incomplete.
template <class OnAttribute>
bool scanAttributes(const char* data, const Token& token, OnAttribute&& onAttribute) {
    const char* p = data + token.nameEnd;
    // Stops before ">" or "/>", so the closing characters are not taken for part of an attribute.
    const char* end = data + token.end - (token.kind == TokenKind::emptyTag ? 2 : 1);
    for (;;) {
        const char* before = p;
        while (p < end && isBlank(*p)) {
            ++p;
        }
        if (p >= end) {
            return true;
        }
        if (p == before) {
            return false;  // attributes must be apart
        }
        Attribute attribute;
        attribute.name.qualified = p;
        while (p < end && !isBlank(*p) && *p != '=') {
            ++p;
        }
        attribute.name.qualifiedLength = static_cast<std::size_t>(p - attribute.name.qualified);
        std::tie(attribute.name.local, attribute.name.localLength) =
            localPart(attribute.name.qualified, attribute.name.qualifiedLength);
        while (p < end && isBlank(*p)) {
            ++p;
        }
        if (attribute.name.qualifiedLength == 0 || p >= end || *p != '=') {
            return false;
        }
        ++p;
        while (p < end && isBlank(*p)) {
            ++p;
        }
        if (p >= end || (*p != '"' && *p != '\'')) {
            return false;
        }
        // The value ends at the same kind of quote that opened it, so the other kind may stand
        // inside it.
        const char quote = *p++;
        attribute.value = p;
        while (p < end && *p != quote) {
            const char c = *p;
            if (c == '&' || c == '<' || c == '\0' || (isBlank(c) && c != ' ')) {
                return false;
            }
            ++p;
        }
        if (p >= end) {
            return false;
        }
        attribute.valueLength = static_cast<std::size_t>(p - attribute.value);
        ++p;
        onAttribute(attribute);
    }
}

// A start or empty tag parsed alone by pugixml, for the attributes of a tag
// the scanner leaves to it.
struct ParsedTag {
    std::string text;
    pugi::xml_document document;
    // A handle into `document`, usable only while this ParsedTag lives.
    pugi::xml_node node;
};

void parseTag(const char* data, const Token& token, ParsedTag& parsed) {
    parsed.text.assign(data + token.begin, token.end - token.begin);
    if (token.kind == TokenKind::startTag) {
        // A lone start tag is not well formed, so it is closed in place: `<row r="5">` becomes
        // `<row r="5"/>`.
        parsed.text.insert(parsed.text.size() - 1, 1, '/');
    }
    parseXml(parsed.document, parsed.text.data(), parsed.text.size(), pugi::parse_fragment);
    parsed.node = parsed.document.first_child();
    if (parsed.node.type() != pugi::node_element) {
        notAWorkbook();
    }
}

// An escape has to contain "_x", so a text without it skips the decoder. This runs for nearly all
// strings kept, which makes the cheap search worthwhile.
QString stringValue(const std::string& text) {
    QString value = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return text.find("_x") != std::string::npos ? decodeXlsxEscapes(value) : value;
}

// The text of a string item (<si>) or inline string (<is>) read token by
// token: one <t> of plain text is read here; runs, phonetic runs and anything
// else make the caller hand the whole item to pugixml.
class StringItem {
public:
    // Has to run before the tokens of a new item: a leftover _textSeen or _fallback would send a
    // plain item to pugixml.
    void reset() {
        _text.clear();
        _textSeen = false;
        _inText = false;
        _depth = 0;
        _fallback = false;
    }
    bool fallback() const { return _fallback; }
    QString value() const { return stringValue(_text); }
    // Lets the fast paths write the text directly, without going through take; value() then
    // decodes it in the same way for both.
    std::string& plainText() { return _text; }

    // A token inside the item; false once the item's own end tag is met.
    bool take(const char* data, const Token& token, const std::string& itemName) {
        if (_fallback) {
            return trackDepth(data, token, itemName);
        }
        // Text, CDATA, comments and instructions have no name to cut out, so nameOf must not be
        // called on them.
        const Name name = token.kind == TokenKind::text || token.kind == TokenKind::cdata ||
                                  token.kind == TokenKind::comment ||
                                  token.kind == TokenKind::instruction
                              ? Name{}
                              : nameOf(data, token);
        switch (token.kind) {
            case TokenKind::text:
                if (_inText) {
                    // Text that cannot be decoded here gives the item up while _depth is still 1.
                    // The coming `</t>` then lowers it to 0, and the tag after that can be
                    // recognised as the item's end.
                    _fallback = !appendDecoded(_text, data + token.begin, token.end - token.begin);
                } else if (!blankText(data + token.begin, token.end - token.begin)) {
                    // Blanks between the elements of an item carry no meaning; other text there is
                    // left for pugixml to judge.
                    _fallback = true;
                }
                return true;
            case TokenKind::startTag:
                // Only the first `<t>` directly inside the item is read here. A second one, or an
                // element inside `<t>`, takes the branch below.
                if (_depth == 0 && !_textSeen && name.is("t")) {
                    _textSeen = true;
                    _inText = true;
                    _tName = name.text();
                    _depth = 1;
                    return true;
                }
                _fallback = true;
                // The tag that causes the fallback has to be counted as well. In
                // `<si><r><t>a</t></r></si>` the depth goes 1, 2, 1, 0, and only the `</si>` met
                // at 0 ends the item.
                return trackDepth(data, token, itemName);
            case TokenKind::emptyTag:
                if (_depth == 0 && !_textSeen && name.is("t")) {
                    // An empty `<t/>` is the item's text, namely none, so a later `<t>` counts as
                    // a second one.
                    _textSeen = true;
                    return true;
                }
                _fallback = true;
                return true;
            case TokenKind::endTag:
                // Depth 1 outside the fallback means that `<t>` is open, so this end tag has to be
                // its own.
                if (_depth == 1) {
                    if (!name.sameAs(_tName)) {
                        notAWorkbook();
                    }
                    _inText = false;
                    _depth = 0;
                    return true;
                }
                if (!name.sameAs(itemName)) {
                    notAWorkbook();
                }
                return false;
            case TokenKind::cdata:
            case TokenKind::comment:
            case TokenKind::instruction:
                // Any of these gives the item up, even outside `<t>`, since the plain reading
                // handles text and nothing else.
                _fallback = true;
                return true;
        }
        return true;
    }

private:
    // Once handed to pugixml, only the item's end is looked for; pugixml
    // checks the rest.
    bool trackDepth(const char* data, const Token& token, const std::string& itemName) {
        if (token.kind == TokenKind::startTag) {
            ++_depth;
        } else if (token.kind == TokenKind::endTag) {
            if (_depth == 0) {
                if (!nameOf(data, token).sameAs(itemName)) {
                    notAWorkbook();
                }
                return false;
            }
            --_depth;
        }
        return true;
    }

    std::string _text;
    std::string _tName;
    bool _textSeen = false;
    bool _inText = false;
    // Elements open inside the item, not counting the item itself. It stays 0 or 1 until the
    // fallback, then follows any nesting.
    int _depth = 0;
    bool _fallback = false;
};

// Skips an element the scanner does not read, checking that it is well formed.
class Skipper {
public:
    // The start tag has already been consumed by the caller, so its name goes on the stack here.
    // An empty tag must not come this way, as no end tag would follow it.
    void start(const Name& name) {
        _names.clear();
        _names.push_back(name.text());
    }
    // False once the skipped element has ended.
    bool take(const char* data, const Token& token) {
        // The stack holds the names still open, innermost last; an empty tag changes nothing. Once
        // false has been returned the stack is empty, and start must be called before the next
        // take.
        if (token.kind == TokenKind::startTag) {
            _names.push_back(nameOf(data, token).text());
        } else if (token.kind == TokenKind::endTag) {
            if (!nameOf(data, token).sameAs(_names.back())) {
                notAWorkbook();
            }
            _names.pop_back();
        }
        return !_names.empty();
    }

private:
    std::vector<std::string> _names;
};

}  // namespace

// --- Worksheet ---------------------------------------------------------------

struct SheetScanner::State {
    // The scan goes from prolog to sheetData, then in and out of row and cell. An unknown element
    // switches to skip, which returns to the phase in afterSkip. In done the rest of the part is
    // ignored.
    enum class Phase { prolog, sheetData, row, cell, skip, done };

    State(const std::vector<QString>& strings, const XlsxLimits& readLimits, MemoryBudget& memory,
          ColumnFilter columnFilter)
        : sharedStrings(strings),
          limits(readLimits),
          budget(memory),
          filter(std::move(columnFilter)),
          tokens(kMaxPieceBytes) {}

    // The table, the limits and the budget are held by reference and must outlive the scanner. The
    // table must already be full, since each shared index is checked against its size.
    const std::vector<QString>& sharedStrings;
    const XlsxLimits& limits;
    MemoryBudget& budget;
    ColumnFilter filter;
    XmlTokenizer tokens;
    Phase phase = Phase::prolog;
    Phase afterSkip = Phase::prolog;
    Skipper skipper;
    // Set by any tag before sheetData; finish uses it to tell a sheet without cells from a part
    // without XML.
    bool sawMarkup = false;
    std::string sheetDataName;
    std::string rowName;
    std::vector<XlsxRow> rows;
    // The kept cells of the current row, emptied by beginRow and moved into `rows` by endRow.
    std::vector<XlsxCell> cells;
    // Starts at -1, like previousColumn, so that a first row or cell without a reference lands on
    // index 0.
    int previousRow = -1;
    int previousColumn = -1;
    bool keepAllColumns = true;
    // Unset until the filter has been asked, which happens at most once per sheet; sorted from
    // then on.
    std::optional<std::vector<int>> chosenColumns;

    // The cell being read.
    std::size_t cellStart = 0;
    std::string cellName;
    std::string reference;
    std::string type;
    // Says whether `reference` belongs to this cell. The string itself is not cleared between
    // cells and may still hold an earlier cell's text; the same goes for hasType and `type`.
    bool hasReference = false;
    bool hasType = false;
    bool cellFallback = false;
    // Decides what happens to the content of an open element: the first `<v>` is gathered as text,
    // the first `<is>` goes to inlineString, and anything else, such as a formula, is passed over.
    enum class Role { value, inlineString, ignored };
    std::vector<Role> roles;  // the open elements inside the cell
    std::string valueName;
    bool valueSeen = false;
    bool inlineSeen = false;
    std::string value;
    std::string inlineName;
    StringItem inlineString;
    // Elements still open inside a cell that was given up; at 0 the next end tag is the cell's
    // own.
    int fallbackDepth = 0;

    void feed(const char* bytes, std::size_t length) {
        if (phase == Phase::done) {
            return;
        }
        // Inside a cell the buffer has to keep everything from the cell's start, because endCell
        // may still hand the whole cell to pugixml. Elsewhere, bytes before the next unread token
        // can go.
        const std::size_t keep = phase == Phase::cell ? cellStart : tokens.position();
        // append returns how many bytes it dropped from the front, and the offset moves back by as
        // many. Outside a cell cellStart is out of date and may be smaller than that, so the
        // minimum stops it at 0 instead of wrapping round.
        cellStart -= std::min(cellStart, tokens.append(bytes, length, keep));
        Token token;
        for (;;) {
            // Tried first at each position within a row. A false result has consumed nothing, so
            // the same bytes are then read as tokens, also when the cell merely continues in the
            // next piece.
            if (phase == Phase::row && fastCell()) {
                continue;
            }
            // No further token means that the buffer ends inside one or is used up; the loop
            // resumes there with the next feed.
            if (phase == Phase::done || !tokens.next(token)) {
                break;
            }
            handle(token);
        }
    }

    std::vector<XlsxRow> finish() {
        // A part with tags but no sheetData gives an empty sheet. A part without any tag, or one
        // that breaks off after sheetData has opened, is refused.
        if (phase == Phase::prolog ? !sawMarkup : phase != Phase::done) {
            notAWorkbook();
        }
        // Rows were added in the order of the file, while XlsxSheet promises them by ascending
        // index.
        putInOrder(rows);
        return std::move(rows);
    }

    // Hands the following tokens to the skipper until the element has closed, then goes back to
    // `back`. Used for start tags only.
    void skip(const Name& name, Phase back) {
        skipper.start(name);
        afterSkip = back;
        phase = Phase::skip;
    }

    void handle(const Token& token) {
        const char* data = tokens.data();
        const bool tag = token.kind == TokenKind::startTag || token.kind == TokenKind::emptyTag;
        switch (phase) {
            case Phase::prolog:
                if (tag || token.kind == TokenKind::endTag) {
                    sawMarkup = true;
                }
                // What comes before sheetData, such as column widths, passes by unread; a
                // `<sheetData/>` holds no rows and ends the scan at once.
                if (tag && nameOf(data, token).is("sheetData")) {
                    sheetDataName = nameOf(data, token).text();
                    phase = token.kind == TokenKind::emptyTag ? Phase::done : Phase::sheetData;
                }
                return;
            case Phase::sheetData:
                if (tag) {
                    const Name name = nameOf(data, token);
                    if (name.is("row")) {
                        beginRow(data, token);
                        if (token.kind == TokenKind::emptyTag) {
                            // A row without content leaves nothing in `rows`, but it still moves
                            // previousRow, so a following row without a number is placed after it.
                            endRow();
                        } else {
                            rowName = name.text();
                            phase = Phase::row;
                        }
                    } else if (token.kind == TokenKind::startTag) {
                        skip(name, Phase::sheetData);
                    }
                } else if (token.kind == TokenKind::endTag) {
                    if (!nameOf(data, token).sameAs(sheetDataName)) {
                        notAWorkbook();
                    }
                    // Whatever follows sheetData holds no cells, so feed drops it unread.
                    phase = Phase::done;
                }
                return;
            case Phase::row:
                if (tag) {
                    const Name name = nameOf(data, token);
                    if (name.is("c")) {
                        beginCell(data, token, name);
                        if (token.kind == TokenKind::emptyTag) {
                            // An empty cell has no value to keep, yet it must pass through
                            // endCell: that moves previousColumn on for a next cell without a
                            // reference.
                            endCell(data, token.end);
                        } else {
                            phase = Phase::cell;
                        }
                    } else if (token.kind == TokenKind::startTag) {
                        skip(name, Phase::row);
                    }
                } else if (token.kind == TokenKind::endTag) {
                    if (!nameOf(data, token).sameAs(rowName)) {
                        notAWorkbook();
                    }
                    endRow();
                    phase = Phase::sheetData;
                }
                return;
            case Phase::cell:
                cellToken(data, token);
                return;
            case Phase::skip:
                if (!skipper.take(data, token)) {
                    phase = afterSkip;
                }
                return;
            case Phase::done:
                return;
        }
    }

    // --- rows

    void beginRow(const char* data, const Token& token) {
        std::optional<std::string> number;
        const bool plain = scanAttributes(data, token, [&](const Attribute& attribute) {
            // Of repeated numbers the first counts here, unlike the attributes of a cell.
            if (!number && attribute.name.is("r")) {
                number.emplace(attribute.value, attribute.valueLength);
            }
        });
        if (!plain) {
            // The scan may have stopped halfway, so its number is replaced by the one pugixml
            // finds, or by none.
            ParsedTag parsed;
            parseTag(data, token, parsed);
            const char* r = attributeValue(parsed.node, "r");
            number = r != nullptr ? std::optional<std::string>(r) : std::nullopt;
        }
        // A row without its number follows the one before it.
        const int rowIndex =
            number ? parseRowNumber(number->c_str(), limits.maxRows) : previousRow + 1;
        // Also catches a row that got its index by counting on. With the default limit of 1048576
        // the last index allowed is 1048575.
        if (rowIndex >= limits.maxRows) {
            tooLarge();
        }
        previousRow = rowIndex;
        previousColumn = -1;
        cells.clear();
        // Checked for each row by its index, not by its place in the file, so a low row that comes
        // late is still kept whole.
        if (!filter.choose || rowIndex < filter.wholeRows) {
            keepAllColumns = true;
            return;
        }
        // With wholeRows at 10, rows 0 to 9 are kept whole and the first row of index 10 or more
        // triggers the choice. A sheet that ends earlier never calls choose.
        if (!chosenColumns) {
            XlsxSheet head = filter.head;
            // A copy, because `rows` keeps growing after the call; it is put in order as the
            // caller expects of any sheet.
            head.rows = rows;
            putInOrder(head.rows);
            chosenColumns = filter.choose(head);
            // keeps uses a binary search, and the caller may name the columns in any order.
            std::sort(chosenColumns->begin(), chosenColumns->end());
        }
        keepAllColumns = false;
    }

    void endRow() {
        // Rows that hold no kept cell are left out, which is what XlsxSheet::row and rowCount rely
        // on.
        if (cells.empty()) {
            return;
        }
        budget.charge(static_cast<qint64>(sizeof(XlsxRow)));
        XlsxRow& row = rows.emplace_back();
        row.index = previousRow;
        // Cells are gathered apart and copied at their exact count: one
        // allocation per row instead of one per growth step.
        row.cells.assign(std::make_move_iterator(cells.begin()),
                         std::make_move_iterator(cells.end()));
    }

    // keepAllColumns is false only after beginRow has filled chosenColumns, so the optional can be
    // read here without a test.
    bool keeps(int column) const {
        return keepAllColumns ||
               std::binary_search(chosenColumns->begin(), chosenColumns->end(), column);
    }

    // --- the common cell, read straight from the buffer

    // Reads `<c r=".." s=".." t="..">` with an optional `<f>` and a `<v>` or
    // `<is><t>`, all without prefixes, blanks or unusual text, when the whole
    // cell is in the buffer; anything else is left to the tokens, so this only
    // makes the common case cheap and never changes what is read.
    bool fastCell() {
        const char* data = tokens.data();
        const char* p = data + tokens.position();
        const char* end = data + tokens.size();
        // The third character tells `<c ` and `<c>` from longer names that begin with c; `<c/>` is
        // left to the tokens as well.
        if (end - p < 4 || p[0] != '<' || p[1] != 'c' || (p[2] != ' ' && p[2] != '>')) {
            return false;
        }
        const char* start = p;
        p += 2;
        bool hasR = false;
        bool hasT = false;
        const char* rValue = nullptr;
        std::size_t rLength = 0;
        const char* tValue = nullptr;
        std::size_t tLength = 0;
        // Each turn takes one space and one attribute in the form name="value". A double space, a
        // space before ">" or a single quote ends the attempt, since the tokens handle those.
        while (p < end && *p == ' ') {
            ++p;
            // Only plain names: markup or stray bytes inside the tag are left
            // to the tokens, which refuse them however the bytes arrived.
            const char* name = p;
            while (p < end && plainNameChar(*p)) {
                ++p;
            }
            if (p == name || end - p < 2 || p[0] != '=' || p[1] != '"') {
                return false;
            }
            const std::size_t nameLength = static_cast<std::size_t>(p - name);
            p += 2;
            const auto* quote =
                static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(end - p)));
            if (quote == nullptr) {
                return false;
            }
            // The same characters that make scanAttributes return false, so a cell that needs
            // pugixml gets there whichever path meets it first.
            for (const char* v = p; v < quote; ++v) {
                if (*v == '&' || *v == '<' || *v == '\0' || (isBlank(*v) && *v != ' ')) {
                    return false;
                }
            }
            // A repeated attribute overwrites the earlier one, so the last counts, as in
            // beginCell.
            if (nameLength == 1 && name[0] == 'r') {
                hasR = true;
                rValue = p;
                rLength = static_cast<std::size_t>(quote - p);
            } else if (nameLength == 1 && name[0] == 't') {
                hasT = true;
                tValue = p;
                tLength = static_cast<std::size_t>(quote - p);
            }
            p = quote + 1;
        }
        // Something other than ">" is left to the tokens, for instance the "/>" of a cell that has
        // only a style.
        if (p >= end || *p != '>') {
            return false;
        }
        ++p;
        // Compares the remaining length first, so a cell cut off at the end of the buffer simply
        // does not match.
        const auto startsWith = [&](const char* text, std::size_t length) {
            return static_cast<std::size_t>(end - p) >= length && std::memcmp(p, text, length) == 0;
        };
        // A formula's text is not read; it must be plain text up to </f>.
        if (startsWith("<f>", 3) || startsWith("<f/>", 4)) {
            // The third character tells `<f/>` from `<f>`. A formula with attributes matches
            // neither form and fails at the `</c>` test further down.
            if (p[2] == '/') {
                p += 4;
            } else {
                p += 3;
                // The first "<" after the formula must start `</f>`, which rules out nested
                // elements, comments and CDATA without looking at the text itself.
                const auto* close = static_cast<const char*>(
                    std::memchr(p, '<', static_cast<std::size_t>(end - p)));
                if (close == nullptr || end - close < 4 || std::memcmp(close, "</f>", 4) != 0) {
                    return false;
                }
                p = close + 4;
            }
        }
        bool sawValue = false;
        bool sawInline = false;
        // Both targets are cleared before they are filled. If the attempt fails later, they may
        // hold part of a text; beginCell clears them again before the tokens are read.
        value.clear();
        inlineString.reset();
        if (startsWith("<v>", 3) || startsWith("<is><t>", 7)) {
            const bool inlineText = p[1] == 'i';
            // The steps match the lengths of `<is><t>` (7) and `<v>` (3); the closing forms
            // `</t></is>` and `</v>` take 9 and 4.
            p += inlineText ? 7 : 3;
            const auto* close =
                static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(end - p)));
            const char* closing = inlineText ? "</t></is>" : "</v>";
            const std::size_t closingLength = inlineText ? 9 : 4;
            if (close == nullptr || static_cast<std::size_t>(end - close) < closingLength ||
                std::memcmp(close, closing, closingLength) != 0) {
                return false;
            }
            std::string& text = inlineText ? inlineString.plainText() : value;
            if (!appendDecoded(text, p, static_cast<std::size_t>(close - p))) {
                return false;
            }
            (inlineText ? sawInline : sawValue) = true;
            p = close + closingLength;
        }
        // Anything after the value, such as a second `<v>` or a blank, sends the cell to the
        // tokens.
        if (!startsWith("</c>", 4)) {
            return false;
        }
        p += 4;
        // The pieces the token path would have gathered, then the same ending.
        cellStart = static_cast<std::size_t>(start - data);
        // These fields may hold what an earlier cell left, and endCell reads all of them, so each
        // is set here as beginCell would set it.
        cellFallback = false;
        hasReference = hasR;
        if (hasR) {
            reference.assign(rValue, rLength);
        }
        hasType = hasT;
        if (hasT) {
            type.assign(tValue, tLength);
        }
        valueSeen = sawValue;
        inlineSeen = sawInline;
        const std::size_t cellEnd = static_cast<std::size_t>(p - data);
        // Moves the tokenizer past the cell, since its bytes were read without it. The phase stays
        // at row, so feed goes straight on to the next cell.
        tokens.skipTo(cellEnd);
        endCell(data, cellEnd);
        return true;
    }

    // --- cells

    void beginCell(const char* data, const Token& token, const Name& name) {
        // Kept as an offset rather than a pointer, because the buffer may change with the next
        // piece.
        cellStart = token.begin;
        cellName = name.text();
        hasReference = false;
        hasType = false;
        valueSeen = false;
        inlineSeen = false;
        value.clear();
        roles.clear();
        fallbackDepth = 0;
        inlineString.reset();
        // Of repeated attributes, the last counts.
        cellFallback = !scanAttributes(data, token, [&](const Attribute& attribute) {
            if (attribute.name.is("r")) {
                reference.assign(attribute.value, attribute.valueLength);
                hasReference = true;
            } else if (attribute.name.is("t")) {
                type.assign(attribute.value, attribute.valueLength);
                hasType = true;
            }
        });
    }

    // From here on the cell is left to pugixml, which only needs its end.
    void fallBack() {
        // The depth is taken once, from the elements open now. Inside `<v>` it is 1: `</v>` lowers
        // it to 0 and the next end tag, `</c>`, ends the cell.
        if (!cellFallback) {
            cellFallback = true;
            fallbackDepth = static_cast<int>(roles.size());
        }
    }

    void cellToken(const char* data, const Token& token) {
        // Checked while the cell is still open, because feed keeps all its bytes until it ends;
        // waiting for the end tag would let the buffer grow without a bound.
        if (tokens.position() - cellStart > kMaxPieceBytes) {
            tooLarge();
        }
        if (cellFallback) {
            if (token.kind == TokenKind::startTag) {
                ++fallbackDepth;
            } else if (token.kind == TokenKind::endTag) {
                // Compared before it is lowered: an end tag met at 0 belongs to the cell, any
                // other closes an element inside it.
                if (fallbackDepth-- == 0) {
                    endCell(data, token.end);
                    phase = Phase::row;
                }
            }
            return;
        }
        const Role role = roles.empty() ? Role::ignored : roles.back();
        if (!roles.empty() && role == Role::inlineString) {
            // The item follows its own nesting and reports false at `</is>`. If it gave up,
            // cellFallback stays false; endCell asks inlineString itself.
            if (!inlineString.take(data, token, inlineName)) {
                roles.pop_back();
            }
            return;
        }
        switch (token.kind) {
            case TokenKind::text:
                // Text directly inside the cell or inside an ignored element is dropped; only the
                // value's text is gathered.
                if (!roles.empty() && role == Role::value &&
                    !appendDecoded(value, data + token.begin, token.end - token.begin)) {
                    fallBack();
                }
                return;
            case TokenKind::cdata:
                fallBack();
                return;
            case TokenKind::comment:
            case TokenKind::instruction:
                // Outside the value a comment or an instruction changes nothing that is read, so
                // the cell need not be given up for it.
                if (!roles.empty() && role == Role::value) {
                    fallBack();
                }
                return;
            case TokenKind::startTag:
            case TokenKind::emptyTag: {
                const Name name = nameOf(data, token);
                const bool empty = token.kind == TokenKind::emptyTag;
                if (!roles.empty()) {
                    // An element inside a value; elsewhere, nested content is not read.
                    if (role == Role::value) {
                        fallBack();
                        // fallBack counted the open `<v>`; a start tag met now opens one more
                        // level, whereas an empty tag opens none.
                        fallbackDepth += empty ? 0 : 1;
                    } else if (!empty) {
                        roles.push_back(Role::ignored);
                    }
                    return;
                }
                // A formula counts by its cached value only; the first value and
                // the first inline string are read, as pugixml's first child.
                Role next = Role::ignored;
                if (!valueSeen && name.is("v")) {
                    valueSeen = true;
                    next = Role::value;
                    valueName = name.text();
                } else if (!inlineSeen && name.is("is")) {
                    inlineSeen = true;
                    next = Role::inlineString;
                    inlineName = name.text();
                }
                // An empty tag has no end tag, so nothing is pushed. A `<v/>` still counts as the
                // value seen, with empty text, and a later `<v>` is then ignored.
                if (!empty) {
                    roles.push_back(next);
                }
                return;
            }
            case TokenKind::endTag:
                if (roles.empty()) {
                    if (!nameOf(data, token).sameAs(cellName)) {
                        notAWorkbook();
                    }
                    endCell(data, token.end);
                    phase = Phase::row;
                    return;
                }
                if (role == Role::value && !nameOf(data, token).sameAs(valueName)) {
                    notAWorkbook();
                }
                roles.pop_back();
                return;
        }
    }

    // Where the token path and fastCell meet. `end` is the offset just past the cell, so cellStart
    // to `end` spans it from `<c` to its last character.
    void endCell(const char* data, std::size_t end) {
        // The token path checks the size as it goes, but for a cell read by fastCell this is the
        // only check.
        if (end - cellStart > kMaxPieceBytes) {
            tooLarge();
        }
        XlsxCell cell;
        if (cellFallback || (inlineSeen && inlineString.fallback())) {
            // The whole cell through pugixml, as every cell was read before.
            std::string text(data + cellStart, end - cellStart);
            pugi::xml_document document;
            parseXml(document, text.data(), text.size(), pugi::parse_fragment);
            const pugi::xml_node node = document.first_child();
            const char* r = nullptr;
            const char* t = nullptr;
            // Runs through all attributes without stopping, so the last of a repeated name counts,
            // as it does in the scanned form.
            for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
                 attribute = attribute.next_attribute()) {
                const char* name = localName(attribute.name());
                if (name[0] == 'r' && name[1] == '\0') {
                    r = attribute.value();
                } else if (name[0] == 't' && name[1] == '\0') {
                    t = attribute.value();
                }
            }
            // Placed before the value is read: the column must move on even for a cell that turns
            // out empty, and a cell outside the chosen columns costs no further work.
            if (!place(r, cell)) {
                return;
            }
            if (readCellValue(node, t, sharedStrings, cell)) {
                keep(std::move(cell));
            }
            return;
        }
        if (!place(hasReference ? reference.c_str() : nullptr, cell)) {
            return;
        }
        if (readValue(cell)) {
            keep(std::move(cell));
        }
    }

    // The cell's column; false when its column is not kept.
    bool place(const char* r, XlsxCell& cell) {
        // A cell without a reference follows the one before it: after column 2, the next gets 3.
        // The check below therefore covers counted columns as well as written ones.
        const int column = r != nullptr ? parseColumn(r, limits.maxColumns) : previousColumn + 1;
        if (column >= limits.maxColumns) {
            tooLarge();
        }
        // Updated for columns that are not kept too; otherwise the cells counted after them would
        // shift to the left.
        previousColumn = column;
        cell.column = column;
        return keeps(column);
    }

    void keep(XlsxCell&& cell) {
        // A shared string's text is shared with the table, not copied.
        const bool shared = hasType && type == "s";
        // Charged before the cell is stored, so a read over its budget stops before it holds more.
        budget.charge(static_cast<qint64>(sizeof(XlsxCell)) +
                      (shared ? 0 : MemoryBudget::stringCost(cell.string)));
        cells.push_back(std::move(cell));
    }

    // The same reading as readCellValue, from the scanned pieces.
    bool readValue(XlsxCell& out) const {
        // False means that the cell holds nothing to keep, and the caller drops it; a broken
        // shared string index refuses the workbook instead.
        const char* t = hasType ? type.c_str() : nullptr;
        if (t != nullptr && std::strcmp(t, "inlineStr") == 0) {
            // A cell marked inlineStr but without `<is>` falls back on the text of its `<v>`.
            out.string = inlineSeen ? inlineString.value() : stringValue(value);
            return !out.string.isEmpty();
        }
        if (!valueSeen) {
            return false;
        }
        // A cell without a type is a number. Text that is not a finite number makes the cell count
        // as empty.
        if (t == nullptr || std::strcmp(t, "n") == 0) {
            out.isNumber = parseXlsxNumber(value.data(), value.size(), out.number);
            return out.isNumber;
        }
        if (std::strcmp(t, "s") == 0) {
            std::size_t index = 0;
            const char* end = value.data() + value.size();
            const auto [rest, error] = std::from_chars(value.data(), end, index);
            // The whole value has to be digits: "3x", " 3" and an empty value are refused. The
            // index starts at 0, so a table of 5 strings accepts 0 to 4.
            if (error != std::errc() || rest != end || index >= sharedStrings.size()) {
                notAWorkbook();
            }
            out.string = sharedStrings[index];
            return !out.string.isEmpty();
        }
        if (std::strcmp(t, "b") == 0) {
            // Blanks around the digit are tolerated. A value other than 1 or 0 leaves the string
            // empty, and the cell is dropped.
            const QString text = stringValue(value).trimmed();
            if (text == QLatin1String("1")) {
                out.string = QStringLiteral("TRUE");
            } else if (text == QLatin1String("0")) {
                out.string = QStringLiteral("FALSE");
            }
            return !out.string.isEmpty();
        }
        // An error value (#N/A, #REF!) must never pass for an item name.
        if (std::strcmp(t, "e") == 0) {
            return false;
        }
        // Other types, such as the `str` of a formula that yields text, keep the cached text as it
        // stands.
        out.string = stringValue(value);
        return !out.string.isEmpty();
    }
};

SheetScanner::SheetScanner(const std::vector<QString>& sharedStrings, const XlsxLimits& limits,
                           MemoryBudget& budget, ColumnFilter filter)
    : _state(std::make_unique<State>(sharedStrings, limits, budget, std::move(filter))) {}
// Defined here because the unique_ptr needs the complete State to destroy it, and State is known
// only in this file.
SheetScanner::~SheetScanner() = default;

// Pieces must come in the order of the part but may be cut anywhere, even inside a tag or a
// character.
void SheetScanner::feed(const char* bytes, std::size_t length) {
    _state->feed(bytes, length);
}

std::vector<XlsxRow> SheetScanner::finish() {
    return _state->finish();
}

// --- Shared strings ----------------------------------------------------------

struct SharedStringScanner::State {
    // The same course as in the worksheet, one level shallower: prolog, then table, in and out of
    // item, and done at the table's end. A skip can only return to table.
    enum class Phase { prolog, table, item, skip, done };

    State(const XlsxLimits& readLimits, MemoryBudget& memory)
        : limits(readLimits), budget(memory), tokens(kMaxPieceBytes) {}

    const XlsxLimits& limits;
    MemoryBudget& budget;
    XmlTokenizer tokens;
    Phase phase = Phase::prolog;
    Skipper skipper;
    bool sawMarkup = false;
    std::string tableName;
    std::string itemName;
    std::size_t itemStart = 0;
    StringItem item;
    // A string's position is the index that cells use, so each `<si>` must take exactly one place,
    // in the order of the part.
    std::vector<QString> strings;

    void feed(const char* bytes, std::size_t length) {
        if (phase == Phase::done) {
            return;
        }
        // As in the worksheet scanner, an open item is kept from its start, since endItem may need
        // all its bytes.
        const std::size_t keep = phase == Phase::item ? itemStart : tokens.position();
        itemStart -= std::min(itemStart, tokens.append(bytes, length, keep));
        Token token;
        for (;;) {
            if (phase == Phase::table && fastItem()) {
                continue;
            }
            if (phase == Phase::done || !tokens.next(token)) {
                break;
            }
            handle(token);
        }
    }

    // Reads `<si><t>plain text</t></si>` (the `<t>` may keep its blanks) straight
    // from the buffer when the whole item is there; anything else is left to
    // the tokens, which read it the same way.
    bool fastItem() {
        // The arrays include a closing null character, hence the "- 1" wherever their length is
        // used.
        static constexpr char kOpen[] = "<si><t>";
        static constexpr char kOpenPreserve[] = "<si><t xml:space=\"preserve\">";
        static constexpr char kClose[] = "</t></si>";
        const char* data = tokens.data();
        const char* p = data + tokens.position();
        const char* end = data + tokens.size();
        const auto at = [&](const char* text, std::size_t length) {
            return static_cast<std::size_t>(end - p) >= length && std::memcmp(p, text, length) == 0;
        };
        if (at(kOpen, sizeof kOpen - 1)) {
            p += sizeof kOpen - 1;
        } else if (at(kOpenPreserve, sizeof kOpenPreserve - 1)) {
            p += sizeof kOpenPreserve - 1;
        } else {
            return false;
        }
        const char* start = data + tokens.position();
        const auto* close =
            static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(end - p)));
        // The first "<" after the text must begin the full closing form, so runs, a cut-off item
        // and nested markup all fail here. The size limit is tested too, because this path does
        // not pass through endItem.
        if (close == nullptr || static_cast<std::size_t>(end - close) < sizeof kClose - 1 ||
            std::memcmp(close, kClose, sizeof kClose - 1) != 0 ||
            static_cast<std::size_t>(close + sizeof kClose - 1 - start) > kMaxPieceBytes) {
            return false;
        }
        std::string& text = item.plainText();
        // Clearing the text is enough: value() reads nothing else of the item, and the token path
        // resets the rest before it uses the item.
        text.clear();
        if (!appendDecoded(text, p, static_cast<std::size_t>(close - p))) {
            // Nothing has been consumed yet, so the tokens start again at `<si>`.
            return false;
        }
        tokens.skipTo(static_cast<std::size_t>(close + sizeof kClose - 1 - data));
        add(item.value());
        return true;
    }

    std::vector<QString> finish() {
        // Tags without an `<sst>` give an empty table, while a table that breaks off is refused.
        if (phase == Phase::prolog ? !sawMarkup : phase != Phase::done) {
            notAWorkbook();
        }
        return std::move(strings);
    }

    void handle(const Token& token) {
        const char* data = tokens.data();
        const bool tag = token.kind == TokenKind::startTag || token.kind == TokenKind::emptyTag;
        switch (phase) {
            case Phase::prolog:
                if (tag || token.kind == TokenKind::endTag) {
                    sawMarkup = true;
                }
                if (tag && nameOf(data, token).is("sst")) {
                    tableName = nameOf(data, token).text();
                    reserve(data, token);
                    phase = token.kind == TokenKind::emptyTag ? Phase::done : Phase::table;
                }
                return;
            case Phase::table:
                if (tag) {
                    const Name name = nameOf(data, token);
                    if (name.is("si")) {
                        item.reset();
                        if (token.kind == TokenKind::emptyTag) {
                            // An empty `<si/>` still takes its place; leaving it out would shift
                            // the index of each string after it.
                            add(QString());
                        } else {
                            itemName = name.text();
                            itemStart = token.begin;
                            phase = Phase::item;
                        }
                    } else if (token.kind == TokenKind::startTag) {
                        // Elements other than `<si>` take no index and are passed over whole.
                        skipper.start(name);
                        phase = Phase::skip;
                    }
                } else if (token.kind == TokenKind::endTag) {
                    if (!nameOf(data, token).sameAs(tableName)) {
                        notAWorkbook();
                    }
                    phase = Phase::done;
                }
                return;
            case Phase::item:
                // Stops an item that does not end before the buffer, which holds it from its
                // start, grows too far.
                if (tokens.position() - itemStart > kMaxPieceBytes) {
                    tooLarge();
                }
                if (!item.take(data, token, itemName)) {
                    endItem(data, token.end);
                    phase = Phase::table;
                }
                return;
            case Phase::skip:
                if (!skipper.take(data, token)) {
                    phase = Phase::table;
                }
                return;
            case Phase::done:
                return;
        }
    }

    // The table's declared count spares the copies of a growing vector; it is
    // only a hint, so a hostile count reserves no more than a million.
    void reserve(const char* data, const Token& token) {
        std::size_t count = 0;
        // The result is not needed: if the tag cannot be scanned to its end, count keeps what was
        // found, or 0, and the vector just grows as strings come in.
        scanAttributes(data, token, [&](const Attribute& attribute) {
            if (attribute.name.is("uniqueCount")) {
                std::from_chars(attribute.value, attribute.value + attribute.valueLength, count);
            }
        });
        // The smallest of three bounds: a declared 5000000 under the default limit of 2000000
        // reserves 1048576. A negative limit is raised to 0 first, since the cast would turn it
        // into a huge number.
        strings.reserve(std::min<std::size_t>(
            {count, static_cast<std::size_t>(std::max<qint64>(limits.maxSharedStrings, 0)),
             std::size_t{1} << 20}));
    }

    void endItem(const char* data, std::size_t end) {
        if (end - itemStart > kMaxPieceBytes) {
            tooLarge();
        }
        // A plain item already has its text; only one that was given up is parsed again, from its
        // first byte to `end`.
        if (!item.fallback()) {
            add(item.value());
            return;
        }
        std::string text(data + itemStart, end - itemStart);
        pugi::xml_document document;
        parseXml(document, text.data(), text.size(), pugi::parse_fragment);
        add(stringItem(document.first_child()));
    }

    void add(QString text) {
        // Tested before adding, so a table of exactly maxSharedStrings strings is still accepted.
        if (static_cast<qint64>(strings.size()) >= limits.maxSharedStrings) {
            tooLarge();
        }
        budget.charge(static_cast<qint64>(sizeof(QString)) + MemoryBudget::stringCost(text));
        strings.push_back(std::move(text));
    }
};

SharedStringScanner::SharedStringScanner(const XlsxLimits& limits, MemoryBudget& budget)
    : _state(std::make_unique<State>(limits, budget)) {}
SharedStringScanner::~SharedStringScanner() = default;

void SharedStringScanner::feed(const char* bytes, std::size_t length) {
    _state->feed(bytes, length);
}

std::vector<QString> SharedStringScanner::finish() {
    return _state->finish();
}

// --- Parts -------------------------------------------------------------------

std::vector<XlsxRow> readCells(Package& package, const std::string& part,
                               const std::vector<QString>& sharedStrings, const XlsxLimits& limits,
                               MemoryBudget& budget, ColumnFilter filter) {
    // The scanner lives only for this call and takes over the filter; the strings, limits and
    // budget stay with the caller. Each sheet needs a scanner of its own, as the phase, row
    // counters and column choice belong to one part.
    SheetScanner scanner(sharedStrings, limits, budget, std::move(filter));
    package.stream(
        part, [&scanner](const char* bytes, std::size_t length) { scanner.feed(bytes, length); });
    // Must follow the complete stream: only here is a part that ended too early noticed.
    return scanner.finish();
}

std::vector<QString> readSharedStrings(Package& package, const std::string& part,
                                       const XlsxLimits& limits, MemoryBudget& budget) {
    // Has to run before readCells is called for any sheet that uses the table. The strings are
    // charged to the budget passed in, so a caller that passes the same one for the sheets bounds
    // them together.
    SharedStringScanner scanner(limits, budget);
    package.stream(
        part, [&scanner](const char* bytes, std::size_t length) { scanner.feed(bytes, length); });
    return scanner.finish();
}

}  // namespace wexa::xlsx
