/*
 * Draws an invoice snapshot as a right-to-left receipt and turns the drawing into a PDF.
 * renderReceipt sends two ReceiptPainter objects through the same code: the first finds the
 * height, which sizes the image, and the second paints it and collects the text runs. Both keep a
 * cursor _y that moves down with each part, so a part must advance it by the same amount with or
 * without a painter. The footer is set against the bottom edge, and spare height falls between it
 * and the body. receiptPdf then hands the pixels and the runs to singlePicturePdf.
 */
#include "screens/invoices/receipt/receipt_renderer.h"

#include "screens/invoices/receipt/receipt_texts.h"
#include "screens/invoices/shared/sales_numbers.h"
#include "support/shared_texts.h"
#include "ui/icons.h"
#include "ui/ui_texts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace wexa::receipt {
namespace {

constexpr double kSide = 22;
constexpr double kEdge = 18;
// Width left for content between the two side margins: kReceiptWidth less 44.
constexpr double kInner = kReceiptWidth - 2 * kSide;
// Height of a text line as a multiple of its font size, used in place of the font's own line
// height.
constexpr double kLineHeight = 1.22;
constexpr double kGap = 6;
// An item's name takes at most this many lines, the last one elided: a name
// of any length keeps the paper, the picture and the time of a receipt
// bounded by its number of lines.
constexpr int kNameLines = 3;
// No line of the receipt holds more characters than this (the narrowest
// glyph at the smallest size), so a longer text is cut before it is laid out.
constexpr int kMostCharactersPerLine = 200;

// Unscoped on purpose of use: the values convert to int, as the weights array in header() and
// receiptFont need.
enum Weight {
    Normal = QFont::Normal,
    Bold = QFont::Bold,
    Heavier = QFont::ExtraBold,
    Heaviest = QFont::Black
};

QFont receiptFont(int size, int weight) {
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans Arabic"), QStringLiteral("Noto Sans"),
                      QStringLiteral("DejaVu Sans")});
    // A pixel size does not depend on the screen's DPI, so a receipt is laid out in the same
    // logical units on any display.
    font.setPixelSize(size);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

// Lays out and, when a painter is given, paints the receipt top to bottom.
// Run once without a painter to measure, then again to paint.
class ReceiptPainter {
public:
    ReceiptPainter(const InvoicePrintSnapshot& s, QPainter* painter, QList<TextRun>* runs,
                   const QImage& logo)
        : _s(s), _p(painter), _runs(runs), _logo(logo) {}

    // Height of everything above the flexible gap, and of the footer.
    double body();
    // Returns its own height, while body() returns the position where it ended.
    double footer(double top);

private:
    // One paragraph in [x, x + width), wrapped; returns its height.
    double text(double x, double top, double width, const QString& value, int size, int weight,
                Qt::Alignment align, Qt::LayoutDirection direction = Qt::RightToLeft,
                int maxLines = 0);
    void rule(double thickness = 1.2, const QColor& colour = Qt::black);
    void info(const QString& label, const QString& value);
    void moneyRow(const QString& label, double amount, bool strong = false);
    void itemRow(const InvoicePrintLine& line);
    // Columns are laid from the right edge leftwards, and their parts must add up to 11 to fill
    // the inner width: 5 + 2 + 2 + 2.
    void header();
    // Columns of 5, 2, 2, 2 parts, from the right.
    static double columnWidth(int parts) { return kInner * parts / 11.0; }

    // The snapshot and the logo are held by reference, so both must outlive the painter object.
    const InvoicePrintSnapshot& _s;
    // Null in the measuring pass; drawing is skipped then but the cursor still moves.
    QPainter* _p;
    // Null when no text is to be collected. The list belongs to the caller and is only appended
    // to.
    QList<TextRun>* _runs;
    const QImage& _logo;
    // Starts below the top edge and is not reset by body(), so a second body() needs a new object.
    // footer() sets it anew.
    double _y = kEdge;
};

