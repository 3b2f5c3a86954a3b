#pragma once

#include "catalogue/xlsx_package.h"

#include <map>
#include <string>

// The relationship parts that tie a package's parts together.
namespace wexa::xlsx {

struct Relationship {
    std::string type;    // the last segment of the type URI
    std::string target;  // a part name inside the package, or empty
};

// The folder of a part name, with its trailing slash ("" at the root).
std::string folderOf(const std::string& part);

// A relationship's target as a part name; a target that leaves the package
// (external, or climbing above its root) is refused.
std::string resolveTarget(const std::string& sourceFolder, const std::string& target);

// The relationships of `part` ("" for the package's own) by id; a missing
// relationships part is refused when `required`, and empty otherwise.
std::map<std::string, Relationship> readRelationships(Package& package, const std::string& part,
                                                      bool required);

}  // namespace wexa::xlsx
