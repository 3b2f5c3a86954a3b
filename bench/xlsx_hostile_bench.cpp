// The workbook reader on hostile workbooks beside sound ones of about the same
// size: each workbook is read in a child process of its own, so the peak
// memory it reports is that read's alone (the workbook's bytes included). Written by a small
// generator here, since no spreadsheet program writes such files on purpose.
//
//   xlsx_hostile_bench [DIR]      writes the workbooks (into DIR, kept, when
//                                 given), reads each, prints a table
//   xlsx_hostile_bench FILE MODE  reads one (MODE: whole, or import for the
//                                 import's three columns) and prints
//                                 "milliseconds peak-KB outcome"
#include "catalogue/test_workbooks.h"
#include "catalogue/xlsx_reader.h"
#include "support/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

namespace {

QByteArray workbookOf(const std::string& sheet, const std::string& sharedStrings = {},
                      qint64 declaredSheetSize = -1) {
    const std::string ns = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    wexa::test::ZipWriter zip;
    zip.add("_rels/.rels", "<Relationships><Relationship Id=\"r\" Type=\"" + ns +
                               "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>")
        .add("xl/workbook.xml", "<workbook xmlns:r=\"" + ns +
                                    "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"s\"/>"
                                    "</sheets></workbook>")
        .add("xl/_rels/workbook.xml.rels",
             "<Relationships><Relationship Id=\"s\" Type=\"" + ns +
                 "/worksheet\" Target=\"sheet.xml\"/>" +
                 (sharedStrings.empty() ? std::string()
                                        : "<Relationship Id=\"t\" Type=\"" + ns +
                                              "/sharedStrings\" Target=\"strings.xml\"/>") +
                 "</Relationships>")
        .add("xl/sheet.xml", sheet,
             declaredSheetSize >= 0 ? std::optional<quint64>(declaredSheetSize) : std::nullopt);
    if (!sharedStrings.empty()) {
        zip.add("xl/strings.xml", sharedStrings);
    }
    return zip.bytes();
}

const std::string kHead = "<worksheet><sheetData>";
const std::string kTail = "</sheetData></worksheet>";

// A header row the import recognises, so its column choice applies.
std::string headerRow() {
    return "<row r=\"1\"><c t=\"inlineStr\"><is><t>name</t></is></c><c t=\"inlineStr\"><is>"
           "<t>barcode</t></is></c><c t=\"inlineStr\"><is><t>quantity</t></is></c></row>";
}

std::string randomWord(QRandomGenerator& random, int length) {
    std::string word;
    for (int i = 0; i < length; ++i) {
        word += static_cast<char>('a' + random.bounded(26));
    }
    return word;
}

// A catalogue as producers write it: a name, a barcode, a quantity, a price
// and a note per row, about `bytes` of sheet XML.
std::string soundRows(QRandomGenerator& random, qint64 bytes) {
    std::string rows = headerRow();
    for (int r = 2; static_cast<qint64>(rows.size()) < bytes; ++r) {
        const std::string n = std::to_string(r);
        rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t>" +
                randomWord(random, 18) + "</t></is></c><c r=\"B" + n + "\"><v>" +
                std::to_string(6220000000000LL + random.bounded(1000000)) + "</v></c><c r=\"C" + n +
                "\"><v>" + std::to_string(random.bounded(100)) + "</v></c><c r=\"D" + n + "\"><v>" +
                std::to_string(random.bounded(10000) / 100.0) + "</v></c><c r=\"E" + n +
                "\" t=\"inlineStr\"><is><t>" + randomWord(random, 30) + "</t></is></c></row>";
    }
    return rows;
}

// Cells of `cellText` bytes of text, `perRow` to a row, about `bytes` in all.
std::string textRows(QRandomGenerator& random, qint64 bytes, int perRow, int cellText,
                     bool closeLast) {
    std::string rows;
    int column = 0;
    rows += "<row>";
    while (static_cast<qint64>(rows.size()) < bytes) {
        if (column == perRow) {
            rows += "</row><row>";
            column = 0;
        }
        rows += "<c t=\"inlineStr\"><is><t>" + randomWord(random, cellText) + "</t></is></c>";
        ++column;
    }
    return closeLast ? rows + "</row>" : rows;
}

struct Book {
    const char* name;
    QByteArray bytes;
    const char* mode;
    qint64 xmlBytes;
};

std::vector<Book> writeBooks() {
    QRandomGenerator random(29);
    std::vector<Book> books;
    constexpr qint64 mb = 1024 * 1024;
    const auto add = [&](const char* name, const std::string& sheet, const char* mode,
                         const std::string& strings = {}, qint64 declared = -1) {
        books.push_back({name, workbookOf(sheet, strings, declared), mode,
                         static_cast<qint64>(sheet.size() + strings.size())});
    };
    // One long row against the same text in rows of about 1 MB.
    add("32 MB of text in 1 MB rows (sound)",
        kHead + textRows(random, 32 * mb, 512, 2000, true) + kTail, "whole");
    add("32 MB of text in one row", kHead + textRows(random, 32 * mb, 16000, 2000, true) + kTail,
        "whole");
    add("32 MB row that never closes", kHead + textRows(random, 32 * mb, 16000, 2000, false),
        "whole");
    // Sound catalogues for the sizes below.
    add("catalogue, 24 MB of XML (sound)", kHead + soundRows(random, 24 * mb) + kTail, "import");
    add("catalogue, 120 MB of XML (sound)", kHead + soundRows(random, 120 * mb) + kTail, "import");
    // Every row as wide as a sheet goes, one digit per cell, within every cap.
    {
        std::string rows = headerRow();
        for (int r = 2; rows.size() < static_cast<std::size_t>(200 * mb); ++r) {
            rows += "<row>";
            for (int c = 0; c < 16384; ++c) {
                rows += "<c><v>" + std::to_string(random.bounded(10)) + "</v></c>";
            }
            rows += "</row>";
        }
        const std::string sheet = kHead + rows + kTail;
        add("wide rows, 200 MB of one-digit cells (import)", sheet, "import");
        add("wide rows, 200 MB of one-digit cells (whole)", sheet, "whole");
    }
    // A part that inflates far past the size its entry declares.
    add("120 MB sheet declared as 1 MB", kHead + soundRows(random, 120 * mb) + kTail, "import", {},
        mb);
    // A million shared strings and more.
    {
        std::string strings = "<sst>";
        while (strings.size() < static_cast<std::size_t>(180 * mb)) {
            strings += "<si><t>" + randomWord(random, 8) + std::string(40, 'a') + "</t></si>";
        }
        strings += "</sst>";
        add("180 MB of shared strings", kHead + headerRow() + kTail, "import", strings);
    }
    return books;
}

int readOne(const QString& path, const QString& mode) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return 2;
    }
    const QByteArray bytes = file.readAll();
    QElapsedTimer timer;
    timer.start();
    std::string outcome;
    try {
        wexa::XlsxColumnChoice choice;
        if (mode == QLatin1String("import")) {
            choice.wholeRows = 1;
            choice.choose = [](const wexa::XlsxSheet&) { return std::vector<int>{0, 1, 2}; };
        }
        const wexa::XlsxWorkbook book = wexa::readXlsx(bytes, choice);
        std::size_t cells = 0;
        for (const wexa::XlsxSheet& sheet : book.sheets) {
            for (const wexa::XlsxRow& row : sheet.rows) {
                cells += row.cells.size();
            }
        }
        outcome = "read " + std::to_string(cells) + " cells";
    } catch (const wexa::UserError& error) {
        outcome = "refused: " + error.message().toStdString();
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    // The high-water mark of this process's own memory: unlike getrusage's
    // maximum, it starts afresh at exec and does not carry the parent's size.
    long peakKb = 0;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:")) {
                peakKb = line.mid(6).trimmed().split(' ').value(0).toLong();
            }
        }
    }
    std::printf("%.1f %ld %s\n", ms, peakKb, outcome.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 3) {
        return readOne(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    }
    QTemporaryDir temporary;
    const QDir dir(argc == 2 ? QString::fromLocal8Bit(argv[1]) : temporary.path());
    std::vector<Book> books = writeBooks();
    std::printf("%-48s %9s %9s %10s %10s  %s\n", "workbook", "file MB", "XML MB", "ms", "peak MB",
                "outcome");
    for (std::size_t i = 0; i < books.size(); ++i) {
        const QString path = dir.filePath(QString::number(i) + ".xlsx");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(books[i].bytes);
        file.close();
        const double fileMb = static_cast<double>(books[i].bytes.size()) / (1024.0 * 1024.0);
        books[i].bytes.clear();
        books[i].bytes.squeeze();
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {path, books[i].mode});
        child.waitForFinished(-1);
        const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
        std::printf("%-48s %9.1f %9.1f %10s %10.1f  %s\n", books[i].name, fileMb,
                    static_cast<double>(books[i].xmlBytes) / (1024.0 * 1024.0),
                    fields.value(0).constData(), fields.value(1).toDouble() / 1024.0,
                    fields.mid(2).join(' ').constData());
        std::fflush(stdout);
    }
    return 0;
}