// The value cut to `maxLines` lines of `width`, its last line elided when
// more would follow.
QString boundedText(const QString& value, const QFont& font, double width, int maxLines) {
    // One line more than allowed is kept, so that an overflow can still be seen: for 3 lines at
    // most 800 characters are laid out.
    const QString head = value.left(qsizetype(maxLines + 1) * kMostCharactersPerLine);
    QTextLayout layout(head, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    int lastStart = 0;
    bool more = false;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // This line lies past the limit; it is made only to learn that more text follows.
        if (lines == maxLines) {
            more = true;
            break;
        }
        // Ends up as the start of the last allowed line, where the elided part begins.
        lastStart = line.textStart();
        ++lines;
    }
    layout.endLayout();
    // Both conditions are needed: a text cut at the head above has more to show even if the head
    // itself fits its lines.
    if (!more && head.size() == value.size())
        return value;
    // The ellipsis is added by hand, so it appears even when the rest would fit the width;
    // elidedText then shortens whatever is still too wide.
    const QString last = head.mid(lastStart, kMostCharactersPerLine).trimmed() + QChar(0x2026);
    return head.left(lastStart) + QFontMetricsF(font).elidedText(last, Qt::ElideRight, width);
}

double ReceiptPainter::text(double x, double top, double width, const QString& value, int size,
                            int weight, Qt::Alignment align, Qt::LayoutDirection direction,
                            int maxLines) {
    const QFont font = receiptFont(size, weight);
    // With maxLines at 0 the value is laid out whole, over as many lines as it needs.
    QTextLayout layout(maxLines > 0 ? boundedText(value, font, width, maxLines) : value, font);
    QTextOption option(align);
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    // At size 17 a line takes 17 * 1.22 = 20.74 units, whichever fallback font supplies the
    // glyphs.
    const double step = size * kLineHeight;
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Centres the line in its step. The offset is negative when the font's line is taller than
        // the step.
        line.setPosition(QPointF(0, height + (step - line.height()) / 2));
        height += step;
        // The bounded text can wrap a little differently when laid out again, so the limit is
        // enforced here as well.
        if (maxLines > 0 && layout.lineCount() == maxLines)
            break;
    }
    layout.endLayout();
    if (_p) {
        _p->setPen(Qt::black);
        layout.draw(_p, QPointF(x, top));
    }
    if (_runs) {
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            // The natural rectangle covers just the glyphs of the line and not the full column, so
            // the invisible PDF text lies over the visible words.
            const QRectF box = line.naturalTextRect().translated(x, top);
            _runs->append({layout.text().mid(line.textStart(), line.textLength()).trimmed(), box});
        }
    }
    // Takes up one line at least, which keeps a row from collapsing on an empty value.
    return std::max(height, step);
}

void ReceiptPainter::rule(double thickness, const QColor& colour) {
    // The default thickness moves the cursor by 6 + 1.2 + 6 = 13.2.
    _y += kGap;
    if (_p)
        _p->fillRect(QRectF(kSide, _y, kInner, thickness), colour);
    _y += thickness + kGap;
}

