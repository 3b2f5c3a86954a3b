/*
 * Checks the xlsx reader against three kinds of expectation: values listed cell by cell, a
 * reference reading that parses a whole part with pugixml, and exact refusal messages for damaged
 * or oversized packages. The reference and the scanner both flatten their cells into one text and
 * turn a refusal into its message, so one string comparison covers success and failure. Random
 * input comes from fixed seeds and is the same at each run. The helpers before the last test build
 * zip entries whose headers or contents are wrong in one chosen way.
 */
#include "catalogue/xlsx_reader.h"
#include "catalogue/catalogue_texts.h"
#include "catalogue/test_workbooks.h"
#include "catalogue/xlsx_cells.h"
#include "catalogue/xlsx_sheet_scanner.h"
#include "fixtures/expect_failure.h"
#include "support/errors.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <zlib.h>
#include <pugixml.hpp>

namespace wexa {
namespace {

using test::packageWorkbook;
using test::sheetXml;
using test::ZipWriter;

// Builds the whole sample list at each call and returns a copy of the one asked for. An unknown
// name marks the test as failed but does not stop it; the caller goes on with empty bytes, which
// the reader refuses.
QByteArray sample(const QString& name) {
    for (const auto& [fileName, bytes] : test::sampleWorkbooks()) {
        if (fileName == name) {
            return bytes;
        }
    }
    ADD_FAILURE() << "no sample " << name.toStdString();
    return {};
}

// Sheet, row and column count from 0, so row 40 is the one shown as 41. An empty expected text
// stands for a cell that is absent or has nothing to show, such as an error or a formula without a
// cached value.
TEST(XlsxReader, ReadsEveryCellKindAsTheWorkbookShowsIt) {
    struct Case {
        const char* book;
        int sheet;
        int row;
        int column;
        const char* text;
    };
    const Case cases[] = {
        {"values_row1.xlsx", 0, 0, 0, "اسم الصنف"},
        // A numeric barcode reads like the same barcode kept as text.
        {"values_row1.xlsx", 0, 1, 1, "6221234567890"},
        {"values_row1.xlsx", 0, 1, 2, "3"},
        {"values_row1.xlsx", 0, 2, 0, "Cough Syrup"},  // rich text runs joined
        {"values_row1.xlsx", 0, 2, 1, "0012"},
        {"values_row1.xlsx", 0, 2, 2, "12,5"},
        {"values_row1.xlsx", 0, 3, 0, "Panadol 500 X"},  // a formula's cached text
        {"values_row1.xlsx", 0, 3, 1, "TRUE"},
        {"values_row1.xlsx", 0, 3, 2, "0.001"},
        {"values_row1.xlsx", 0, 4, 0, "2"},  // a formula's cached number
        {"values_row1.xlsx", 0, 4, 1, "2.5"},
        {"values_row1.xlsx", 0, 4, 2, "1e+20"},
        {"title_row3.xlsx", 0, 0, 0, "عرض أسعار المورد"},
        {"title_row3.xlsx", 0, 2, 2, "Requested_Qty"},
        {"title_row3.xlsx", 0, 3, 2, "4"},
        {"title_row3.xlsx", 0, 4, 0, ""},
        {"title_row3.xlsx", 0, 5, 0, "Brufen 400"},
        {"header_row41.xlsx", 0, 40, 0, "item name"},
        {"chart_first.xlsx", 1, 1, 0, "5"},
        {"hidden_first.xlsx", 0, 0, 0, "Supplier price list"},
        {"hidden_first.xlsx", 1, 1, 1, "Product Name"},
        {"hidden_first.xlsx", 1, 2, 2, "7"},
        {"forms.xlsx", 0, 0, 1, "gtin"},         // prefixed names, inline string, no reference
        {"forms.xlsx", 0, 1, 0, "Cough Syrup"},  // phonetic run left out
        {"forms.xlsx", 0, 1, 1, ""},             // an error cell is no text
        {"forms.xlsx", 0, 1, 2, "a_x0041_b"},    // _x005F_ stands for the underscore
        {"forms.xlsx", 0, 2, 0, "Tab 500\nmg"},  // escapes decoded
        {"forms.xlsx", 0, 2, 1, ""},             // formula without a cached value
        {"forms.xlsx", 0, 2, 2, "0.001"},
        {"forms.xlsx", 0, 5, 2, "Vita D3"},  // a blank run kept
        {"forms.xlsx", 0, 5, 3, "FALSE"},    // no reference: after the cell before it
        {"forms.xlsx", 0, 5, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.book) + " " + std::to_string(c.row) + "," +
                     std::to_string(c.column));
        const XlsxWorkbook workbook = readXlsx(sample(c.book));
        // Guards the index on the next line. A failed ASSERT leaves the whole test, so the cases
        // after it are not run.
        ASSERT_LT(c.sheet, static_cast<int>(workbook.sheets.size()));
        EXPECT_EQ(workbook.sheets[c.sheet].text(c.row, c.column), QString::fromUtf8(c.text));
    }
}

TEST(XlsxReader, KeepsSheetsInWorkbookOrderWithTheirKinds) {
    // Cover lies in the file sheet2.xml and Prices in sheet1.xml, so finding Cover first shows
    // that the order came from the workbook part.
    const XlsxWorkbook hidden = readXlsx(sample("hidden_first.xlsx"));
    ASSERT_EQ(hidden.sheets.size(), 2u);
    EXPECT_EQ(hidden.sheets[0].name, "Cover");
    EXPECT_TRUE(hidden.sheets[0].hidden);
    EXPECT_EQ(hidden.sheets[1].name, "Prices");
    EXPECT_FALSE(hidden.sheets[1].hidden);

    const XlsxWorkbook chart = readXlsx(sample("chart_first.xlsx"));
    ASSERT_EQ(chart.sheets.size(), 2u);
    EXPECT_EQ(chart.sheets[0].name, "Chart");
    EXPECT_TRUE(chart.sheets[0].chartSheet);
    EXPECT_EQ(chart.sheets[0].rowCount(), 0);
    EXPECT_EQ(chart.sheets[1].name, "Data");

    const XlsxWorkbook headerOnly = readXlsx(sample("header_only.xlsx"));
    EXPECT_EQ(headerOnly.sheets[0].rowCount(), 1);
    const XlsxWorkbook titled = readXlsx(sample("title_row3.xlsx"));
    // The count runs to the last row in use, gaps included: the title book has rows 1, 3, 4 and 6
    // and counts 6. A row never written gives a null pointer, so callers must check it before
    // using it.
    EXPECT_EQ(titled.sheets[0].rowCount(), 6);
    EXPECT_EQ(titled.sheets[0].row(1), nullptr);
}

TEST(XlsxReader, OrdersRowsAndCellsAReaderMetOutOfOrder) {
    const XlsxWorkbook workbook = readXlsx(packageWorkbook(
        {{"S", sheetXml("<row r=\"3\"><c r=\"B3\"><v>2</v></c><c r=\"A3\"><v>1</v></c></row>"
                        "<row r=\"1\"><c r=\"A1\"><v>9</v></c></row>"
                        "<row r=\"3\"><c r=\"B3\"><v>5</v></c></row>")}}));
    const XlsxSheet& sheet = workbook.sheets[0];
    // Two rows are held although three were written, because the two parts of row 3 are merged.
    // Its A3 comes from the first part and its B3 from the second.
    ASSERT_EQ(sheet.rows.size(), 2u);
    EXPECT_EQ(sheet.rows[0].index, 0);
    EXPECT_EQ(sheet.text(2, 0), "1");
    EXPECT_EQ(sheet.text(2, 1), "5");  // the later cell at the same place wins
}

// Anything that is not a finite number in plain notation gives an empty text: NaN, infinity, an
// overflow such as 1e999, letters, or a decimal comma. Fifteen nines stay written out, while 1e15
// takes the exponent form.
TEST(XlsxReader, WritesNumbersInTheirShortestForm) {
    const std::pair<const char*, const char*> cases[] = {
        {"1", "1"},        {"1.0", "1"},      {"-0", "0"},
        {"-42", "-42"},    {"1E-3", "0.001"}, {"0.1", "0.1"},
        {" 7 ", "7"},      {"+3", "3"},       {"999999999999999", "999999999999999"},
        {"1e15", "1e+15"}, {"12.50", "12.5"}, {"NaN", ""},
        {"inf", ""},       {"1e999", ""},     {"abc", ""},
        {"", ""},          {"1,5", ""},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(xlsxNumberText(input, std::strlen(input)), QString::fromUtf8(expected));
    }
    // Decoding is a single pass. The escaped underscore becomes a plain one and is not joined with
    // the x0042_ after it to form a new escape. Sequences with wrong digits or too few of them
    // stay as they are.
    EXPECT_EQ(decodeXlsxEscapes("_x0041__x005f_x0042_ _xZZZZ_ _x41_"), "A_x0042_ _xZZZZ_ _x41_");
}

// --- The scanner against the full parser ----------------------------------

// The sheet's cells as the whole part parsed by pugixml gives them: the reading
// the scanner replaces, kept here as its reference.
std::string parsedWhole(const std::string& sheet, const std::vector<QString>& shared) {
    try {
        // A copy, so the caller's text is unchanged whatever parsing does to its buffer. It is
        // declared before the document and therefore outlives it.
        std::string buffer = sheet;
        pugi::xml_document document;
        xlsx::parseXml(document, buffer);
        const pugi::xml_node sheetData = xlsx::firstChild(document.document_element(), "sheetData");
        std::vector<XlsxRow> rows;
        // Starting at -1 makes a first row without a number row 0, by the same step that places
        // later ones after their predecessor.
        int previousRow = -1;
        for (pugi::xml_node rowNode : sheetData.children()) {
            if (!xlsx::isElement(rowNode, "row")) {
                continue;
            }
            const char* r = xlsx::attributeValue(rowNode, "r");
            // The position is updated even for a row that turns out to have no cells, because a
            // following row without a number counts from it.
            previousRow = r != nullptr ? xlsx::parseRowNumber(r, 1048576) : previousRow + 1;
            XlsxRow row;
            row.index = previousRow;
            int previousColumn = -1;
            for (pugi::xml_node cellNode : rowNode.children()) {
                if (!xlsx::isElement(cellNode, "c")) {
                    continue;
                }
                const char* reference = nullptr;
                const char* type = nullptr;
                for (pugi::xml_attribute attribute : cellNode.attributes()) {
                    // Names are compared without their prefix. All attributes are looked at, so if
                    // two share a local name the later one counts.
                    const char* name = xlsx::localName(attribute.name());
                    if (std::strcmp(name, "r") == 0) {
                        reference = attribute.value();
                    } else if (std::strcmp(name, "t") == 0) {
                        type = attribute.value();
                    }
                }
                XlsxCell cell;
                // The column moves on before it is known whether the cell has a value. In a row of
                // five cells without references whose fourth is empty, the fifth still lands in
                // column 4.
                cell.column = previousColumn =
                    reference != nullptr ? xlsx::parseColumn(reference, 16384) : previousColumn + 1;
                if (xlsx::readCellValue(cellNode, type, shared, cell)) {
                    row.cells.push_back(cell);
                }
            }
            // Rows without a kept cell are dropped, so that the reference lists the same rows
            // whether or not the part spells out empty ones.
            if (!row.cells.empty()) {
                rows.push_back(std::move(row));
            }
        }
        // Needed before the text is written, since the part may give rows and cells in any order.
        // Rows 13, 12, 13 with B13 given twice come out as 11,0=0;12,0=1;12,1=5; where the later
        // B13 has won.
        xlsx::putInOrder(rows);
        std::string text;
        for (const XlsxRow& row : rows) {
            for (const XlsxCell& cell : row.cells) {
                text += std::to_string(row.index) + "," + std::to_string(cell.column) + "=" +
                        cell.text().toStdString() + ";";
            }
        }
        return text;
    } catch (const UserError& error) {
        // A refusal becomes ordinary text, so a comparison with the scanner also demands the same
        // message. Exceptions of another type pass through and fail the test.
        return error.message().toStdString();
    }
}

// The same part through the scanner, fed in chunks of `chunk` bytes.
std::string scanned(const std::string& sheet, const std::vector<QString>& shared,
                    std::size_t chunk) {
    try {
        // The default limits apply, so the scanner is judged here by what it reads and not by its
        // caps. Scanner and budget are new at each call and carry nothing over from another chunk
        // size.
        const XlsxLimits limits;
        xlsx::MemoryBudget budget(limits.maxKeptBytes);
        xlsx::SheetScanner scanner(shared, limits, budget);
        // The last chunk is cut to what is left: a part of 20 bytes in chunks of 7 is fed as 7, 7
        // and 6. The chunk size must not be 0, or the loop would never advance.
        for (std::size_t at = 0; at < sheet.size(); at += chunk) {
            scanner.feed(sheet.data() + at, std::min(chunk, sheet.size() - at));
        }
        std::string text;
        // finish() may be called only after the last chunk. Its rows are written in the order it
        // gives them, so rows left unsorted would differ from the reference.
        for (const XlsxRow& row : scanner.finish()) {
            for (const XlsxCell& cell : row.cells) {
                text += std::to_string(row.index) + "," + std::to_string(cell.column) + "=" +
                        cell.text().toStdString() + ";";
            }
        }
        return text;
    } catch (const UserError& error) {
        return error.message().toStdString();
    }
}

TEST(XlsxSheetScanner, ReadsEveryFormAsTheWholePartParsedByPugixml) {
    // Two strings only, so a cell that asks for index 7 points past the table and must be refused
    // by both readings.
    const std::vector<QString> shared = {"zero", "one_x0041_"};
    const char* const rows[] = {
        // The forms producers write.
        R"(<row r="1"><c r="A1" s="3" t="s"><v>1</v></c><c r="C1"><v>12.50</v></c></row>)",
        R"(<row r="2" spans="1:3"><c r="B2" t="inlineStr"><is><t xml:space="preserve"> a b </t></is></c></row>)",
        R"(<row><c t="str"><f>A1&amp;"x"</f><v>Tab &lt;500&gt; &amp; &#1604;&#x627; &quot;q&apos;</v></c></row>)",
        R"(<row><c t="b"><v> 1 </v></c><c t="b"><v>0</v></c><c t="e"><v>#N/A</v></c><c/><c t="n"><v>1e-3</v></c></row>)",
        R"(<x:row r="4"><x:c r="D4" t="s"><x:v>0</x:v></x:c></x:row>)",
        // Forms left to pugixml: rich runs, phonetic runs, CDATA, comments,
        // references it keeps as written, line ends it folds.
        R"(<row><c t="inlineStr"><is><r><t>Cou</t></r><r><rPr><b/></rPr><t>gh</t></r><rPh><t>x</t></rPh></is></c></row>)",
        R"(<row><c t="str"><v><![CDATA[a<b]]>c</v></c><c><v>1<!-- two -->2</v></c></row>)",
        R"(<row><c t="str"><v>&unknown; &#0; &#xD800; &#X41; a</v></c><c t="str"><v>a&#13;b</v></c></row>)",
        "<row><c t=\"str\"><v>a\r\nb\rc</v></c><c "
        "t=\"inlineStr\"><is><t>x</t><t>y</t></is></c></row>",
        R"(<row><c r = 'B7' t='str' a="1>2"><v>quoted</v></c><c r="C&#55;" t="str"><v>ref</v></c></row>)",
        R"(<row r="&#56;"><c><v>8</v></c></row><row r="9"><c t="inlineStr"><is> x </is></c><c t="inlineStr"><v>v</v></c></row>)",
        R"(<row r="10"><c><extLst><c r="Z10"><v>9</v></c></extLst><v>1</v><v>2</v></c><foo><c><v>3</v></c></foo></row>)",
        R"(<row r="11"><c t="inlineStr"><v>v</v><is><t>i</t></is></c><c t="s"><f/><v>1</v></c></row>)",
        // Rows and cells out of order, a later cell replacing an earlier one.
        R"(<row r="13"><c r="B13"><v>2</v></c><c r="A13"><v>1</v></c></row><row r="12"><c><v>0</v></c></row><row r="13"><c r="B13"><v>5</v></c></row>)",
        // Malformed: both refuse.
        R"(<row><c><v>1</c></row>)",
        R"(<row><c><v>1</v></c></rov>)",
        R"(<row><c t="s"><v>7</v></c></row>)",
        R"(<row><c r="A0B"><v>1</v></c></row>)",
        R"(<row r="x"><c><v>1</v></c></row>)",
        R"(<row><c r="A1"s="1"><v>1</v></c></row>)",
        R"(<row><c><v>1</v></c>)",
        // Markup inside a tag, whether or not the whole cell has arrived.
        R"(<row><c r="A1" x<y="1"><v>1</v></c></row>)",
    };
    for (const char* row : rows) {
        SCOPED_TRACE(row);
        // The rows are set inside a complete sheet part. A row left open therefore meets the
        // closing tag of its parent, which is a different fault from a part that simply ends.
        const std::string sheet = sheetXml(row);
        // Worked out once per row, since the reference has no chunks and each chunk size is held
        // to the same answer.
        const std::string expected = parsedWhole(sheet, shared);
        // Wherever the chunks fall, even inside a name or a reference.
        for (const std::size_t chunk : {sheet.size(), std::size_t{1}, std::size_t{7}}) {
            // Feeding one byte at a time puts a break at each possible place, while the whole part
            // at once has none.
            EXPECT_EQ(scanned(sheet, shared, chunk), expected) << "chunks of " << chunk;
        }
    }
}

TEST(XlsxSheetScanner, ReadsSharedStringsAsPugixmlReadsEachItem) {
    // Six items count. The empty one must keep its place, or the index of each string after it
    // would be off by one, and the one nested in the extension list must not take a place at all.
    const std::string table =
        "<?xml version=\"1.0\"?><sst count=\"6\"><si><t>plain &amp; simple</t></si><si/>"
        "<si><r><t>Cough</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\"> Syrup</t></r>"
        "<rPh sb=\"0\" eb=\"1\"><t>x</t></rPh><phoneticPr fontId=\"1\"/></si>"
        "<si><t>Tab_x0020_500</t></si><extLst><si><t>not an item</t></si></extLst>"
        "<si> <t><![CDATA[<cdata>]]></t> </si><x:si><x:t>prefixed</x:t></x:si></sst>";
    const QStringList expected = {"plain & simple", "",        "Cough Syrup",
                                  "Tab 500",        "<cdata>", "prefixed"};
    for (const std::size_t chunk : {table.size(), std::size_t{1}, std::size_t{5}}) {
        SCOPED_TRACE(chunk);
        const XlsxLimits limits;
        xlsx::MemoryBudget budget(limits.maxKeptBytes);
        // A scanner reads one table from start to end, so each chunk size gets its own along with
        // a full budget.
        xlsx::SharedStringScanner scanner(limits, budget);
        for (std::size_t at = 0; at < table.size(); at += chunk) {
            scanner.feed(table.data() + at, std::min(chunk, table.size() - at));
        }
        const std::vector<QString> strings = scanner.finish();
        EXPECT_EQ(QStringList(strings.begin(), strings.end()), expected);
    }
}

// Parts stored in many bytes are inflated beside the scan: what is read must
// not depend on it, deflated or stored, nor on a refusal met half way.
TEST(XlsxReader, ReadsLargePartsAsTheirXmlParsedWhole) {
    // The fixed seed gives the same workbook at each run, so a failure can be repeated.
    QRandomGenerator random(77);
    const auto word = [&random] {
        std::string text;
        // The length is drawn once, in the loop's first clause, and lies between 8 and 47. Drawing
        // it in the condition would give a new limit at each step.
        for (int i = 0, length = 8 + random.bounded(40); i < length; ++i) {
            // The alphabet has exactly 40 characters, the bound of the draw, and the two must be
            // changed together. The space, underscore, ampersand and semicolon at its end bring in
            // text that looks like escapes and references.
            text += "abcdefghijklmnopqrstuvwxyz0123456789 _&;"[random.bounded(40)];
        }
        return text;
    };
    const auto escaped = [](const std::string& text) {
        std::string out;
        for (const char c : text) {
            // The ampersand is the one character of the alphabet that XML reserves in text. Adding
            // an angle bracket to the alphabet would need a case here as well.
            out += c == '&' ? std::string("&amp;") : std::string(1, c);
        }
        return out;
    };
    std::vector<QString> shared;
    std::string table = "<sst>";
    for (int i = 0; i < 30000; ++i) {
        const std::string text = word();
        // Holds the strings as the reader is to return them, with escapes decoded, while the table
        // below gets the raw text. The reference looks strings up here by index, so both must grow
        // in step.
        shared.push_back(decodeXlsxEscapes(QString::fromStdString(text)));
        table += (i % 3 == 0 ? "<si><t xml:space=\"preserve\">" : "<si><t>") + escaped(text) +
                 "</t></si>";
    }
    table += "</sst>";
    std::string rows;
    for (int r = 1; r <= 20000; ++r) {
        // Column B is left out, so the reference on C matters. The number is written with six
        // decimals, as in 123.450000, and has to come back as 123.45. C++ leaves the order of the
        // random draws within this expression open, which does not matter because the expected
        // text is parsed from the finished rows.
        rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) +
                "\" t=\"s\"><v>" + std::to_string(random.bounded(30000)) + "</v></c><c r=\"C" +
                std::to_string(r) + "\"><v>" + std::to_string(random.bounded(1000000) / 100.0) +
                "</v></c><c r=\"D" + std::to_string(r) + "\" t=\"inlineStr\"><is><t>" +
                escaped(word()) + "</t></is></c></row>";
    }
    const std::string sheet = sheetXml(rows);
    const std::string expected = parsedWhole(sheet, shared);
    ASSERT_EQ(expected.find("error"), std::string::npos);
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "stored" : "deflated");
        const QByteArray bytes = packageWorkbook({{"S", sheet}}, table, stored);
        ASSERT_GT(bytes.size(), 1 << 20);  // each part past what is inflated in turn
        const XlsxWorkbook workbook = readXlsx(bytes);
        // Must use the same form as parsedWhole(), row, comma, column, equals sign, text and
        // semicolon, or equal cells would compare as different.
        std::string text;
        for (const XlsxRow& row : workbook.sheets[0].rows) {
            for (const XlsxCell& cell : row.cells) {
                text += std::to_string(row.index) + "," + std::to_string(cell.column) + "=" +
                        cell.text().toStdString() + ";";
            }
        }
        EXPECT_EQ(text, expected);
        // A refusal from the scan half way through stops the inflating too.
        XlsxLimits smallMemory;
        // 4 MiB is too little for what this book keeps, but enough that reading gets under way
        // before the budget runs out.
        smallMemory.maxKeptBytes = 4 << 20;
        EXPECT_TRUE(test::failsWith<UserError>([&] { readXlsx(bytes, smallMemory); },
                                               catalogue_text::kWorkbookTooLarge));
    }
}

