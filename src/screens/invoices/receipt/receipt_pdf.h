#pragma once

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>

namespace wexa::receipt {

// A text the picture shows, where it shows it (in the picture's logical
// units, origin top left), so that the document can be searched and read
// back: it is written invisibly over the picture.
struct TextRun {
    QString text;
    QRectF box;
};

// The picture in 8-bit RGB, rows top to bottom without padding.
struct RgbPicture {
    int width = 0;
    int height = 0;
    QByteArray pixels;  // width * height * 3 bytes
};

// A one-page PDF whose page is exactly `pageWidth` x `pageHeight` points with
// no margins, the picture stretched over it losslessly (Flate, never JPEG).
// `logicalWidth` x `logicalHeight` is the frame the text runs are placed in.
// Throws ArgumentError on a picture whose bytes do not match its size.
QByteArray singlePicturePdf(const RgbPicture& picture, double pageWidth, double pageHeight,
                            double logicalWidth, double logicalHeight, const QList<TextRun>& texts);

}  // namespace wexa::receipt
