/*
 * Builds xlsx packages for tests by two routes. The first lets libxlsxwriter fill a workbook on
 * disk and reads the file back. The second assembles the XML parts by hand, and ZipWriter lays
 * them out as a zip archive in the order they were added. ZipWriter keeps entries as plain data
 * until bytes() is called, so a caller can pass in an entry whose size or checksum disagrees with
 * its data. The sample list draws on both routes and is built afresh at each call, under file
 * names by which tests pick a book.
 */
#include "catalogue/test_workbooks.h"

#include <QFile>
#include <QTemporaryDir>

#include <zlib.h>

#include <stdexcept>

namespace wexa::test {

namespace {

// Writes the low byte first, as zip headers need, whatever the byte order of the host: 0x4b50 goes
// out as 50 4b. Bits above the sixteenth are dropped without notice, so the caller keeps values
// below 65536.
void put16(QByteArray& out, quint32 value) {
    out.append(static_cast<char>(value & 0xff));
    out.append(static_cast<char>((value >> 8) & 0xff));
}
// The low half goes first, so 0x04034b50 becomes the bytes 50 4b 03 04. A 64-bit zip field is
// written as two calls, low word and then high word.
void put32(QByteArray& out, quint32 value) {
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

// A zip entry holds a bare deflate stream, and the negative window bits ask zlib for that, without
// its own header and trailer. The checksum therefore has to be computed by the caller over the
// uncompressed content.
std::string deflateRaw(const std::string& content) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the largest size the output can reach, so the single call with Z_FINISH
    // below has room to end the stream and no loop is needed.
    std::string out(deflateBound(&stream, content.size()), '\0');
    // The cast is there because zlib declares its input pointer non-const by default; deflate
    // reads the input and does not write to it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
    stream.avail_in = static_cast<uInt>(content.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // The buffer was sized for the worst case. Without the cut to total_out, the padding zeros
    // would be archived as part of the data and counted in the compressed size.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

}  // namespace

QByteArray writeXlsx(const std::function<void(lxw_workbook*)>& fill) {
    // Declared before the file, so on return the file is closed first and the directory is removed
    // after it, by which time the bytes have been read into memory.
    QTemporaryDir dir;
    const QString path = dir.filePath("book.xlsx");
    lxw_workbook* workbook = workbook_new(path.toUtf8().constData());
    fill(workbook);
    // Closing is the step that writes the file and frees the workbook, so it must come after the
    // filler and before the read, and the workbook pointer is dead from here on.
    if (workbook_close(workbook) != LXW_NO_ERROR) {
        throw std::runtime_error("libxlsxwriter could not write the workbook");
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Leaves `deflated` at its default of false, which bytes() turns into method 0, and the data is
// the content itself. Both sizes in the headers then agree unless add() changes the declared one
// afterwards.
ZipWriter& ZipWriter::addStored(const std::string& name, const std::string& content) {
    Entry entry;
    entry.name = name;
    entry.data = content;
    entry.crc = static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(content.data()),
                                           static_cast<uInt>(content.size())));
    entry.size = content.size();
    return addEntry(std::move(entry));
}

ZipWriter& ZipWriter::add(const std::string& name, const std::string& content,
                          std::optional<quint64> declaredSize) {
    // The storing branch adds the entry with its true size first and then overwrites that size on
    // the entry just appended. A declared size thus works the same in both modes, while the
    // checksum is still that of the real content.
    if (storing) {
        addStored(name, content);
        _entries.last().size = declaredSize.value_or(content.size());
        return *this;
    }
    Entry entry;
    entry.name = name;
    entry.data = deflateRaw(content);
    entry.deflated = true;
    entry.crc = static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(content.data()),
                                           static_cast<uInt>(content.size())));
    entry.size = declaredSize.value_or(content.size());
    return addEntry(std::move(entry));
}

// Takes the entry as it is and checks nothing, which is how a test puts in a size or checksum that
// does not match the data. Returning the writer allows calls to be chained.
ZipWriter& ZipWriter::addEntry(Entry entry) {
    _entries.append(std::move(entry));
    return *this;
}

// Makes one pass over the entries, writing each local header and its data to `out` while
// collecting the matching central directory record in `directory`. The directory follows the last
// entry, then the end records. Sizes and offsets are cut to 32 bits, so the archive and each
// declared size must stay below 4 GiB; a declared size of exactly 4 GiB would be written as 0.
QByteArray ZipWriter::bytes() const {
    QByteArray out;
    QByteArray directory;
    for (const Entry& entry : _entries) {
        // Taken before the local header is written, because the directory must point at the
        // header's first byte and not at the data.
        const quint32 offset = static_cast<quint32>(out.size());
        const quint32 method = entry.deflated ? 8 : 0;
        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, 0);
        put16(out, method);
        put32(out, 0);  // time and date
        put32(out, entry.crc);
        // The compressed size is measured from the data actually held, while the checksum above
        // and the uncompressed size below are whatever the entry claims. A reader can still find
        // the end of the data when the other two are wrong.
        put32(out, static_cast<quint32>(entry.data.size()));
        put32(out, static_cast<quint32>(entry.size));
        put16(out, static_cast<quint32>(entry.name.size()));
        // No extra field, which makes the local header 30 bytes long and puts the data at 30 plus
        // the length of the name. plainEntry() in the reader's tests relies on this.
        put16(out, 0);
        out.append(entry.name.data(), static_cast<qsizetype>(entry.name.size()));
        out.append(entry.data.data(), static_cast<qsizetype>(entry.data.size()));

        // Repeats the method, checksum and sizes of the local header, so a wrong value set on an
        // entry shows in both places alike.
        put32(directory, 0x02014b50);
        put16(directory, 20);
        put16(directory, 20);
        put16(directory, 0);
        put16(directory, method);
        put32(directory, 0);
        put32(directory, entry.crc);
        put32(directory, static_cast<quint32>(entry.data.size()));
        put32(directory, static_cast<quint32>(entry.size));
        put16(directory, static_cast<quint32>(entry.name.size()));
        // The zeros from here to the offset are the extra field length, comment length, disk
        // number and the internal and external attributes. None can be left out, since the record
        // has a fixed 46 bytes before the name.
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, 0);
        put32(directory, offset);
        directory.append(entry.name.data(), static_cast<qsizetype>(entry.name.size()));
    }
    const quint32 directoryOffset = static_cast<quint32>(out.size());
    out.append(directory);
    // More entries than the classic end record can count need the zip64 end records.
    if (_entries.size() >= 0xffff) {
        // The locator written further down must hold the place of this record, so it is noted
        // before the first byte goes out.
        const quint32 zip64End = static_cast<quint32>(out.size());
        put32(out, 0x06064b50);
        put32(out, 44);  // size of the rest of the record
        put32(out, 0);
        put16(out, 45);
        put16(out, 45);
        put32(out, 0);
        put32(out, 0);
        // The entry count appears twice, once for this disk and once for the whole archive. These,
        // the directory size and its offset are 64-bit fields, hence the zero high word after
        // each.
        put32(out, static_cast<quint32>(_entries.size()));
        put32(out, 0);
        put32(out, static_cast<quint32>(_entries.size()));
        put32(out, 0);
        put32(out, static_cast<quint32>(directory.size()));
        put32(out, 0);
        put32(out, directoryOffset);
        put32(out, 0);
        put32(out, 0x07064b50);
        put32(out, 0);
        put32(out, zip64End);
        put32(out, 0);
        put32(out, 1);
    }
    // The classic count field is 16 bits wide. With 100000 entries it holds 65535, the value that
    // sends a reader to the zip64 record, where the real count stands; a plain cut to 16 bits
    // would have said 34464.
    const quint32 count = static_cast<quint32>(std::min<qsizetype>(_entries.size(), 0xffff));
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, count);
    put16(out, count);
    put32(out, static_cast<quint32>(directory.size()));
    put32(out, directoryOffset);
    put16(out, 0);
    return out;
}

