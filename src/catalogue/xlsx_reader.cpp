#include "catalogue/xlsx_reader.h"

#include "catalogue/catalogue_texts.h"
#include "catalogue/xlsx_budget.h"
#include "catalogue/xlsx_relationships.h"
#include "catalogue/xlsx_sheet_scanner.h"
#include "support/errors.h"

#include <cstring>
#include <map>
#include <string>

namespace wexa {

using namespace xlsx;

namespace {

bool startsWith(const QByteArray& bytes, const char* magic, qsizetype length) {
    return bytes.size() >= length && std::memcmp(bytes.constData(), magic, length) == 0;
}

}  // namespace

XlsxWorkbook readXlsx(const QByteArray& bytes, const XlsxLimits& limits) {
    return readXlsx(bytes, XlsxColumnChoice{}, limits);
}

XlsxWorkbook readXlsx(const QByteArray& bytes, const XlsxColumnChoice& columns,
                      const XlsxLimits& limits) {
    if (bytes.size() > limits.maxFileBytes) {
        throw UserError(catalogue_text::kFileTooLarge);
    }
    // An old binary workbook and an encrypted one share the compound-file form.
    if (startsWith(bytes, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) {
        static const QByteArray encryptedStream =
            QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
        throw UserError(bytes.contains(encryptedStream) ? catalogue_text::kEncryptedWorkbook
                                                        : catalogue_text::kOldExcelFormat);
    }
    if (!startsWith(bytes, "PK", 2)) {
        notAWorkbook();
    }
    TreeBudgetScope treeBudget(limits.maxTreeBytes);
    MemoryBudget budget(limits.maxKeptBytes);
    Package package(bytes, limits);

    std::string workbookPart;
    for (const auto& [id, relationship] : readRelationships(package, "", true)) {
        if (relationship.type == "officeDocument" && !relationship.target.empty()) {
            workbookPart = relationship.target;
            break;
        }
    }
    if (workbookPart.empty()) {
        notAWorkbook();
    }
    const std::map<std::string, Relationship> parts =
        readRelationships(package, workbookPart, false);

    std::vector<QString> sharedStrings;
    for (const auto& [id, relationship] : parts) {
        if (relationship.type == "sharedStrings" && !relationship.target.empty()) {
            sharedStrings = readSharedStrings(package, relationship.target, limits, budget);
            break;
        }
    }

    std::string workbookBuffer = package.read(workbookPart);
    pugi::xml_document workbookDocument;
    parseXml(workbookDocument, workbookBuffer);
    const pugi::xml_node sheets = firstChild(workbookDocument.document_element(), "sheets");
    if (!isElement(workbookDocument.document_element(), "workbook")) {
        notAWorkbook();
    }

    XlsxWorkbook workbook;
    for (pugi::xml_node node = sheets.first_child(); node; node = node.next_sibling()) {
        if (!isElement(node, "sheet")) {
            continue;
        }
        XlsxSheet sheet;
        const char* name = attributeValue(node, "name");
        const char* state = attributeValue(node, "state");
        const char* id = attributeValue(node, "id");
        sheet.name = QString::fromUtf8(name != nullptr ? name : "");
        sheet.hidden = state != nullptr && std::strcmp(state, "visible") != 0;
        const auto relationship = id != nullptr ? parts.find(id) : parts.end();
        if (relationship == parts.end() || relationship->second.target.empty()) {
            notAWorkbook();
        }
        if (relationship->second.type == "worksheet") {
            ColumnFilter filter{columns.wholeRows, columns.choose, {}};
            filter.head.name = sheet.name;
            filter.head.hidden = sheet.hidden;
            sheet.rows = readCells(package, relationship->second.target, sharedStrings, limits,
                                   budget, std::move(filter));
        } else {
            sheet.chartSheet = relationship->second.type == "chartsheet";
        }
        workbook.sheets.push_back(std::move(sheet));
    }
    if (workbook.sheets.empty()) {
        notAWorkbook();
    }
    return workbook;
}

}  // namespace wexa
