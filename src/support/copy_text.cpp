#include "support/copy_text.h"

#include <QRegularExpression>

namespace wexa {

namespace {

// The direction marks (left-to-right, right-to-left, Arabic letter), the
// embeddings and overrides, and the isolates: invisible, so a text carrying
// them reads the same as one without and yet matches nothing typed plainly.
bool isBidiControl(char16_t c) {
    return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// The line and paragraph separators break a line as a line feed does.
bool isLineBreak(char16_t c) {
    return c == u'\r' || c == u'\n' || c == 0x2028 || c == 0x2029;
}

bool isControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool isPlainNumber(const QString& value) {
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?\\d+(\\.\\d+)?\\s*$"));
    return number.match(value).hasMatch();
}

// What a spreadsheet reads as the start of a formula once leading blanks go.
bool startsLikeFormula(const QString& value) {
    for (const QChar c : value) {
        if (c.isSpace())
            continue;
        return c == u'=' || c == u'+' || c == u'-' || c == u'@';
    }
    return false;
}

QString cleaned(const QString& value, bool cell) {
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        if (isLineBreak(u) || u == u'\t' || (cell && u == u',')) {
            out.append(u' ');
        } else if (!isControl(u) && !isBidiControl(u)) {
            out.append(c);
        }
    }
    if (cell && startsLikeFormula(out) && !isPlainNumber(out))
        out.prepend(u'\'');
    return out;
}

}  // namespace

QString storedText(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        if (u == 0x2028 || u == 0x2029) {
            out.append(u' ');
        } else if (!isBidiControl(u)) {
            out.append(c);
        }
    }
    return out;
}

QString copiedCell(const QString& value) {
    return cleaned(value, true);
}

QString copiedText(const QString& value) {
    return cleaned(value, false);
}

}  // namespace wexa
