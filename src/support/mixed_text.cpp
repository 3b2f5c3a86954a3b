#include "support/mixed_text.h"

namespace wexa {
namespace {

constexpr char16_t kLri = 0x2066;
constexpr char16_t kRli = 0x2067;
constexpr char16_t kFsi = 0x2068;
constexpr char16_t kPdi = 0x2069;
constexpr char16_t kLrm = 0x200E;
constexpr char16_t kRlm = 0x200F;

bool opensIsolate(QChar c) {
    return c == kLri || c == kRli || c == kFsi;
}

bool isRtlLetter(QChar c) {
    const auto direction = c.direction();
    return direction == QChar::DirR || direction == QChar::DirAL;
}

// Latin letters and the digits 0-9; Arabic-Indic digits already follow the
// Arabic around them.
bool isLtrStrong(QChar c) {
    const auto direction = c.direction();
    return direction == QChar::DirL || direction == QChar::DirEN;
}

bool isDigit(QChar c) {
    return c.direction() == QChar::DirEN;
}

bool isSign(QChar c) {
    return c == u'-' || c == u'+' || c == QChar(0x2212);
}

// Characters that join the parts of one run (a date, a time, a code, a
// number, a few Latin words): kept inside the run when a strong character of
// the run follows them.
bool joinsRun(QChar c) {
    switch (c.unicode()) {
        case u' ':
        case u'.':
        case u',':
        case u':':
        case u'/':
        case u'\\':
        case u'-':
        case u'+':
        case u'_':
        case u'#':
        case u'&':
        case u'@':
        case u'\'':
        case 0x2212:
            return true;
        default:
            return false;
    }
}

// Where the isolate opened at `from` ends (just past its PDI), nested ones
// included; the text's end when it is not closed.
qsizetype pastIsolate(const QString& text, qsizetype from) {
    int depth = 0;
    for (qsizetype i = from; i < text.size(); ++i) {
        if (opensIsolate(text[i]))
            ++depth;
        else if (text[i] == kPdi && --depth == 0)
            return i + 1;
    }
    return text.size();
}

// The end of the run that starts at `from` (its last strong character, or a
// percent sign after its last digit).
qsizetype runEnd(const QString& text, qsizetype from, bool (*strong)(QChar), bool ltr) {
    qsizetype end = from;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text[i];
        if (strong(c))
            end = i + 1;
        else if (ltr && c == u'%' && i > from && isDigit(text[i - 1]))
            end = i + 1;
        else if (!joinsRun(c))
            break;
    }
    return end;
}

// A sign opens a run when a digit follows it and it does not close a word.
bool opensSignedNumber(const QString& text, qsizetype i) {
    if (!isSign(text[i]) || i + 1 >= text.size() || !isDigit(text[i + 1]))
        return false;
    return i == 0 || !text[i - 1].isLetterOrNumber();
}

// A plain number (digits, with single points or commas between them) keeps
// its order inside Arabic without help; anything else in a run is reordered
// around its separators or shifts the text around it.
bool isPlainNumber(QStringView run) {
    for (qsizetype i = 0; i < run.size(); ++i) {
        if (isDigit(run[i]))
            continue;
        const bool between =
            i > 0 && i + 1 < run.size() && isDigit(run[i - 1]) && isDigit(run[i + 1]);
        if (!between || (run[i] != u'.' && run[i] != u','))
            return false;
    }
    return true;
}

// Whether the line starting at `from` opens with a strong letter of the page's
// direction (isolates are skipped, as the toolkit does).
bool opensInPageDirection(const QString& text, qsizetype from, bool rtlPage) {
    for (qsizetype i = from; i < text.size() && text[i] != u'\n';) {
        if (opensIsolate(text[i])) {
            i = pastIsolate(text, i);
            continue;
        }
        const auto direction = text[i].direction();
        if (direction == QChar::DirL)
            return !rtlPage;
        if (direction == QChar::DirR || direction == QChar::DirAL)
            return rtlPage;
        ++i;
    }
    return false;
}

}  // namespace

QString isolatedRun(const QString& run) {
    return QChar(kLri) + run + QChar(kPdi);
}

QString mixedText(const QString& text, Qt::LayoutDirection page) {
    const bool rtlPage = page != Qt::LeftToRight;
    const QChar mark(rtlPage ? kRlm : kLrm);
    bool (*foreign)(QChar) = rtlPage ? isLtrStrong : isRtlLetter;
    const QChar opener(rtlPage ? kLri : kRli);

    // Runs first, then each line's mark where its first strong letter would
    // not give it the page's direction.
    QString isolated;
    isolated.reserve(text.size() + 8);
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (opensIsolate(c)) {
            const qsizetype end = pastIsolate(text, i);
            isolated += QStringView(text).mid(i, end - i);
            i = end;
        } else if (foreign(c) || (rtlPage && opensSignedNumber(text, i))) {
            const qsizetype end = runEnd(text, i + 1, foreign, rtlPage);
            const QStringView run = QStringView(text).mid(i, end - i);
            if (rtlPage && isPlainNumber(run)) {
                isolated += run;
            } else {
                isolated += opener;
                isolated += run;
                isolated += QChar(kPdi);
            }
            i = end;
        } else {
            isolated += c;
            ++i;
        }
    }
    QString out;
    out.reserve(isolated.size() + 4);
    bool lineStart = true;
    for (qsizetype at = 0; at < isolated.size(); ++at) {
        if (lineStart && isolated[at] != u'\n' && isolated[at] != mark &&
            !opensInPageDirection(isolated, at, rtlPage))
            out += mark;
        lineStart = isolated[at] == u'\n';
        out += isolated[at];
    }
    return out;
}

}  // namespace wexa