TEST(XlsxReader, KeepsOnlyTheColumnsTheCallerChooses) {
    std::string rows =
        "<row r=\"1\"><c t=\"inlineStr\"><is><t>title</t></is></c></row>"
        "<row r=\"2\"><c r=\"B2\"><v>1</v></c><c r=\"D2\"><v>2</v></c></row>";
    // The second cell holds a letter without being typed as text, and the fourth a number. Neither
    // column is chosen, so neither may show up in the rows after the head.
    for (int r = 3; r <= 6; ++r) {
        rows += "<row r=\"" + std::to_string(r) + "\"><c><v>" + std::to_string(r) +
                "</v></c><c><v>b</v></c><c t=\"str\"><v>c</v></c><c><v>9</v></c></row>";
    }
    // Both sheets have the same rows, so any difference between them in the result comes from the
    // choice made for each.
    const QByteArray bytes = packageWorkbook({{"Wide", sheetXml(rows)}, {"Other", sheetXml(rows)}});
    int calls = 0;
    // The first two rows are read whole and then shown to the callback, which returns the columns
    // to keep for the rest of that sheet.
    XlsxColumnChoice choice;
    choice.wholeRows = 2;
    choice.choose = [&calls](const XlsxSheet& head) {
        ++calls;
        // The rows read so far, in order, whole.
        EXPECT_EQ(head.rowCount(), 2);
        EXPECT_EQ(head.text(1, 3), "2");
        // The columns are given out of order on purpose; the kept cells must still be found at
        // their own columns, 0 and 2. An empty list asks for no further cells.
        return head.name == "Wide" ? std::vector<int>{2, 0} : std::vector<int>{};
    };
    const XlsxWorkbook workbook = readXlsx(bytes, choice);
    // One call for each sheet, not one for each row after the head.
    EXPECT_EQ(calls, 2);
    const XlsxSheet& wide = workbook.sheets[0];
    EXPECT_EQ(wide.text(1, 3), "2");  // the head keeps every column
    ASSERT_EQ(wide.rowCount(), 6);
    for (int r = 2; r < 6; ++r) {
        // Stops the test if the row holds more or fewer than the two chosen cells; text() alone
        // would not reveal an extra one.
        ASSERT_EQ(wide.row(r)->cells.size(), 2u);
        EXPECT_EQ(wide.text(r, 0), QString::number(r + 1));
        EXPECT_EQ(wide.text(r, 2), "c");
    }
    EXPECT_EQ(workbook.sheets[1].rowCount(), 2);  // no column chosen: nothing after the head
}

