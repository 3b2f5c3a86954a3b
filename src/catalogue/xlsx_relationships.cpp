/*
 * Finds which part of a package points to which, by reading the `.rels` part that belongs to a
 * given part. readRelationships derives that part's name, parses it and stores one entry per id,
 * with each internal target turned into a full part name by resolveTarget. An external target is
 * kept with an empty name, so a caller can tell that it leads to no part.
 */
#include "catalogue/xlsx_relationships.h"

#include <cstring>
#include <vector>

namespace wexa::xlsx {

namespace {

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and the package itself, named "", gives
// "_rels/.rels".
std::string relationshipsPartOf(const std::string& part) {
    const std::string folder = folderOf(part);
    return folder + "_rels/" + part.substr(folder.size()) + ".rels";
}

}  // namespace

std::string folderOf(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

std::string resolveTarget(const std::string& sourceFolder, const std::string& target) {
    // A leading slash means the package root; any other target starts at the source's folder. From
    // "xl/", "../docs/a.xml" becomes "docs/a.xml".
    std::string path =
        !target.empty() && target[0] == '/' ? target.substr(1) : sourceFolder + target;
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string segment = path.substr(start, end - start);
        if (segment == "..") {
            // A ".." with no folder left to leave would climb above the root.
            if (segments.empty()) {
                notAWorkbook();
            }
            segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    if (segments.empty()) {
        notAWorkbook();
    }
    std::string resolved;
    for (const std::string& segment : segments) {
        if (!resolved.empty()) {
            resolved += '/';
        }
        resolved += segment;
    }
    return resolved;
}

std::map<std::string, Relationship> readRelationships(Package& package, const std::string& part,
                                                      bool required) {
    std::map<std::string, Relationship> relationships;
    const std::string name = relationshipsPartOf(part);
    if (!required && !package.has(name)) {
        return relationships;
    }
    std::string buffer = package.read(name);
    pugi::xml_document document;
    parseXml(document, buffer);
    const pugi::xml_node root = document.document_element();
    const std::string folder = folderOf(part);
    for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
        if (!isElement(node, "Relationship")) {
            continue;
        }
        const char* id = attributeValue(node, "Id");
        const char* type = attributeValue(node, "Type");
        const char* target = attributeValue(node, "Target");
        const char* mode = attributeValue(node, "TargetMode");
        if (id == nullptr || type == nullptr || target == nullptr) {
            continue;
        }
        Relationship relationship;
        // Only what follows the last slash is kept, so callers compare a short word such as
        // "worksheet".
        const char* slash = std::strrchr(type, '/');
        relationship.type = slash != nullptr ? slash + 1 : type;
        if (mode == nullptr || std::strcmp(mode, "External") != 0) {
            relationship.target = resolveTarget(folder, target);
        }
        // With a repeated id the first entry stays, as emplace does not replace.
        relationships.emplace(id, std::move(relationship));
    }
    return relationships;
}

}  // namespace wexa::xlsx
