/*
 * Turns JSON text into Json values and back, and moves single values between Json and QVariant.
 * Incoming text is scanned for nesting before the parser sees it, and both steps report failure as
 * UnreadableError. The conversions are not a strict round trip: a blob becomes Base64 text, and an
 * array or object becomes its compact text.
 */
#include "support/json.h"

#include "support/errors.h"
#include "support/failure_kinds.h"
#include "support/values.h"

namespace wexa {

QString jsonText(const Json& value, int indent) {
    return fromStd(value.dump(indent, ' ', false, Json::error_handler_t::replace));
}

namespace {

// Counts brackets outside strings only; the parser judges everything else.
void checkNesting(const QByteArray& utf8, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : utf8) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                // Shields just the next character, so in "a\"[" the inner quote does not end the
                // string and the bracket is not counted.
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 64 the 64th open bracket passes and the 65th throws.
            if (++depth > maxDepth) {
                throw UnreadableError(
                    QStringLiteral("Malformed JSON: nested deeper than %1 levels").arg(maxDepth));
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

}  // namespace

Json parseJson(const QByteArray& utf8, int maxDepth) {
    checkNesting(utf8, maxDepth);
    try {
        return Json::parse(utf8.constBegin(), utf8.constEnd());
    } catch (const Json::exception& e) {
        throw UnreadableError(
            QStringLiteral("Malformed JSON: %1").arg(QString::fromUtf8(e.what())));
    }
}

Json toJson(const QVariant& value) {
    // Must come before the switch: a null string would otherwise reach toString and come out as ""
    // instead of null.
    if (!value.isValid() || value.isNull()) {
        return nullptr;
    }
    switch (value.typeId()) {
        case QMetaType::Bool:
            return value.toBool();
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Long:
            return value.toLongLong();
        case QMetaType::Double:
        case QMetaType::Float:
            return value.toDouble();
        case QMetaType::QByteArray:
            return toStd(QString::fromLatin1(value.toByteArray().toBase64()));
        default:
            return toStd(value.toString());
    }
}

QVariant fromJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded:
            return {};
        case Json::value_t::boolean:
            return value.get<bool>();
        case Json::value_t::number_integer:
            return static_cast<qint64>(value.get<std::int64_t>());
        // The parser stores 12 as unsigned and -12 as signed; both leave as qint64, so callers see
        // one integer type.
        case Json::value_t::number_unsigned:
            return static_cast<qint64>(value.get<std::uint64_t>());
        case Json::value_t::number_float:
            return value.get<double>();
        case Json::value_t::string:
            return fromStd(value.get<std::string>());
        case Json::value_t::binary:
        case Json::value_t::array:
        case Json::value_t::object:
            return jsonText(value);
    }
    return {};
}

QString jsonScalarText(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string:
            // dump would add quotes and escapes, so a string bypasses jsonText.
            return fromStd(value.get<std::string>());
        case Json::value_t::null:
        case Json::value_t::discarded:
            return {};
        case Json::value_t::number_float:
            return realText(value.get<double>());
        case Json::value_t::boolean:
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::binary:
        case Json::value_t::array:
        case Json::value_t::object:
            return jsonText(value);
    }
    return {};
}

}  // namespace wexa
