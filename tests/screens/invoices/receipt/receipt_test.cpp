/*
 * Checks the printed receipt from the snapshot of an invoice to the job handed to a printer.
 * Snapshots are built in memory, mostly by sale(), and a test then changes the few fields it is
 * about. They go through the height estimate, the payment wording, the job name, the drawing of
 * texts and picture, and the PDF writer. The drawn texts are compared as a list of runs, while the
 * PDF is read back both by zlib and by the poppler tools, where these are installed. The last test
 * replaces the printer with a port that records its jobs.
 */
#include "screens/invoices/receipt/receipt_print_port.h"
#include "screens/invoices/receipt/receipt_texts.h"
#include "support/errors.h"
#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <zlib.h>

namespace wexa::receipt {
namespace {

namespace t = receipt_text;

// A sale paid wholly in cash. Each line is 2 at 12.5, which is 25, so three lines come to 75 and
// sixty to 1500. Tax, discount, change and the bank payment keep their defaults until a test sets
// them.
InvoicePrintSnapshot sale(int lines) {
    InvoicePrintSnapshot s;
    s.invoiceNumber = QStringLiteral("1042");
    s.dateText = QStringLiteral("2026-03-09");
    s.partyName = QStringLiteral("سارة Ahmed");
    for (int i = 0; i < lines; ++i)
        s.lines << printLine(QStringLiteral("Panadol Extra %1 قرص").arg(i + 1),
                             QStringLiteral("علبة"), 2, 12.5);
    s.subtotal = 25.0 * lines;
    s.total = s.subtotal;
    s.paidCash = s.total;
    return s;
}

TEST(ReceiptHeight, FollowsLinesAndExtrasWithTheMinimumButNoCeiling) {
    struct Case {
        const char* name;
        int lines;
        QString notes;
        double bank;
        double change;
        bool isSales;
        int height;
    };
    // The heights follow 820 plus 82 a line: 3 lines give 820 + 246 = 1066 and 54 give 820 + 4428
    // = 5248. One line would give 902 and is lifted to 980. Notes add 90, a bank payment 70 and
    // change 45, so 1066 becomes 1156, 1136 or 1111.
    const Case cases[] = {
        {"one line is lifted to the minimum", 1, {}, 0, 0, true, 980},
        {"two lines", 2, {}, 0, 0, true, 984},
        {"three lines", 3, {}, 0, 0, true, 1066},
        {"blank notes add nothing", 3, QStringLiteral("   "), 0, 0, true, 1066},
        {"notes", 3, QStringLiteral("x"), 0, 0, true, 1156},
        {"a bank payment of 0.001 adds nothing", 3, {}, 0.001, 0, true, 1066},
        {"a bank payment", 3, {}, 5, 0, true, 1136},
        {"change on a sale", 3, {}, 0, 1, true, 1111},
        {"a purchase has no change", 3, {}, 0, 1, false, 1066},
        {"54 lines are not cut at 5200", 54, {}, 0, 0, true, 5248},
        {"60 lines", 60, {}, 0, 0, true, 5740},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InvoicePrintSnapshot s = sale(c.lines);
        s.notes = c.notes;
        s.paidBank = c.bank;
        s.change = c.change;
        s.isSales = c.isSales;
        EXPECT_EQ(receiptMinimumHeight(s), c.height);
    }
    // The canvas is 864 pixels wide at 1.5 pixels a unit, so 576 units share 226.77 points of
    // paper. One unit is then about 0.3937 points, and 1066 units make 419.685.
    EXPECT_NEAR(pageHeightPoints(1066), 419.685, 0.0005);
}

TEST(ReceiptPaymentMethod, NamesEveryMixtureInTheOrderTested) {
    struct Case {
        double remaining, cash, bank;
        QString text;
    };
    // The remaining amount is looked at first: 10 open with nothing paid is on account, and any
    // real payment beside it makes it partial. Only with nothing open do cash and bank decide. An
    // amount of 0.001 counts as zero in either column, so 5 in cash with 0.001 by bank is plain
    // cash.
    const Case cases[] = {
        {10, 0, 0, t::kOnAccount},
        {10, 5, 0, t::kPartialOnAccount},
        {10, 0, 0.5, t::kPartialOnAccount},
        {0, 5, 5, t::kMixed},
        {0, 5, 0.001, shared_text::kCashMethod},
        {0.001, 0, 5, t::kBank},
        {0, 0, 0, t::kUnspecified},
    };
    for (const Case& c : cases) {
        InvoicePrintSnapshot s;
        s.remaining = c.remaining;
        s.paidCash = c.cash;
        s.paidBank = c.bank;
        EXPECT_EQ(paymentMethodText(s), c.text) << c.remaining << ' ' << c.cash << ' ' << c.bank;
    }
}

TEST(ReceiptSnapshot, CopyWithReplacesOnlyNumberAndDateAndNamesTheJob) {
    // The copy must leave its source alone, which the check for 1042 below shows.
    const InvoicePrintSnapshot s = sale(2);
    const InvoicePrintSnapshot copy =
        s.copyWith(QStringLiteral("2026-03-10"), QStringLiteral("77"));
    EXPECT_EQ(copy.invoiceNumber, "77");
    EXPECT_EQ(copy.dateText, "2026-03-10");
    EXPECT_EQ(copy.partyName, s.partyName);
    EXPECT_EQ(copy.lines.size(), 2);
    EXPECT_EQ(s.invoiceNumber, "1042");
    EXPECT_EQ(printJobName(copy), "Dr_Ostrel_Pharm_Sales_Invoice_77.pdf");
    // Only the sale flag differs here, so the word in the middle of the job name depends on
    // nothing else.
    InvoicePrintSnapshot purchase = copy;
    purchase.isSales = false;
    EXPECT_EQ(printJobName(purchase), "Dr_Ostrel_Pharm_Purchase_Invoice_77.pdf");
}

// The text of each run, in the order of the receipt's list. QStringList::contains compares whole
// strings, so the tests using this must give the full text of a run, not a part of it.
QStringList textsOf(const RenderedReceipt& r) {
    QStringList out;
    for (const TextRun& run : r.texts)
        out << run.text;
    return out;
}

TEST(ReceiptLayout, PrintsOnlyTheLinesItsAmountsCallFor) {
    // The fields sit at the edge of being printed: the party is empty, the phone is only spaces
    // and the bank payment is 0.001. The bank's name and reference are filled in, so their absence
    // must follow from the amount.
    InvoicePrintSnapshot s = sale(1);
    s.partyName.clear();
    s.phone = QStringLiteral("  ");
    s.change = 3;
    s.paidBank = 0.001;
    s.bankAccountName = QStringLiteral("Bank A");
    s.transferReference = QStringLiteral("REF-1");
    const QStringList texts = textsOf(renderReceipt(s));
    // Tax has its line even at zero, shown as 0.00, while a zero discount has none.
    EXPECT_TRUE(texts.contains(ui_text::kSumTax));
    EXPECT_TRUE(texts.contains(QStringLiteral("0.00")));
    EXPECT_FALSE(texts.contains(ui_text::kSumDiscount));
    EXPECT_TRUE(texts.contains(t::kEmptyValue)) << "an empty party prints a dash";
    EXPECT_FALSE(texts.contains(t::kPhone + t::kLabelColon));
    EXPECT_FALSE(texts.contains(t::kPaidBank));
    EXPECT_FALSE(texts.contains(QStringLiteral("REF-1")));
    EXPECT_TRUE(texts.contains(t::kChange));
    EXPECT_TRUE(texts.contains(t::kSalesThanks));
    EXPECT_TRUE(texts.contains(ui_text::kMatchSalesInvoice));

    // Change stays at 3 and the phone now has a number, so what leaves them out on a purchase is
    // the kind of document, not an empty field.
    s.isSales = false;
    s.phone = QStringLiteral("0791");
    s.tax = 4;
    s.discount = 2;
    const QStringList purchase = textsOf(renderReceipt(s));
    EXPECT_TRUE(purchase.contains(ui_text::kMatchPurchaseInvoice));
    EXPECT_TRUE(purchase.contains(ui_text::kSumDiscount));
    EXPECT_FALSE(purchase.contains(t::kChange));
    EXPECT_FALSE(purchase.contains(QStringLiteral("0791")));
    EXPECT_FALSE(purchase.contains(t::kSalesThanks));
    EXPECT_TRUE(purchase.contains(t::kPurchaseFooter));
}

// Every pharmacy prints its own name: the one the installation is bound to,
// and the fixed name only when the binding gives none.
TEST(ReceiptLayout, CarriesThePharmacysOwnNameOrTheFixedOne) {
    // The copy fixes the number at 7, which the job names below end with.
    InvoicePrintSnapshot s = sale(1).copyWith(QStringLiteral("2026-03-10"), QStringLiteral("7"));
    s.pharmacyName = QStringLiteral("صيدلية النور / فرع 2");
    QStringList texts = textsOf(renderReceipt(s));
    EXPECT_TRUE(texts.contains(QStringLiteral("صيدلية النور / فرع 2")));
    EXPECT_FALSE(texts.contains(t::kPharmacyName));
    EXPECT_FALSE(texts.contains(t::kLatinName));
    EXPECT_FALSE(texts.contains(t::kLatinBranch));
    // The name becomes part of a file name, so the space, slash and space between its words turn
    // into a single underscore.
    EXPECT_EQ(printJobName(s), "صيدلية_النور_فرع_2_Sales_Invoice_7.pdf");
    s.isSales = false;
    texts = textsOf(renderReceipt(s));
    // The purchase footer has two forms: one with the pharmacy's name put in, and a fixed one that
    // must not appear beside it.
    EXPECT_TRUE(texts.contains(t::kPurchaseFooterOwn.arg("صيدلية النور / فرع 2")));
    EXPECT_FALSE(texts.contains(t::kPurchaseFooter));

    // A name of spaces counts as no name, and the fixed name, its Latin line and the fixed footer
    // all come back together.
    s.pharmacyName = QStringLiteral("  ");
    texts = textsOf(renderReceipt(s));
    EXPECT_TRUE(texts.contains(t::kPharmacyName));
    EXPECT_TRUE(texts.contains(t::kLatinName));
    EXPECT_TRUE(texts.contains(t::kPurchaseFooter));
    EXPECT_EQ(printJobName(s), "Dr_Ostrel_Pharm_Purchase_Invoice_7.pdf");
}

TEST(ReceiptLayout, SixtyLinesKeepTotalsAndFooterInsideTheCanvas) {
    const RenderedReceipt r = renderReceipt(sale(60));
    // 5740 is the estimate for sixty lines. The drawn height may be larger, so it is a lower bound
    // here, and the checks below use the height actually drawn.
    ASSERT_GE(r.height, 5740);
    EXPECT_EQ(r.image.width(), 864);
    // The picture holds 1.5 pixels for each unit of height, while the boxes of the runs are
    // measured in units.
    EXPECT_EQ(r.image.height(), qRound(r.height * 1.5));
    double lastBottom = 0;
    for (const TextRun& run : r.texts) {
        EXPECT_LE(run.box.bottom(), r.height) << run.text.toStdString();
        lastBottom = std::max(lastBottom, run.box.bottom());
    }
    const QStringList texts = textsOf(r);
    EXPECT_TRUE(texts.contains(QStringLiteral("Panadol Extra 60 قرص")));
    EXPECT_TRUE(texts.contains(QStringLiteral("1500.00")));
    EXPECT_TRUE(texts.contains(t::kSalesWishes));
    // The lowest run must end within 60 units of the edge. Together with the check in the loop
    // this finds both a footer pushed off the paper and one left floating above empty space.
    EXPECT_GT(lastBottom, r.height - 60) << "the footer stands at the bottom";
}

// A name takes at most three lines, the third elided, so any cart prints on
// a bounded length of paper in bounded memory and time.
TEST(ReceiptLayout, LongNamesAreElidedAfterThreeLinesWhateverTheCart) {
    InvoicePrintSnapshot s = sale(200);
    // Two names of 10000 characters that wrap differently: one can break at its spaces, the other
    // is a single word with nowhere to break. They alternate, 100 lines each.
    const QString words = QStringLiteral("شراب للأطفال ").repeated(800).left(10000);
    const QString oneWord = QString(10000, QChar(u'ب'));
    for (int i = 0; i < s.lines.size(); ++i)
        s.lines[i].name = i % 2 == 0 ? words : oneWord;
    const RenderedReceipt plain = renderReceipt(sale(200));
    const RenderedReceipt r = renderReceipt(s);
    // The height of one more line of a name: 17 * 1.22 = 20.74 units. Two extra lines on each of
    // 200 items allow 8296 units over the plain receipt, and the 1 added below leaves room for
    // rounding.
    const double lineStep = 17 * 1.22;
    EXPECT_LE(r.height, plain.height + 200 * 2 * lineStep + 1);
    // Each wrapped line is a run of its own, so an item may add two runs at most.
    EXPECT_LE(r.texts.size(), plain.texts.size() + 200 * 2);
    int elided = 0;
    for (const TextRun& run : r.texts) {
        EXPECT_LT(run.text.size(), 400) << "a run of a name is one line";
        // The font's ellipsis, or three full stops where it has none.
        if (run.text.endsWith(QChar(0x2026)) || run.text.endsWith(QStringLiteral("...")))
            ++elided;
    }
    // One elided run for each item: a name that was cut without a mark, or marked on more than one
    // line, changes this count.
    EXPECT_EQ(elided, 200);
    EXPECT_TRUE(textsOf(r).contains(t::kSalesWishes));
    EXPECT_FALSE(receiptPdf(r).isEmpty());
}

// Dark pixels inside the logo's square at the top of the receipt.
int darkPixelsNearLogo(const QImage& image) {
    // Rows are counted in pixels, not in receipt units: 20 to 169 is roughly 13 to 113 units down.
    // A gray level below 100 of 255 counts as dark, which leaves out the pale edges of smoothed
    // shapes.
    int dark = 0;
    for (int y = 20; y < 170; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                ++dark;
    return dark;
}

// The second receipt is given a path where no picture exists. The height must stay the same, so a
// missing logo moves nothing below it, and the pictures must differ, so the icon did take the
// logo's place.
TEST(ReceiptLayout, AMissingLogoGivesWayToTheIcon) {
    const RenderedReceipt withLogo = renderReceipt(sale(1));
    const RenderedReceipt without = renderReceipt(sale(1), QStringLiteral("/nonexistent/logo.png"));
    EXPECT_EQ(without.height, withLogo.height);
    EXPECT_NE(withLogo.image, without.image);
    EXPECT_GT(darkPixelsNearLogo(without.image), 0) << "the icon is drawn in black";
}

// Runs a command line tool and returns what it printed. A tool that does not start, takes over 30
// seconds or exits with an error is recorded as a failure, but the test goes on with whatever
// output there is.
QString run(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The image stream of our own writer, inflated.
QByteArray inflatedImage(const QByteArray& pdf) {
    const qsizetype dict = pdf.indexOf("/Subtype /Image");
    // The search starts at the image's own dictionary, so streams before it are passed over. The 7
    // skips the word "stream" and its line break.
    const qsizetype start = pdf.indexOf("stream\n", dict) + 7;
    const qsizetype end = pdf.indexOf("\nendstream", start);
    const QByteArray packed = pdf.mid(start, end - start);
    // Room for 5000 rows of 864 pixels at three bytes each. The three-line receipt needs 1066 *
    // 1.5 = 1599 rows, about 4.1 million bytes of the 12.96 million here.
    QByteArray out(864 * 5000 * 3, Qt::Uninitialized);
    // zlib reads this as the room available and writes back the number of bytes it produced, which
    // the resize below relies on. A picture too large for the room gives an error code instead of
    // Z_OK.
    uLongf size = static_cast<uLongf>(out.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                         reinterpret_cast<const Bytef*>(packed.constData()),
                         static_cast<uLong>(packed.size())),
              Z_OK);
    out.resize(static_cast<qsizetype>(size));
    return out;
}

TEST(ReceiptPdf, PopplerReadsAnExact80mmPageWithTheReceiptsTexts) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    // Three lines make 75, and a discount of 5 leaves 70. The three amounts differ, so each can be
    // looked for by itself in the text read back.
    InvoicePrintSnapshot s = sale(3);
    s.discount = 5;
    s.total = 70;
    const ReceiptPrintJob job = receiptPrintJob(s);
    ASSERT_EQ(job.pageHeight, pageHeightPoints(1066));
    // 80 mm is 80 / 25.4 * 72 = 226.77 points. The height is given without its last digits and the
    // closing bracket, so it is matched as a prefix.
    EXPECT_TRUE(job.pdf.contains("/MediaBox [0 0 226.7716535433071 419.68503937007"));
    // DCTDecode is the PDF name for JPEG data, which would lose detail of the drawn picture.
    EXPECT_FALSE(job.pdf.contains("DCTDecode"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("receipt.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(job.pdf);

    // Closing writes out what the file still buffers. Without it the tools below could read a PDF
    // that is cut short.
    file.close();

    const QString info = run(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    EXPECT_TRUE(
        info.contains(QRegularExpression(QStringLiteral("Page size:\\s+226.772 x 419.685 pts"))))
        << info.toStdString();

    // The dash sends the text to standard output, where run() collects it.
    const QString text = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    for (const QString& needle :
         {QStringLiteral("1042"), QStringLiteral("75.00"), QStringLiteral("70.00"),
          QStringLiteral("5.00"), t::kNet, t::kSalesThanks, t::kSalesWishes})
        EXPECT_TRUE(text.contains(needle)) << needle.toStdString() << "\n" << text.toStdString();

    // Lossless: the stored picture is the drawn one, byte for byte.
    const QImage drawn = job.image.convertToFormat(QImage::Format_RGB888);
    const QByteArray stored = inflatedImage(job.pdf);
    // Three bytes for each pixel. A row of 864 takes 2592 bytes, a multiple of the four that
    // QImage aligns rows to, so no padding enters the comparison.
    ASSERT_EQ(stored.size(), qsizetype(drawn.width()) * drawn.height() * 3);
    EXPECT_EQ(memcmp(stored.constData(), drawn.constScanLine(0), 864 * 3), 0);

    // The page is also drawn at 100 dots per inch. pdftoppm adds a page number to the name it is
    // given, hence the wildcard in the search for the result.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"), path,
         dir.filePath(QStringLiteral("page"))});
    EXPECT_FALSE(QDir(dir.path()).entryList({QStringLiteral("page*.png")}).isEmpty());
}

TEST(ReceiptPdf, RefusesAPictureWhoseBytesDoNotMatchItsSize) {
    // Two by two pixels at three bytes each need 12 bytes, and only 5 are given.
    RgbPicture picture{2, 2, QByteArray(5, '\0')};
    EXPECT_THROW(singlePicturePdf(picture, 10, 10, 10, 10, {}), ArgumentError);
}

// Stands in for the printer and keeps a copy of each job, so a test can look at it after the
// printing call has returned.
class FakePort : public ReceiptPrintPort {
public:
    void print(const ReceiptPrintJob& job) override { jobs << job; }
    QList<ReceiptPrintJob> jobs;
};

TEST(ReceiptPrinting, HandsThePortTheJobNameAndAPageOfTheReceiptsHeight) {
    FakePort port;
    printInvoiceSnapshot(sale(60).copyWith(QStringLiteral("2026-03-10"), QStringLiteral("9")),
                         port);
    ASSERT_EQ(port.jobs.size(), 1);
    EXPECT_EQ(port.jobs[0].jobName, "Dr_Ostrel_Pharm_Sales_Invoice_9.pdf");
    EXPECT_EQ(port.jobs[0].pageWidth, 226.7716535433071);
    // A lower bound again, since the drawn receipt may be taller than its estimate.
    EXPECT_GE(port.jobs[0].pageHeight, pageHeightPoints(5740));
    EXPECT_TRUE(port.jobs[0].pdf.startsWith("%PDF-1.4"));
}

}  // namespace
}  // namespace wexa::receipt
