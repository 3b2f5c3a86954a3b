// The read stage of the Excel item import (workbook bytes to rows of cells)
// on a 50k-row catalogue written by libxlsxwriter, beside openpyxl in
// read-only mode on the same file in the same run. Also times the sheet part
// alone through pugixml and through libexpat, the two XML parsers that were
// candidates for the reader.
#include "catalogue/xlsx_reader.h"
#include "catalogue_workbook.h"
#include "support/freed_memory.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <expat.h>
#include <sys/resource.h>
#include <zip.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

QByteArray loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray("?");
}

double medianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::string sheetPart(const QByteArray& bytes) {
    zip_error_t error;
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), bytes.size(), 0, &error);
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_file_t* file = zip_fopen(zip, "xl/worksheets/sheet1.xml", 0);
    std::string data;
    char chunk[65536];
    zip_int64_t count = 0;
    while ((count = zip_fread(file, chunk, sizeof chunk)) > 0) {
        data.append(chunk, static_cast<size_t>(count));
    }
    zip_fclose(file);
    zip_discard(zip);
    return data;
}

// The sheet through libexpat: the cell values collected as the reader would.
struct ExpatCells {
    std::vector<std::string> values;
    std::string text;
    bool inValue = false;
};

size_t expatSheet(const std::string& xml) {
    ExpatCells cells;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &cells);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char**) {
            auto* c = static_cast<ExpatCells*>(data);
            c->inValue = std::strcmp(name, "v") == 0 || std::strcmp(name, "t") == 0;
            c->text.clear();
        },
        [](void* data, const XML_Char* name) {
            auto* c = static_cast<ExpatCells*>(data);
            if (c->inValue && (std::strcmp(name, "v") == 0 || std::strcmp(name, "t") == 0)) {
                c->values.push_back(c->text);
            }
            c->inValue = false;
        });
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
        auto* c = static_cast<ExpatCells*>(data);
        if (c->inValue) {
            c->text.append(text, static_cast<size_t>(length));
        }
    });
    XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), 1);
    XML_ParserFree(parser);
    return cells.values.size();
}

size_t pugixmlSheet(std::string xml) {
    pugi::xml_document document;
    document.load_buffer_inplace(xml.data(), xml.size(), pugi::parse_default);
    size_t count = 0;
    for (pugi::xml_node row : document.child("worksheet").child("sheetData").children("row")) {
        for (pugi::xml_node cell : row.children("c")) {
            count += cell.child("v") ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    // The allocator set up as the composed application sets it up: freed
    // memory up to a read's worth stays for the next read.
    wexa::boundAllocatorArenas();
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // A second argument keeps the generated catalogue at that path.
    const QString path =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.filePath("catalogue.xlsx");
    wexa::bench::writeCatalogue(path);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    const std::string sheet = sheetPart(bytes);
    std::printf("catalogue: %d rows, %.2f MB file, sheet part %.1f MB\n",
                wexa::bench::kCatalogueRows, static_cast<double>(bytes.size()) / 1e6,
                static_cast<double>(sheet.size()) / 1e6);

    const long rssBefore = peakRssKb();
    size_t cells = 0;
    const wexa::XlsxWorkbook first = wexa::readXlsx(bytes);
    for (const wexa::XlsxRow& row : first.sheets[0].rows) {
        cells += row.cells.size();
    }
    const long rssAfter = peakRssKb();

    const int runs = argc > 1 ? std::atoi(argv[1]) : 9;
    std::printf("load average at the start: %s\n", loadAverage().constData());
    // The two sides take turns, so a change of the machine's load falls on both:
    // a third of the reader's runs, then one run of openpyxl, three times.
    std::vector<double> readerTimes;
    std::vector<double> anchorTimes;
    QList<QByteArray> anchor;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < std::max(1, runs / 3); ++i) {
            QElapsedTimer timer;
            timer.start();
            wexa::readXlsx(bytes);
            readerTimes.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
        QProcess python;
        python.start("/usr/bin/python3",
                     {QStringLiteral(WEXA_BENCH_DIR "/openpyxl_read.py"), path, "1"});
        python.waitForFinished(-1);
        anchor = python.readAllStandardOutput().trimmed().split(' ');
        anchorTimes.push_back(anchor.value(0).toDouble() * 1000.0);
    }
    const double reader = median(readerTimes);
    const double openpyxl = median(anchorTimes);
    std::printf("load average at the end: %s\n", loadAverage().constData());
    const double pugi = medianMs(runs, [&] { pugixmlSheet(sheet); });
    const double expat = medianMs(runs, [&] { expatSheet(sheet); });

    std::printf("cells read: reader %zu, openpyxl %s\n", cells, anchor.value(1).constData());
    std::printf("%-40s %10.1f ms\n", "openpyxl read-only (anchor)", openpyxl);
    std::printf("%-40s %10.1f ms  %5.1fx faster\n", "readXlsx (whole read stage)", reader,
                openpyxl / reader);
    std::printf("%-40s %10.1f ms\n", "sheet part through pugixml", pugi);
    std::printf("%-40s %10.1f ms\n", "sheet part through libexpat", expat);
    std::printf("peak RSS: %ld KB before the first read, %ld KB after (+%ld KB)\n", rssBefore,
                rssAfter, rssAfter - rssBefore);
    return 0;
}
