/*
 * Writes a one-page PDF by hand: a compressed picture over the whole page, and over it invisible
 * text that can be searched and copied. singlePicturePdf checks its input, turns the text runs
 * into drawing operators, then adds nine objects to a PdfBuilder, which numbers them and writes
 * the cross-reference table. The objects name each other by fixed numbers, so the order in which
 * they are added is part of the format.
 */
#include "screens/invoices/receipt/receipt_pdf.h"

#include "support/errors.h"

#include <zlib.h>

namespace wexa::receipt {
namespace {

QByteArray deflate(const QByteArray& data) {
    // Goes in as the room available, here zlib's worst case, and comes back as the bytes really
    // written, which is why the buffer is cut to it below.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    const int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                             reinterpret_cast<const Bytef*>(data.constData()),
                             static_cast<uLong>(data.size()), 6);
    if (rc != Z_OK)
        throw StateError(QStringLiteral("zlib could not compress the receipt (code %1)").arg(rc));
    out.resize(static_cast<qsizetype>(size));
    return out;
}

// Shortest text that reads back as the same double (226.7716535433071).
QByteArray real(double value) {
    return QByteArray::number(value, 'g', 16);
}

// The invisible font's codes are UTF-16 code units and its ToUnicode map is
// the identity, so a reader gets back exactly the characters written.
QByteArray identityToUnicode() {
    QByteArray map =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // A range may not cross its last byte: one per high byte, surrogates left out.
    QList<QByteArray> ranges;
    for (int high = 0; high < 256; ++high) {
        if (high >= 0xD8 && high <= 0xDF)
            continue;
        const QByteArray h = QByteArray::number(high, 16).rightJustified(2, '0').toUpper();
        // High byte 0x41 gives "<4100> <41FF> <4100>": codes 4100 to 41FF map to themselves.
        ranges << "<" + h + "00> <" + h + "FF> <" + h + "00>\n";
    }
    // A CMap block may hold at most 100 ranges, so the 248 ranges (256 less 8 surrogate rows) go
    // out as 100, 100 and 48.
    for (qsizetype start = 0; start < ranges.size(); start += 100) {
        const qsizetype count = std::min<qsizetype>(100, ranges.size() - start);
        map += QByteArray::number(count) + " beginbfrange\n";
        for (qsizetype i = start; i < start + count; ++i)
            map += ranges[i];
        map += "endbfrange\n";
    }
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return map;
}

// Right to left when the first strong character is Arabic (or Hebrew).
bool runsRightToLeft(const QString& text) {
    // Digits, spaces and punctuation are not strong and are passed over; a text made of these
    // alone counts as left to right.
    for (QChar c : text) {
        const QChar::Direction direction = c.direction();
        if (direction == QChar::DirR || direction == QChar::DirAL)
            return true;
        if (direction == QChar::DirL)
            return false;
    }
    return false;
}

class PdfBuilder {
public:
    // Returns the object's number, which starts at 1 because PDF keeps object 0 for the free list.
    int add(const QByteArray& body) {
        _objects << body;
        return static_cast<int>(_objects.size());
    }
    static QByteArray stream(const QByteArray& dict, const QByteArray& data) {
        // Length counts the data alone, without the line break before endstream.
        return "<< " + dict + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" +
               data + "\nendstream";
    }
    QByteArray finish(int root) const {
        // The four bytes above 127 in the second line tell transfer tools that the file is binary.
        QByteArray out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
        QList<qsizetype> offsets;
        for (qsizetype i = 0; i < _objects.size(); ++i) {
            // Taken before the object is appended, so it is the byte at which "N 0 obj" starts.
            offsets << out.size();
            out += QByteArray::number(i + 1) + " 0 obj\n" + _objects[i] + "\nendobj\n";
        }
        const qsizetype xref = out.size();
        out += "xref\n0 " + QByteArray::number(_objects.size() + 1) + "\n0000000000 65535 f \n";
        // An entry has to be exactly 20 bytes long, because readers jump to it by number: 10
        // digits, the generation, the letter n, and a space with the newline as its two-byte end.
        for (qsizetype offset : offsets)
            out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
        out += "trailer\n<< /Size " + QByteArray::number(_objects.size() + 1) + " /Root " +
               QByteArray::number(root) + " 0 R >>\nstartxref\n" + QByteArray::number(xref) +
               "\n%%EOF\n";
        return out;
    }

private:
    QList<QByteArray> _objects;
};

}  // namespace

