#pragma once

#include <cstddef>
#include <string>

// The tokens of a part's XML, read as the part is inflated. Each token's end
// is searched for forward from where the previous search stopped, so a token
// that spans many chunks (one very long row, a text that never ends) costs
// time in proportion to its length, never to its square.
namespace wexa::xlsx {

enum class TokenKind { startTag, emptyTag, endTag, text, cdata, comment, instruction };

struct Token {
    TokenKind kind = TokenKind::text;
    std::size_t begin = 0;    // offset of its first byte in the buffer
    std::size_t end = 0;      // one past its last byte
    std::size_t nameEnd = 0;  // tags: one past the qualified name
};

class XmlTokenizer {
public:
    explicit XmlTokenizer(std::size_t maxTokenBytes) : _maxTokenBytes(maxTokenBytes) {}

    // Appends inflated bytes. Bytes before `keep` (an offset at or before the
    // next token) are no longer needed; they are dropped now and then, and
    // the number of bytes dropped is returned so the caller can move its own
    // offsets by as much.
    std::size_t append(const char* bytes, std::size_t length, std::size_t keep);

    // The next whole token, or false when the buffer ends inside one. Throws
    // for a DTD or entity declaration, for malformed markup and for a token
    // longer than the cap.
    bool next(Token& token);

    // Whether every byte appended so far belongs to a returned token.
    bool consumed() const { return _pos >= _buffer.size(); }

    const char* data() const { return _buffer.data(); }
    std::size_t size() const { return _buffer.size(); }
    // Moves past bytes the caller has read itself (whole tokens only).
    void skipTo(std::size_t position) {
        _pos = position;
        _scan = position;
        _quote = 0;
    }
    std::size_t position() const { return _pos; }

private:
    bool incomplete();
    bool findEnd(const char* terminator, std::size_t terminatorLength, std::size_t from,
                 TokenKind kind, Token& token);
    bool startTag(Token& token);
    void take(Token& token, TokenKind kind, std::size_t end, std::size_t nameEnd);

    std::string _buffer;
    std::size_t _pos = 0;   // where the next token begins
    std::size_t _scan = 0;  // how far the search for its end has gone
    char _quote = 0;        // inside a start tag: the open quote, if any
    std::size_t _maxTokenBytes;
};

// A name's local part: what follows its prefix, if any.
inline std::pair<const char*, std::size_t> localPart(const char* name, std::size_t length) {
    for (std::size_t i = length; i > 0; --i) {
        if (name[i - 1] == ':') {
            return {name + i, length - i};
        }
    }
    return {name, length};
}

// Decodes the predefined entities and character references of `text` into
// `out` (appending). False for anything else (an unknown entity, a reference
// out of range, a carriage return that XML would fold): the caller then lets
// the full parser read that piece.
bool appendDecoded(std::string& out, const char* text, std::size_t length);

}  // namespace wexa::xlsx