void ReceiptPainter::header() {
    const double logo = 66;
    // The fixed names belong to one pharmacy: any other prints its own name
    // alone, as its installation is bound to it.
    const QString own = _s.pharmacyName.trimmed();
    const QStringList lines =
        own.isEmpty() ? QStringList{receipt_text::kPharmacyName, receipt_text::kLatinName,
                                    receipt_text::kLatinBranch}
                      : QStringList{own};
    // Sizes and weights are matched to the lines by index; a pharmacy's own name uses the first
    // entry alone.
    const int sizes[] = {24, 16, 13};
    const int weights[] = {Heaviest, Normal, Normal};
    const int count = static_cast<int>(lines.size());
    double textWidth = 0;
    double textHeight = 0;
    for (int i = 0; i < count; ++i) {
        textWidth =
            std::max(textWidth,
                     QFontMetricsF(receiptFont(sizes[i], weights[i])).horizontalAdvance(lines[i]));
        textHeight += sizes[i] * kLineHeight;
    }
    // The 2 extra units leave room for rounding, so that a name measured at its exact width does
    // not wrap. The upper limit leaves room for the logo and the 12 between them.
    textWidth = std::min(textWidth + 2, kInner - logo - 12);
    const double rowHeight = std::max(logo, textHeight);
    // Right to left: the logo at the start (right), the names beside it.
    const double left = kSide + (kInner - (logo + 12 + textWidth)) / 2;
    const QRectF logoBox(left + textWidth + 12, _y + (rowHeight - logo) / 2, logo, logo);
    if (_p) {
        if (!_logo.isNull()) {
            // Scales the logo to the largest size that fits the box without distorting it, then
            // centres it there.
            const QSizeF fitted = QSizeF(_logo.size()).scaled(logoBox.size(), Qt::KeepAspectRatio);
            const QRectF target(logoBox.center() - QPointF(fitted.width(), fitted.height()) / 2,
                                fitted);
            _p->drawImage(target, _logo);
        } else {
            // Stands in when the logo image could not be loaded; the pixmap is made at kPixelRatio
            // to match the picture's resolution.
            const QPixmap icon =
                MaterialIcon::pixmap(QStringLiteral("local_pharmacy"), Qt::black, 54, kPixelRatio);
            _p->drawPixmap(QRectF(logoBox.center() - QPointF(27, 27), QSizeF(54, 54)), icon,
                           QRectF(icon.rect()));
        }
    }
    double y = _y + (rowHeight - textHeight) / 2;
    for (int i = 0; i < count; ++i)
        y += text(left, y, textWidth, lines[i], sizes[i], weights[i], Qt::AlignHCenter,
                  i == 0 ? Qt::RightToLeft : Qt::LeftToRight);
    _y += rowHeight + kGap;
}

void ReceiptPainter::info(const QString& label, const QString& value) {
    // A blank value still gets its row, with a fixed text in place of the value.
    const QString shown = value.trimmed().isEmpty() ? receipt_text::kEmptyValue : value.trimmed();
    const double labelWidth = 126;
    const double a =
        text(kSide + kInner - labelWidth, _y, labelWidth, label + receipt_text::kLabelColon, 17,
             Bold, Qt::AlignRight | Qt::AlignAbsolute);
    // The value's column ends 4 units before the label's begins. Either side may wrap, and the
    // taller one sets the height of the row.
    const double b = text(kSide, _y, kInner - labelWidth - 4, shown, 17, Normal,
                          Qt::AlignRight | Qt::AlignAbsolute);
    _y += std::max(a, b) + 2;
}

void ReceiptPainter::moneyRow(const QString& label, double amount, bool strong) {
    const int labelSize = strong ? 19 : 16;
    const int amountSize = strong ? 20 : 16;
    const QString value = sales::money(amount);
    // The amount is measured first and the label gets what is left, so a long label wraps instead
    // of running into the number. Measuring uses the heaviest weight even for a normal row, which
    // is painted one weight lighter.
    const double amountWidth =
        QFontMetricsF(receiptFont(amountSize, Heaviest)).horizontalAdvance(value) + 4;
    const double a = text(kSide + amountWidth + 8, _y, kInner - amountWidth - 8, label, labelSize,
                          strong ? Heaviest : Bold, Qt::AlignRight | Qt::AlignAbsolute);
    const double b = text(kSide, _y, amountWidth, value, amountSize, strong ? Heaviest : Heavier,
                          Qt::AlignLeft | Qt::AlignAbsolute, Qt::LeftToRight);
    _y += std::max(a, b) + 2;
}