QByteArray singlePicturePdf(const RgbPicture& picture, double pageWidth, double pageHeight,
                            double logicalWidth, double logicalHeight,
                            const QList<TextRun>& texts) {
    // The product is taken in qsizetype so that a large picture does not overflow int. A 10 x 4
    // picture must bring 120 bytes.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != qsizetype(picture.width) * picture.height * 3)
        throw ArgumentError(QStringLiteral("the receipt picture's bytes do not match its size"));
    if (pageWidth <= 0 || pageHeight <= 0 || logicalWidth <= 0 || logicalHeight <= 0)
        throw ArgumentError(QStringLiteral("the receipt page has no size"));

    QByteArray textOps;
    const double sx = pageWidth / logicalWidth;
    const double sy = pageHeight / logicalHeight;
    for (const TextRun& run : texts) {
        const qsizetype length = run.text.size();
        // Skipping these also keeps the divisions by length and by size below from dividing by
        // zero.
        if (length == 0 || run.box.width() <= 0 || run.box.height() <= 0)
            continue;
        // Each character gets an equal slice of the run's box, placed in
        // reading order: right to left for an Arabic line, so a reader that
        // orders by position reads it back in logical order.
        const double size = run.box.height() * sy;
        const double slice = run.box.width() * sx / static_cast<double>(length);
        // PDF measures upwards from the bottom of the page: on a page 100 high at scale 1, a box
        // ending at 30 gets its baseline at 70.
        const double baseline = pageHeight - run.box.bottom() * sy;
        const bool rtl = runsRightToLeft(run.text);
        // The font gives each glyph a width equal to its size (DW 1000), so Tz narrows or widens
        // it to the slice: size 10 and slice 5 give 50 percent.
        textOps += "/F1 " + real(size) + " Tf " + real(slice / size * 100.0) + " Tz\n";
        for (qsizetype i = 0; i < length; ++i) {
            // For a right-to-left run of 3 characters, the first goes to slice 2, the second to 1
            // and the last to 0.
            const double x =
                run.box.left() * sx + slice * static_cast<double>(rtl ? length - 1 - i : i);
            textOps += "1 0 0 1 " + real(x) + ' ' + real(baseline) + " Tm <" +
                       QByteArray::number(run.text[i].unicode(), 16).rightJustified(4, '0') +
                       "> Tj\n";
        }
    }
    // An image fills the unit square, so this matrix scales it to the page.
    QByteArray content =
        "q " + real(pageWidth) + " 0 0 " + real(pageHeight) + " 0 0 cm /Im0 Do Q\n";
    // Mode 3 neither fills nor strokes the glyphs; the font is not embedded, so visible text would
    // cover the picture with a substitute.
    if (!textOps.isEmpty())
        content += "BT 3 Tr\n" + textOps + "ET\n";

    PdfBuilder pdf;
    // The references such as "2 0 R" are literal: an object added in between would shift the
    // numbers after it and break them.
    const int catalog = pdf.add("<< /Type /Catalog /Pages 2 0 R >>");
    pdf.add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    pdf.add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + real(pageWidth) + ' ' +
            real(pageHeight) +
            "] /Resources << /XObject << /Im0 4 0 R >> /Font << /F1 6 0 R >> >> "
            "/Contents 5 0 R >>");
    pdf.add(PdfBuilder::stream("/Type /XObject /Subtype /Image /Width " +
                                   QByteArray::number(picture.width) + " /Height " +
                                   QByteArray::number(picture.height) +
                                   " /ColorSpace /DeviceRGB /BitsPerComponent 8 "
                                   "/Filter /FlateDecode",
                               deflate(picture.pixels)));
    pdf.add(PdfBuilder::stream("/Filter /FlateDecode", deflate(content)));
    pdf.add(
        "<< /Type /Font /Subtype /Type0 /BaseFont /ReceiptText /Encoding /Identity-H "
        "/DescendantFonts [7 0 R] /ToUnicode 9 0 R >>");
    pdf.add(
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /ReceiptText "
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> "
        "/FontDescriptor 8 0 R /DW 1000 /CIDToGIDMap /Identity >>");
    pdf.add(
        "<< /Type /FontDescriptor /FontName /ReceiptText /Flags 32 "
        "/FontBBox [0 -200 1000 800] /ItalicAngle 0 /Ascent 800 /Descent -200 "
        "/CapHeight 700 /StemV 80 >>");
    pdf.add(PdfBuilder::stream("", deflate(identityToUnicode())));
    return pdf.finish(catalog);
}

}  // namespace wexa::receipt
