#pragma once

#include <QString>

#include <pugixml.hpp>

#include <cstddef>
#include <string>

// Helpers over pugixml for the workbook's parts: names are matched by their
// local part, so any namespace prefix a producer chose reads the same.
namespace wexa::xlsx {

[[noreturn]] void notAWorkbook();
[[noreturn]] void tooLarge();

// Names in a sheet are a few characters long: one inline pass beats a call
// to strrchr for each of the million nodes of a large sheet.
inline const char* localName(const char* name) {
    const char* local = name;
    for (const char* p = name; *p != '\0'; ++p) {
        if (*p == ':') {
            local = p + 1;
        }
    }
    return local;
}

// Whether a name's local part is exactly `local`, without a call per compare.
inline bool hasLocalName(const char* name, const char* local) {
    const char* a = localName(name);
    while (*a != '\0' && *a == *local) {
        ++a;
        ++local;
    }
    return *a == *local;
}

inline bool isElement(const pugi::xml_node& node, const char* local) {
    return node.type() == pugi::node_element && hasLocalName(node.name(), local);
}

inline pugi::xml_node firstChild(const pugi::xml_node& node, const char* local) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (isElement(child, local)) {
            return child;
        }
    }
    return {};
}

inline const char* attributeValue(const pugi::xml_node& node, const char* local) {
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        if (hasLocalName(attribute.name(), local)) {
            return attribute.value();
        }
    }
    return nullptr;
}

QString workbookString(const std::string& utf8);
QString elementText(const pugi::xml_node& element);

// A shared-string item or an inline string: its own text, or its rich-text
// runs joined; phonetic runs (the reading aid of East Asian text) are left out.
QString stringItem(const pugi::xml_node& item);

// Parses XML in place; a DTD (and with it any entity declaration) is refused.
void parseXml(pugi::xml_document& document, char* text, std::size_t length,
              unsigned extraFlags = 0);
void parseXml(pugi::xml_document& document, std::string& buffer);

}  // namespace wexa::xlsx