// --- Hostile workbooks ------------------------------------------------------

// A part of `size` zero bytes whose deflated form is about a thousandth of it:
// one fully flushed block of 1 MiB of zeros repeated, then an empty last block.
ZipWriter::Entry zeroBomb(const std::string& name, quint64 size) {
    // One MiB is compressed once and its output repeated, so a part of 1 GiB can be made without
    // ever holding that much in memory.
    const std::string zeros(1 << 20, '\0');
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    // The extra 64 bytes leave room for the marker that a flush adds after the data.
    std::string block(deflateBound(&stream, zeros.size()) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    stream.avail_in = static_cast<uInt>(zeros.size());
    stream.next_out = reinterpret_cast<Bytef*>(block.data());
    stream.avail_out = static_cast<uInt>(block.size());
    // A full flush ends on a byte boundary and makes zlib forget what came before. Without both, a
    // copy of the block placed after another would not decode on its own.
    deflate(&stream, Z_FULL_FLUSH);
    block.resize(stream.total_out);
    std::string last(64, '\0');
    stream.next_out = reinterpret_cast<Bytef*>(last.data());
    stream.avail_out = static_cast<uInt>(last.size());
    // total_out counts from the start of the stream, so the length of the closing block is the
    // difference between the two readings.
    const uLong before = stream.total_out;
    deflate(&stream, Z_FINISH);
    last.resize(stream.total_out - before);
    deflateEnd(&stream);

    ZipWriter::Entry entry;
    entry.name = name;
    entry.deflated = true;
    entry.size = size;
    // Shifting by 20 counts whole MiB: 1 GiB gives 1024 copies. The size has to be a multiple of 1
    // MiB for the declared size to be true. The checksum keeps its default of 0, and the case
    // using this entry expects a refusal for size.
    for (quint64 i = 0; i < size >> 20; ++i) {
        entry.data += block;
    }
    entry.data += last;
    return entry;
}

// A workbook whose sheet part is replaced by the given entry.
QByteArray withSheetEntry(ZipWriter::Entry sheet) {
    const std::string ns = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    ZipWriter zip;
    zip.add("_rels/.rels", "<Relationships><Relationship Id=\"r\" Type=\"" + ns +
                               "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    zip.add("xl/workbook.xml",
            "<workbook xmlns:r=\"" + ns +
                "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"s\"/></sheets></workbook>");
    zip.add("xl/_rels/workbook.xml.rels",
            "<Relationships><Relationship Id=\"s\" Type=\"" + ns +
                "/worksheet\" Target=\"sheet.xml\"/></Relationships>");
    zip.addEntry(std::move(sheet));
    return zip.bytes();
}

// Returns a correct entry that the caller can then alter, for instance by giving it a false size
// or flipping a checksum bit before it goes into withSheetEntry().
ZipWriter::Entry plainEntry(const std::string& name, const std::string& content) {
    ZipWriter zip;
    zip.add(name, content);
    const QByteArray bytes = zip.bytes();
    // Reuse the writer's deflate and CRC through a one-entry archive's header fields.
    ZipWriter::Entry entry;
    entry.name = name;
    entry.deflated = true;
    const auto field32 = [&](int offset) {
        // Each byte goes through an unsigned type first. Where char is signed, a byte such as 0xf0
        // would otherwise spread its sign over the higher bits.
        return static_cast<quint32>(static_cast<uchar>(bytes[offset])) |
               static_cast<quint32>(static_cast<uchar>(bytes[offset + 1])) << 8 |
               static_cast<quint32>(static_cast<uchar>(bytes[offset + 2])) << 16 |
               static_cast<quint32>(static_cast<uchar>(bytes[offset + 3])) << 24;
    };
    // Positions in the local header: checksum at 14, compressed size at 18, uncompressed size at
    // 22. The name starts at 30 and, with no extra field, the data follows it at once.
    entry.crc = field32(14);
    const quint32 compressed = field32(18);
    entry.size = field32(22);
    entry.data.assign(bytes.constData() + 30 + name.size(), compressed);
    return entry;
}

QByteArray oleFile(bool encrypted) {
    // The length is given because the bytes are not meant as a C string. With the 504 zeros after
    // them they fill a header of 512 bytes.
    QByteArray bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    bytes.append(QByteArray(504, '\0'));
    if (encrypted) {
        const QString stream = QStringLiteral("EncryptedPackage");
        // The name is written in two bytes per character, so 16 characters take 32 bytes. Its
        // presence is the one thing that tells the encrypted file from the old format in these
        // tests.
        bytes.append(reinterpret_cast<const char*>(stream.utf16()), stream.size() * 2);
    }
    bytes.append(QByteArray(512, '\0'));
    return bytes;
}

QByteArray randomBytes() {
    QRandomGenerator random(1234);
    QByteArray bytes(4096, '\0');
    for (char& b : bytes) {
        b = static_cast<char>(random.bounded(256));
    }
    // Set after the random fill, which would overwrite them. The rest stays noise, so the refusal
    // cannot come from the first two bytes alone.
    bytes[0] = 'P';  // looks like a zip at first glance
    bytes[1] = 'K';
    return bytes;
}

// The entries are empty, and size and checksum stay at 0, which is correct for no data. From 65535
// entries on, bytes() adds the zip64 records, so the count of 100000 can be read in full.
QByteArray manyEntries(int count) {
    ZipWriter zip;
    for (int i = 0; i < count; ++i) {
        ZipWriter::Entry entry;
        entry.name = std::to_string(i);
        zip.addEntry(std::move(entry));
    }
    return zip.bytes();
}

QByteArray billionLaughs() {
    // Each entity refers ten times to the one below it, so the ninth stands for a billion copies
    // of a three-letter word. The declaration has to come before the root element, which is why
    // the part is written out here and not through sheetXml().
    std::string dtd = "<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY l0 \"lol\">";
    for (int i = 1; i <= 9; ++i) {
        dtd += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) {
            dtd += "&l" + std::to_string(i - 1) + ";";
        }
        dtd += "\">";
    }
    dtd +=
        "]><worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&l9;</t>"
        "</is></c></row></sheetData></worksheet>";
    return packageWorkbook({{"S", dtd}});
}

