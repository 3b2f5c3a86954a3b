/*
 * Cuts a growing buffer of XML bytes into tokens given as offsets, and decodes the references in
 * their text. A caller appends a chunk, calls next() until it returns false, then appends more.
 * next() picks the token kind from the first bytes, and take() ends a successful search by moving
 * _pos past the token. _scan and _quote carry an unfinished search over to the next chunk. Token
 * offsets hold only until append() drops bytes from the front, after which the caller shifts its
 * own by the number returned.
 */
#include "catalogue/xlsx_tokenizer.h"

#include "catalogue/catalogue_texts.h"
#include "catalogue/xlsx_xml.h"
#include "support/errors.h"

#include <algorithm>
#include <cstring>

namespace wexa::xlsx {

namespace {

constexpr std::size_t kCompactBytes = 256 * 1024;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The lead byte carries the length and top bits, each later byte six more: 0x20AC becomes E2 82
// AC. The caller has already ruled out surrogates and codes above 0x10FFFF.
void appendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// One reference after its "&" up to and including ";"; false when it is not
// one this decoder knows for certain.
bool decodeReference(std::string& out, const char* p, std::size_t length) {
    // The names include the semicolon and the lengths must agree, so a longer name with the same
    // start does not match.
    const auto is = [&](const char* name) {
        const std::size_t n = std::strlen(name);
        return length == n && std::memcmp(p, name, n) == 0;
    };
    if (is("amp;")) {
        out += '&';
    } else if (is("lt;")) {
        out += '<';
    } else if (is("gt;")) {
        out += '>';
    } else if (is("quot;")) {
        out += '"';
    } else if (is("apos;")) {
        out += '\'';
    } else if (length >= 3 && p[0] == '#') {
        const bool hex = p[1] == 'x';
        std::size_t i = hex ? 2 : 1;
        // No digits between the prefix and the semicolon, as in "&#x;", where i and length - 1 are
        // both 2.
        if (i >= length - 1) {
            return false;
        }
        unsigned code = 0;
        for (; i < length - 1; ++i) {
            const char c = p[i];
            unsigned digit = 0;
            if (c >= '0' && c <= '9') {
                digit = static_cast<unsigned>(c - '0');
            } else if (hex && c >= 'a' && c <= 'f') {
                digit = static_cast<unsigned>(c - 'a' + 10);
            } else if (hex && c >= 'A' && c <= 'F') {
                digit = static_cast<unsigned>(c - 'A' + 10);
            } else {
                return false;
            }
            code = code * (hex ? 16 : 10) + digit;
            // Tested after each digit, so code cannot wrap however many digits follow. For
            // "&#x41;" it goes 4, then 4 * 16 + 1 = 65, which is "A".
            if (code > 0x10FFFF) {
                return false;
            }
        }
        // Zero and the surrogate halves are not XML characters, and a surrogate would make invalid
        // UTF-8.
        if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        appendUtf8(out, code);
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Copies plain runs in one piece and decodes each reference between them. On false, `out` may
// already hold the text before the refused place, so a caller that falls back must discard what
// was added.
bool appendDecoded(std::string& out, const char* text, std::size_t length) {
    const char* end = text + length;
    const char* p = text;
    while (p < end) {
        const char* special = p;
        while (special < end && *special != '&' && *special != '\r') {
            ++special;
        }
        out.append(p, static_cast<std::size_t>(special - p));
        if (special == end) {
            return true;
        }
        if (*special == '\r') {
            return false;
        }
        const void* semicolon = std::memchr(special, ';', static_cast<std::size_t>(end - special));
        if (semicolon == nullptr) {
            return false;
        }
        const char* stop = static_cast<const char*>(semicolon) + 1;
        if (!decodeReference(out, special + 1, static_cast<std::size_t>(stop - special - 1))) {
            return false;
        }
        p = stop;
    }
    return true;
}

// `keep` is cut to _pos, so bytes of an unread token survive whatever the caller passes.
std::size_t XmlTokenizer::append(const char* bytes, std::size_t length, std::size_t keep) {
    std::size_t dropped = 0;
    keep = std::min(keep, _pos);
    // Erasing moves the rest of the buffer, so it waits until the spent part is large and at least
    // half of the whole. With 300 KiB spent, a 500 KiB buffer is compacted and a 700 KiB one is
    // not.
    if (keep >= kCompactBytes && keep * 2 >= _buffer.size()) {
        _buffer.erase(0, keep);
        _pos -= keep;
        // Limited to _scan itself, since the unsigned offset would wrap if it lay before `keep`.
        _scan -= std::min(_scan, keep);
        dropped = keep;
    }
    _buffer.append(bytes, length);
    return dropped;
}

// Ends a search that ran out of bytes: false asks for more input, unless the unfinished token is
// already over the cap. Without this, a token that never ends would grow the buffer without bound.
bool XmlTokenizer::incomplete() {
    if (_buffer.size() - _pos > _maxTokenBytes) {
        tooLarge();
    }
    return false;
}

void XmlTokenizer::take(Token& token, TokenKind kind, std::size_t end, std::size_t nameEnd) {
    // The cap holds however the bytes arrived, whole or in chunks.
    if (end - _pos > _maxTokenBytes) {
        tooLarge();
    }
    token.kind = kind;
    token.begin = _pos;
    token.end = end;
    token.nameEnd = nameEnd;
    // The next search must start afresh at the new token, with no quote left open from this one.
    _pos = end;
    _scan = end;
    _quote = 0;
}

// `from` is where the token's body starts, and is stored as nameEnd because these kinds have no
// name. Searching from there keeps the opening marker from serving as part of the terminator, as
// in "<!-->".
bool XmlTokenizer::findEnd(const char* terminator, std::size_t terminatorLength, std::size_t from,
                           TokenKind kind, Token& token) {
    const std::size_t size = _buffer.size();
    std::size_t at = std::max(_scan, from);
    // The terminator may have begun in the bytes already searched.
    at = at >= from + terminatorLength ? at - terminatorLength + 1 : from;
    if (at < size) {
        // With "-->", from 4 and _scan 10, the search resumes at 8, so a "--" at 8 and 9 is found
        // once ">" arrives at 10.
        const auto found = std::search(_buffer.begin() + static_cast<std::ptrdiff_t>(at),
                                       _buffer.end(), terminator, terminator + terminatorLength);
        if (found != _buffer.end()) {
            take(token, kind, static_cast<std::size_t>(found - _buffer.begin()) + terminatorLength,
                 from);
            return true;
        }
    }
    _scan = size;
    return incomplete();
}

bool XmlTokenizer::startTag(Token& token) {
    const char* d = _buffer.data();
    const std::size_t size = _buffer.size();
    std::size_t i = std::max(_scan, _pos + 1);
    for (; i < size; ++i) {
        const char c = d[i];
        // A ">" inside a quoted attribute value does not end the tag. _quote is a member because
        // the chunk may end within the value.
        if (_quote != 0) {
            if (c == _quote) {
                _quote = 0;
            }
        } else if (c == '>') {
            break;
        } else if (c == '"' || c == '\'') {
            _quote = c;
        } else if (c == '<') {
            notAWorkbook();
        }
    }
    if (i == size) {
        _scan = size;
        return incomplete();
    }
    std::size_t nameEnd = _pos + 1;
    while (nameEnd < i && !isBlank(d[nameEnd]) && d[nameEnd] != '/') {
        ++nameEnd;
    }
    if (nameEnd == _pos + 1) {
        notAWorkbook();
    }
    // For "<c/>" at offset 0, i is 3 and the name ends at 2, so the byte before ">" marks an empty
    // tag ending at 4.
    take(token, d[i - 1] == '/' ? TokenKind::emptyTag : TokenKind::startTag, i + 1, nameEnd);
    return true;
}

bool XmlTokenizer::next(Token& token) {
    const char* d = _buffer.data();
    const std::size_t size = _buffer.size();
    if (_pos >= size) {
        return false;
    }
    if (d[_pos] != '<') {
        const std::size_t at = std::max(_scan, _pos);
        const void* lt = std::memchr(d + at, '<', size - at);
        if (lt == nullptr) {
            // Text is returned only once the "<" after it is seen, so trailing text stays pending
            // and consumed() stays false.
            _scan = size;
            return incomplete();
        }
        take(token, TokenKind::text, static_cast<std::size_t>(static_cast<const char*>(lt) - d),
             _pos);
        return true;
    }
    if (size - _pos < 2) {
        return false;
    }
    const char second = d[_pos + 1];
    if (second == '!') {
        static constexpr char kComment[] = "<!--";
        static constexpr char kCdata[] = "<![CDATA[";
        const std::size_t available = std::min<std::size_t>(size - _pos, 9);
        // Only the bytes present are compared, so "<!" or "<!-" counts as a possible comment and
        // waits for more. Past both comparisons at least three bytes are present, which makes
        // reading the third one valid.
        if (std::memcmp(d + _pos, kComment, std::min<std::size_t>(available, 4)) == 0) {
            return available < 4 ? false : findEnd("-->", 3, _pos + 4, TokenKind::comment, token);
        }
        if (std::memcmp(d + _pos, kCdata, available) == 0) {
            return available < 9 ? false : findEnd("]]>", 3, _pos + 9, TokenKind::cdata, token);
        }
        // A document type or entity declaration is refused, never expanded.
        if (d[_pos + 2] >= 'A' && d[_pos + 2] <= 'Z') {
            throw UserError(catalogue_text::kXmlDeclarationsRefused);
        }
        notAWorkbook();
    }
    if (second == '?') {
        return findEnd("?>", 2, _pos + 2, TokenKind::instruction, token);
    }
    if (second == '/') {
        const std::size_t at = std::max(_scan, _pos + 2);
        const void* gt = std::memchr(d + at, '>', size - at);
        if (gt == nullptr) {
            _scan = size;
            return incomplete();
        }
        const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(gt) - d) + 1;
        std::size_t nameEnd = _pos + 2;
        while (nameEnd < end - 1 && !isBlank(d[nameEnd])) {
            ++nameEnd;
        }
        // Blanks may follow the name, as in "</c >", but nothing else may.
        for (std::size_t k = nameEnd; k < end - 1; ++k) {
            if (!isBlank(d[k])) {
                notAWorkbook();
            }
        }
        if (nameEnd == _pos + 2) {
            notAWorkbook();
        }
        take(token, TokenKind::endTag, end, nameEnd);
        return true;
    }
    return startTag(token);
}

}  // namespace wexa::xlsx