void ReceiptPainter::itemRow(const InvoicePrintLine& line) {
    _y += 4;
    _y += text(kSide, _y, kInner, line.name, 17, Bold, Qt::AlignRight | Qt::AlignAbsolute,
               Qt::RightToLeft, kNameLines);
    const QString unit =
        line.unitName.trimmed().isEmpty() ? shared_text::kUnitWord : line.unitName.trimmed();
    double right = kSide + kInner;
    double height = 0;
    // Each call moves right by one column to the left, so the calls below must keep the order of
    // the headings in body(). The tallest cell sets the row height.
    const auto cell = [&](int parts, const QString& value, int size, Qt::Alignment align,
                          Qt::LayoutDirection direction) {
        const double w = columnWidth(parts);
        right -= w;
        height = std::max(height, text(right, _y, w, value, size, Normal, align, direction));
    };
    cell(5, unit, 14, Qt::AlignRight | Qt::AlignAbsolute, Qt::RightToLeft);
    // Quantities go through the same number format as prices.
    cell(2, sales::money(line.quantity), 17, Qt::AlignHCenter, Qt::LeftToRight);
    cell(2, sales::money(line.price), 17, Qt::AlignHCenter, Qt::LeftToRight);
    cell(2, sales::money(line.total), 17, Qt::AlignLeft | Qt::AlignAbsolute, Qt::LeftToRight);
    _y += height + 4;
    // Only the painting is conditional; the 0.8 is added to the cursor in both passes.
    if (_p)
        _p->fillRect(QRectF(kSide, _y, kInner, 0.8), QColor(0xBD, 0xBD, 0xBD));
    _y += 0.8;
}

double ReceiptPainter::body() {
    namespace t = receipt_text;
    header();
    _y += text(kSide, _y, kInner, t::kSlogan, 14, Bold, Qt::AlignHCenter);
    rule();
    // A purchase has one title whatever its tax; a sale takes the tax title once the tax is above
    // kPrintThreshold.
    const QString title = !_s.isSales                ? ui_text::kMatchPurchaseInvoice
                          : _s.tax > kPrintThreshold ? t::kTitleTaxSale
                                                     : ui_text::kMatchSalesInvoice;
    _y += text(kSide, _y, kInner, title, 23, Heaviest, Qt::AlignHCenter) + kGap;
    info(t::kInvoiceNumber, _s.invoiceNumber);
    info(t::kDateTime, _s.dateText);
    info(_s.isSales ? t::kCustomer : t::kSupplier, _s.partyName);
    if (_s.isSales && !_s.phone.trimmed().isEmpty())
        info(t::kPhone, _s.phone);
    info(t::kPaymentMethod, paymentMethodText(_s));
    rule();

    double right = kSide + kInner;
    double height = 0;
    // The numbers are column parts and have to match those used in itemRow, or headings and cells
    // drift apart.
    const QList<std::pair<int, QString>> heads = {{5, shared_text::kItem},
                                                  {2, shared_text::kQuantity},
                                                  {2, shared_text::kPrice},
                                                  {2, shared_text::kTotal}};
    for (int i = 0; i < heads.size(); ++i) {
        const double w = columnWidth(heads[i].first);
        right -= w;
        const Qt::Alignment align = i == 0   ? Qt::AlignRight | Qt::AlignAbsolute
                                    : i == 3 ? Qt::AlignLeft | Qt::AlignAbsolute
                                             : Qt::AlignHCenter;
        height = std::max(height, text(right, _y, w, heads[i].second, 17, Heaviest, align));
    }
    _y += height;
    for (const InvoicePrintLine& line : _s.lines)
        itemRow(line);

    rule();
    moneyRow(t::kSubtotal, _s.subtotal);
    // Discount is left out when it does not exceed the threshold, whereas subtotal, tax and net
    // are printed even at zero.
    if (_s.discount > kPrintThreshold)
        moneyRow(ui_text::kSumDiscount, _s.discount);
    moneyRow(ui_text::kSumTax, _s.tax);
    moneyRow(t::kNet, _s.total, true);

    rule();
    _y += text(kSide, _y, kInner, ui_text::kShowDetails, 19, Heaviest, Qt::AlignHCenter);
    // Also decides on the bank account and transfer reference below, which are not shown for an
    // invoice without a bank payment.
    const bool bank = _s.paidBank > kPrintThreshold;
    if (_s.paidCash > kPrintThreshold)
        moneyRow(t::kPaidCash, _s.paidCash);
    if (bank)
        moneyRow(t::kPaidBank, _s.paidBank);
    // Summed here and not read from the snapshot: 30 in cash and 20 by bank print as 50.
    moneyRow(t::kPaidTotal, _s.paidCash + _s.paidBank, true);
    if (_s.remaining > kPrintThreshold)
        moneyRow(t::kRemaining, _s.remaining);
    if (_s.isSales && _s.change > kPrintThreshold)
        moneyRow(t::kChange, _s.change);
    if (bank && !_s.bankAccountName.trimmed().isEmpty())
        info(t::kBankAccount, _s.bankAccountName);
    if (bank && !_s.transferReference.trimmed().isEmpty())
        info(t::kTransferReference, _s.transferReference);
    if (!_s.notes.trimmed().isEmpty()) {
        rule();
        _y += text(kSide, _y, kInner, t::kNotes, 17, Heaviest, Qt::AlignRight | Qt::AlignAbsolute);
        _y += text(kSide, _y, kInner, _s.notes.trimmed(), 17, Normal,
                   Qt::AlignRight | Qt::AlignAbsolute);
    }
    return _y;
}