TEST(XlsxReader, RefusesHostileWorkbooksWithinItsCaps) {
    std::string padding;
    // 200000 spaces put the sheet above both the 100 KiB part cap and the 150 KiB total cap set
    // below, although it has a single cell and deflates to very little.
    padding.append(200000, ' ');
    const std::string bigSheet = sheetXml(padding + "<row r=\"1\"><c><v>1</v></c></row>");
    ZipWriter::Entry understated = plainEntry("xl/sheet.xml", bigSheet);
    understated.size = 10;
    ZipWriter::Entry overstated = plainEntry("xl/sheet.xml", bigSheet);
    // Close to the largest 32-bit value but not equal to it, since 0xffffffff in this field would
    // mean that the size is in a zip64 field.
    overstated.size = 0xfffffff0U;
    ZipWriter::Entry wrongCrc = plainEntry("xl/sheet.xml", bigSheet);
    // Flipping one bit is sure to make the checksum wrong, whatever its value was.
    wrongCrc.crc ^= 1;
    XlsxLimits fewStrings;
    fewStrings.maxSharedStrings = 2;
    XlsxLimits smallParts;
    smallParts.maxPartBytes = 100 * 1024;
    XlsxLimits smallTotal;
    smallTotal.maxTotalBytes = 150 * 1024;
    XlsxLimits smallTrees;
    smallTrees.maxTreeBytes = 256 * 1024;
    std::string manyCells;
    // All the runs lie in one cell, so the cell has to be handled as one large tree. The many
    // cells above are small each and add up only in the memory kept.
    std::string manyRuns = "<row><c t=\"inlineStr\"><is>";
    std::string endless = "<row r=\"1\">";
    for (int i = 1; i <= 20000; ++i) {
        manyCells += "<row r=\"" + std::to_string(i) + "\"><c><v>1</v></c></row>";
        manyRuns += "<r><t>a</t></r>";
        // Adds cells for the first 10000 steps only; the row is never closed.
        endless += i <= 10000 ? "<c><v>1</v></c>" : "";
    }
    manyRuns += "</is></c></row>";
    XlsxLimits smallMemory;
    // With 20000 rows of one cell, 512 KiB leaves about 26 bytes for each.
    smallMemory.maxKeptBytes = 512 * 1024;

    struct Case {
        const char* name;
        QByteArray bytes;
        QString message;
        XlsxLimits limits;
    };
    // Several cases sit just past a limit. Row 1048577 is one more than a sheet has, and XFE is
    // column 16385, one after the last. The long value has 17 MiB against a cap of 16 and is
    // stored uncompressed. Empty braces in the last place mean default limits.
    const Case cases[] = {
        {"zero bytes", QByteArray(), catalogue_text::kNotAWorkbook, {}},
        {"random bytes", randomBytes(), catalogue_text::kNotAWorkbook, {}},
        {"old .xls", oleFile(false), catalogue_text::kOldExcelFormat, {}},
        {"encrypted", oleFile(true), catalogue_text::kEncryptedWorkbook, {}},
        {"over 50 MB", QByteArray(50 * 1024 * 1024 + 1, 'P'), catalogue_text::kFileTooLarge, {}},
        {"zip without workbook",
         ZipWriter().add("readme.txt", "hello").bytes(),
         catalogue_text::kNotAWorkbook,
         {}},
        {"workbook outside the package",
         ZipWriter()
             .add("_rels/.rels",
                  "<Relationships><Relationship Id=\"a\" Type=\"x/officeDocument\" "
                  "Target=\"../../etc/passwd\"/></Relationships>")
             .bytes(),
         catalogue_text::kNotAWorkbook,
         {}},
        {"understated size", withSheetEntry(understated), catalogue_text::kNotAWorkbook, {}},
        {"overstated size", withSheetEntry(overstated), catalogue_text::kNotAWorkbook, {}},
        {"wrong checksum", withSheetEntry(wrongCrc), catalogue_text::kNotAWorkbook, {}},
        {"1 GB of zeros",
         withSheetEntry(zeroBomb("xl/sheet.xml", 1ULL << 30)),
         catalogue_text::kWorkbookTooLarge,
         {}},
        {"part over its cap", withSheetEntry(plainEntry("xl/sheet.xml", bigSheet)),
         catalogue_text::kWorkbookTooLarge, smallParts},
        {"parts over the total cap", withSheetEntry(plainEntry("xl/sheet.xml", bigSheet)),
         catalogue_text::kWorkbookTooLarge, smallTotal},
        {"billion laughs", billionLaughs(), catalogue_text::kXmlDeclarationsRefused, {}},
        {"100k tiny entries", manyEntries(100000), catalogue_text::kWorkbookTooLarge, {}},
        {"row past the sheet",
         packageWorkbook({{"S", sheetXml("<row r=\"1048577\"><c><v>1</v></c></row>")}}),
         catalogue_text::kWorkbookTooLarge,
         {}},
        {"column past the sheet",
         packageWorkbook({{"S", sheetXml("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>")}}),
         catalogue_text::kWorkbookTooLarge,
         {}},
        {"missing shared string",
         packageWorkbook({{"S", sheetXml("<row><c t=\"s\"><v>4</v></c></row>")}},
                         "<sst><si><t>a</t></si></sst>"),
         catalogue_text::kNotAWorkbook,
         {}},
        {"too many shared strings",
         packageWorkbook({{"S", sheetXml("")}}, "<sst><si/><si/><si/></sst>"),
         catalogue_text::kWorkbookTooLarge, fewStrings},
        {"tree over its memory", packageWorkbook({{"S", sheetXml(manyRuns)}}),
         catalogue_text::kWorkbookTooLarge, smallTrees},
        {"cells over the memory kept", packageWorkbook({{"S", sheetXml(manyCells)}}),
         catalogue_text::kWorkbookTooLarge, smallMemory},
        {"a row that never ends",
         packageWorkbook({{"S", "<worksheet><sheetData>" + endless}}),
         catalogue_text::kNotAWorkbook,
         {}},
        {"one value over 16 MiB",
         packageWorkbook({{"S", sheetXml("<row><c t=\"str\"><v>" + std::string(17 << 20, 'x') +
                                         "</v></c></row>")}},
                         {}, true),
         catalogue_text::kWorkbookTooLarge,
         {}},
        {"not XML",
         packageWorkbook({{"S", "<worksheet><sheetData><row>"}}),
         catalogue_text::kNotAWorkbook,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the exception type and the message must match, so a workbook refused for another
        // reason than the intended one fails its case.
        EXPECT_TRUE(test::failsWith<UserError>([&] { readXlsx(c.bytes, c.limits); }, c.message));
    }
}

}  // namespace
}  // namespace wexa
