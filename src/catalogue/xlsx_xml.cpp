/*
 * Turns workbook XML into Qt strings, or into an error the user can read. parseXml builds a
 * pugixml document in the caller's buffer, and the text functions then gather character data from
 * its nodes as UTF-8 and decode "_x" escapes where one may occur. The document points into that
 * buffer, so the buffer has to stay alive and unchanged for as long as nodes are read.
 */
#include "catalogue/xlsx_xml.h"

#include "catalogue/catalogue_texts.h"
#include "catalogue/xlsx_reader.h"
#include "support/errors.h"

namespace wexa::xlsx {

namespace {

// Looks at direct children only: text inside a nested element is not added.
void appendText(std::string& out, const pugi::xml_node& element) {
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out += child.value();
        }
    }
}

}  // namespace

[[noreturn]] void notAWorkbook() {
    throw UserError(catalogue_text::kNotAWorkbook);
}
[[noreturn]] void tooLarge() {
    throw UserError(catalogue_text::kWorkbookTooLarge);
}

QString workbookString(const std::string& utf8) {
    QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    if (utf8.find("_x") != std::string::npos) {
        text = decodeXlsxEscapes(text);
    }
    return text;
}

QString elementText(const pugi::xml_node& element) {
    if (!element) {
        return {};
    }
    // A lone text node is converted straight from the parse buffer. CDATA or several pieces are
    // joined first, so an escape split between two pieces is still decoded whole.
    const pugi::xml_node first = element.first_child();
    if (first && !first.next_sibling() && first.type() == pugi::node_pcdata) {
        const char* value = first.value();
        const std::size_t length = std::strlen(value);
        QString text = QString::fromUtf8(value, static_cast<qsizetype>(length));
        return std::strstr(value, "_x") != nullptr ? decodeXlsxEscapes(text) : text;
    }
    std::string text;
    appendText(text, element);
    return workbookString(text);
}

QString stringItem(const pugi::xml_node& item) {
    const pugi::xml_node first = item.first_child();
    if (first && !first.next_sibling() && isElement(first, "t")) {
        return elementText(first);  // the common plain item, without a copy on the way
    }
    std::string text;
    for (pugi::xml_node child = item.first_child(); child; child = child.next_sibling()) {
        if (isElement(child, "t")) {
            // Rich text nests its "t" elements inside "r" runs: runs holding "Hel" and "lo" give
            // "Hello".
            appendText(text, child);
        } else if (isElement(child, "r")) {
            for (pugi::xml_node run = child.first_child(); run; run = run.next_sibling()) {
                if (isElement(run, "t")) {
                    appendText(text, run);
                }
            }
        }
    }
    return workbookString(text);
}

void parseXml(pugi::xml_document& document, char* text, std::size_t length, unsigned extraFlags) {
    // parse_ws_pcdata_single keeps white space that is an element's only content, so a cell text
    // of one blank survives. parse_doctype keeps the DTD as a node; without it the loop below
    // would find nothing to refuse.
    const unsigned flags = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol |
                           pugi::parse_wconv_attribute | pugi::parse_ws_pcdata_single |
                           pugi::parse_doctype | extraFlags;
    const pugi::xml_parse_result result =
        document.load_buffer_inplace(text, length, flags, pugi::encoding_utf8);
    // Tested before the general failure, which would otherwise report a shortage of memory as a
    // damaged workbook.
    if (result.status == pugi::status_out_of_memory) {
        tooLarge();
    }
    if (!result) {
        notAWorkbook();
    }
    for (pugi::xml_node child = document.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_doctype) {
            throw UserError(catalogue_text::kXmlDeclarationsRefused);
        }
    }
}

void parseXml(pugi::xml_document& document, std::string& buffer) {
    parseXml(document, buffer.data(), buffer.size());
}

}  // namespace wexa::xlsx
