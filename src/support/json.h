#pragma once

#include <QString>
#include <QVariant>

#include <nlohmann/json.hpp>

// JSON keeps key order (ordered_json), writes 12.0 as 12.0 and non-ASCII text
// as it is. Qt's JSON sorts keys, so it is not used for anything we write.
namespace wexa {

using Json = nlohmann::ordered_json;

inline std::string toStd(const QString& text) {
    return text.toStdString();
}
inline QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// Compact text (no blanks) or indented text; invalid UTF-8 is replaced, never thrown.
QString jsonText(const Json& value, int indent = -1);
// How deeply arrays and objects may nest in JSON we read. Deeper values would
// take the JSON library's recursive copy and printing beyond the stack.
inline constexpr int kJsonMaxDepth = 64;

// Parses JSON text; throws ArgumentError with the parser's message on bad
// input, and before parsing when arrays and objects nest deeper than maxDepth.
Json parseJson(const QByteArray& utf8, int maxDepth = kJsonMaxDepth);

// A stored value as JSON: null, integer, real, text, blob as Base64 text.
Json toJson(const QVariant& value);
// A JSON scalar as a stored value; arrays and objects become their compact text.
QVariant fromJson(const Json& value);

// The "text form" of a JSON value: strings as they are, numbers as their
// digits (12 gives "12", 12.0 gives "12.0"), booleans "true"/"false", null "".
QString jsonScalarText(const Json& value);

}  // namespace wexa