double ReceiptPainter::footer(double top) {
    namespace t = receipt_text;
    // The height returned does not depend on top, so the value measured from 0 holds for the final
    // position.
    _y = top;
    rule();
    if (_s.isSales) {
        _y += text(kSide, _y, kInner, t::kSalesThanks, 18, Heaviest, Qt::AlignHCenter);
        _y += text(kSide, _y, kInner, t::kSalesWishes, 14, Normal, Qt::AlignHCenter);
    } else {
        const QString own = _s.pharmacyName.trimmed();
        _y += text(kSide, _y, kInner,
                   own.isEmpty() ? t::kPurchaseFooter : t::kPurchaseFooterOwn.arg(own), 18,
                   Heaviest, Qt::AlignHCenter);
    }
    return _y - top;
}

}  // namespace

RenderedReceipt renderReceipt(const InvoicePrintSnapshot& snapshot, const QString& logoPath) {
    // A path that cannot be read gives a null image, and header() draws an icon instead.
    const QImage logo(logoPath);
    ReceiptPainter measure(snapshot, nullptr, nullptr, logo);
    const double bodyEnd = measure.body();
    const double footerHeight = measure.footer(0);
    RenderedReceipt out;
    // A body ending at 500.3 with a footer of 60.2 and an edge of 18 needs 578.5, so the height
    // becomes 579 unless the minimum is larger.
    out.height = std::max(receiptMinimumHeight(snapshot),
                          static_cast<int>(std::ceil(bodyEnd + footerHeight + kEdge)));
    out.image = QImage(static_cast<int>(kReceiptWidth * kPixelRatio),
                       static_cast<int>(std::ceil(out.height * kPixelRatio)), QImage::Format_RGB32);
    // Set before the painter opens, so that both passes work in logical units while the image
    // holds kPixelRatio times as many pixels each way.
    out.image.setDevicePixelRatio(kPixelRatio);
    out.image.fill(Qt::white);
    QPainter painter(&out.image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.setLayoutDirection(Qt::RightToLeft);
    // A new object, so the cursor starts at the top again. Only this pass gets the list, or each
    // text would be recorded twice.
    ReceiptPainter paint(snapshot, &painter, &out.texts, logo);
    paint.body();
    // In the example above the footer starts at 500.8, right under the body; with a minimum height
    // of 700 it would start at 621.8 and leave a gap of 121.5.
    paint.footer(out.height - kEdge - footerHeight);
    return out;
}

QByteArray receiptPdf(const RenderedReceipt& receipt) {
    // The PDF picture needs three bytes per pixel in the order red, green, blue; RGB32 has four.
    const QImage rgb = receipt.image.convertToFormat(QImage::Format_RGB888);
    RgbPicture picture;
    picture.width = rgb.width();
    picture.height = rgb.height();
    picture.pixels.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
    // Copied row by row because QImage pads its rows to a multiple of 4 bytes: 5 pixels are 15
    // bytes in a row of 16, and singlePicturePdf refuses extra bytes.
    for (int y = 0; y < rgb.height(); ++y)
        picture.pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)),
                              qsizetype(rgb.width()) * 3);
    // The last frame is in logical units, not pixels, because the text boxes were recorded in
    // them.
    return singlePicturePdf(picture, kPageWidthPoints, pageHeightPoints(receipt.height),
                            kReceiptWidth, receipt.height, receipt.texts);
}

}  // namespace wexa::receipt