std::string sheetXml(const std::string& rows) {
    // The rows go in as they are, so the caller must escape text in them. That also lets a test
    // pass in malformed rows on purpose.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
           "<sheetData>" +
           rows + "</sheetData></worksheet>";
}

QByteArray packageWorkbook(const QList<SheetPart>& sheets, const std::string& sharedStrings,
                           bool stored) {
    const std::string relationshipNs =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    ZipWriter zip;
    // Must be set before the first part is added, because add() looks at the flag at each call.
    zip.storing = stored;
    zip.add("[Content_Types].xml",
            "<?xml version=\"1.0\"?><Types "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>");
    zip.add("_rels/.rels",
            "<?xml version=\"1.0\"?><Relationships "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"" +
                relationshipNs + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    // Both this text and the relationships below are left open here and grow by one element per
    // sheet; their closing tags are added when they are written to the archive after the loop.
    std::string workbook =
        "<?xml version=\"1.0\"?><workbook "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" +
        relationshipNs + "\"><sheets>";
    std::string relationships =
        "<?xml version=\"1.0\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    const int count = static_cast<int>(sheets.size());
    for (int i = 0; i < count; ++i) {
        // Counts down while the sheets go up. With two sheets the first listed gets sheet2.xml and
        // id rId10, the second sheet1.xml and rId11, so a reader that sorted by file name would
        // return them swapped.
        const std::string file = "sheet" + std::to_string(count - i) + ".xml";
        // Starting at 10 keeps rId1 free for the shared strings, since relationship ids must
        // differ within one part.
        const std::string id = "rId" + std::to_string(10 + i);
        workbook += "<sheet name=\"" + sheets[i].name + "\" sheetId=\"" + std::to_string(i + 1) +
                    "\" state=\"" + sheets[i].state + "\" r:id=\"" + id + "\"/>";
        relationships += "<Relationship Id=\"" + id + "\" Type=\"" + relationshipNs +
                         "/worksheet\" Target=\"worksheets/" + file + "\"/>";
        zip.add("xl/worksheets/" + file, sheets[i].xml);
    }
    // This target starts with a slash and so counts from the package root, while the sheet targets
    // are relative to the folder of the workbook part. Both forms thereby get read.
    if (!sharedStrings.empty()) {
        relationships += "<Relationship Id=\"rId1\" Type=\"" + relationshipNs +
                         "/sharedStrings\" Target=\"/xl/sharedStrings.xml\"/>";
        zip.add("xl/sharedStrings.xml", sharedStrings);
    }
    zip.add("xl/workbook.xml", workbook + "</sheets></workbook>");
    zip.add("xl/_rels/workbook.xml.rels", relationships + "</Relationships>");
    return zip.bytes();
}

QList<std::pair<QString, QByteArray>> sampleWorkbooks() {
    QList<std::pair<QString, QByteArray>> books;
    // Headers on row 1, with the value kinds a common producer writes.
    books.append({"values_row1.xlsx", writeXlsx([](lxw_workbook* book) {
                      // Rows and columns count from 0 here, so row 1, column 0 is the cell A2 that
                      // the formula further down refers to.
                      lxw_worksheet* sheet = workbook_add_worksheet(book, "الأصناف");
                      lxw_format* bold = workbook_add_format(book);
                      format_set_bold(bold);
                      worksheet_write_string(sheet, 0, 0, "اسم الصنف", nullptr);
                      worksheet_write_string(sheet, 0, 1, "باركود", nullptr);
                      worksheet_write_string(sheet, 0, 2, "الكمية المطلوبة", nullptr);
                      worksheet_write_string(sheet, 1, 0, "Panadol 500", nullptr);
                      worksheet_write_number(sheet, 1, 1, 6221234567890.0, nullptr);
                      worksheet_write_number(sheet, 1, 2, 3, nullptr);
                      lxw_rich_string_tuple first = {bold, const_cast<char*>("Cough")};
                      lxw_rich_string_tuple second = {nullptr, const_cast<char*>(" Syrup")};
                      lxw_rich_string_tuple* runs[] = {&first, &second, nullptr};
                      worksheet_write_rich_string(sheet, 2, 0, runs, nullptr);
                      // Kept as text because a number would lose the leading zeros.
                      worksheet_write_string(sheet, 2, 1, "0012", nullptr);
                      worksheet_write_string(sheet, 2, 2, "12,5", nullptr);
                      // libxlsxwriter does not calculate formulas, so the result is handed over to
                      // be stored as the cached value, which is what the reader's test expects to
                      // see.
                      worksheet_write_formula_str(sheet, 3, 0, "=A2&\" X\"", nullptr,
                                                  "Panadol 500 X");
                      worksheet_write_boolean(sheet, 3, 1, 1, nullptr);
                      worksheet_write_number(sheet, 3, 2, 1e-3, nullptr);
                      worksheet_write_formula_num(sheet, 4, 0, "=1+1", nullptr, 2);
                      worksheet_write_number(sheet, 4, 1, 2.5, nullptr);
                      worksheet_write_number(sheet, 4, 2, 1e20, nullptr);
                  })});
    // Headers on row 3 under a merged title.
    books.append({"title_row3.xlsx", writeXlsx([](lxw_workbook* book) {
                      lxw_worksheet* sheet = workbook_add_worksheet(book, "Quotation");
                      // The title covers A1 to C1. Rows 2 and 5 are never written, which gives the
                      // reader gaps between rows to cope with.
                      worksheet_merge_range(sheet, 0, 0, 0, 2, "عرض أسعار المورد", nullptr);
                      worksheet_write_string(sheet, 2, 0, "Item Name", nullptr);
                      worksheet_write_string(sheet, 2, 1, "Barcode", nullptr);
                      worksheet_write_string(sheet, 2, 2, "Requested_Qty", nullptr);
                      worksheet_write_string(sheet, 3, 0, "Amoxil 250", nullptr);
                      worksheet_write_string(sheet, 3, 1, "111", nullptr);
                      worksheet_write_number(sheet, 3, 2, 4, nullptr);
                      worksheet_write_string(sheet, 5, 0, "Brufen 400", nullptr);
                  })});
    // The header only on row 41, past the rows searched for it.
    books.append({"header_row41.xlsx", writeXlsx([](lxw_workbook* book) {
                      lxw_worksheet* sheet = workbook_add_worksheet(book, "Late");
                      worksheet_write_string(sheet, 40, 0, "item name", nullptr);
                      worksheet_write_string(sheet, 41, 0, "Zinc", nullptr);
                  })});
    books.append({"header_only.xlsx", writeXlsx([](lxw_workbook* book) {
                      lxw_worksheet* sheet = workbook_add_worksheet(book, "Empty");
                      worksheet_write_string(sheet, 0, 0, "name", nullptr);
                      worksheet_write_string(sheet, 0, 1, "barcode", nullptr);
                  })});
    // A chart sheet first: kept in order, without cells.
    books.append({"chart_first.xlsx", writeXlsx([](lxw_workbook* book) {
                      lxw_chartsheet* chartSheet = workbook_add_chartsheet(book, "Chart");
                      lxw_worksheet* sheet = workbook_add_worksheet(book, "Data");
                      worksheet_write_string(sheet, 0, 0, "name", nullptr);
                      worksheet_write_number(sheet, 1, 0, 5, nullptr);
                      lxw_chart* chart = workbook_add_chart(book, LXW_CHART_COLUMN);
                      // The series points at A2 of the second sheet, the cell that holds 5.
                      chart_add_series(chart, nullptr, "=Data!$A$2:$A$2");
                      chartsheet_set_chart(chartSheet, chart);
                      chartsheet_activate(chartSheet);
                  })});
    // Hand-built packages, deflated as producers write them and stored (the
    // form that lets a fuzzer's mutations reach the XML).
    for (const bool stored : {false, true}) {
        // The deflated books keep the plain names that the reader's tests ask for. In the second
        // book below, a row without a number follows the one before it, so the row after row 1 is
        // row 2. The cell after C6 has no reference and lands in D6, while the last cell of that
        // row goes back to A6.
        const QString suffix = stored ? QStringLiteral("_stored.xlsx") : QStringLiteral(".xlsx");
        // The table on the second sheet, the first hidden; sheet files in reverse order.
        books.append(
            {"hidden_first" + suffix,
             packageWorkbook(
                 {{"Cover", sheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"),
                   "hidden"},
                  {"Prices", sheetXml("<row r=\"2\"><c r=\"B2\" t=\"s\"><v>1</v></c>"
                                      "<c r=\"C2\" t=\"s\"><v>2</v></c></row>"
                                      "<row r=\"3\"><c r=\"B3\" t=\"s\"><v>3</v></c>"
                                      "<c r=\"C3\"><v>7</v></c></row>")}},
                 "<?xml version=\"1.0\"?><sst "
                 "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"4\" "
                 "uniqueCount=\"4\"><si><t>Supplier price list</t></si><si><t>Product "
                 "Name</t></si><si><t>EAN</t></si><si><t>Vitamin C</t></si></sst>",
                 stored)});
        // The forms a common producer rarely writes: prefixes, missing references,
        // inline and rich strings with phonetic runs, escapes, errors, formulas
        // without a cached value, numbers in exponent form.
        books.append(
            {"forms" + suffix,
             packageWorkbook(
                 {{"Forms",
                   "<?xml version=\"1.0\"?><x:worksheet "
                   "xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                   "<x:sheetData>"
                   "<x:row r=\"1\"><x:c t=\"inlineStr\"><x:is><x:t>name</x:t></x:is></x:c>"
                   "<x:c t=\"inlineStr\"><x:is><x:t>gtin</x:t></x:is></x:c></x:row>"
                   "<x:row><x:c t=\"s\"><x:v>0</x:v></x:c><x:c t=\"e\"><x:v>#N/A</x:v></x:c>"
                   "<x:c t=\"str\"><x:f>A1</x:f><x:v>a_x005F_x0041_b</x:v></x:c></x:row>"
                   "<x:row><x:c t=\"s\"><x:v>1</x:v></x:c><x:c><x:f>1/0</x:f></x:c>"
                   "<x:c><x:v>1E-3</x:v></x:c></x:row>"
                   "<x:row r=\"6\"><x:c r=\"C6\" t=\"inlineStr\"><x:is><x:r><x:t>Vita</x:t>"
                   "</x:r><x:r><x:t xml:space=\"preserve\"> </x:t></x:r><x:r><x:t>D3</x:t></x:r>"
                   "</x:is></x:c><x:c t=\"b\"><x:v>0</x:v></x:c>"
                   "<x:c r=\"A6\" t=\"e\"><x:v>#REF!</x:v></x:c></x:row>"
                   "</x:sheetData></x:worksheet>"}},
                 "<?xml version=\"1.0\"?><sst "
                 "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                 "<si><r><t>Cough</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\"> Syrup</t>"
                 "</r><rPh sb=\"0\" eb=\"1\"><t>コフ</t></rPh><phoneticPr fontId=\"1\"/></si>"
                 "<si><t>Tab_x0020_500_x000a_mg</t></si></sst>",
                 stored)});
    }
    return books;
}

}  // namespace wexa::test
