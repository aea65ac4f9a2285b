/*
 * Turns JSON values into text and back, and holds the non-template helpers that the record
 * templates of the header call. Text from outside is measured for depth before it reaches the
 * parser. The number readers check type and range before touching their target, and report a
 * mismatch through wrongType with the path of the value, which the path helpers build up level by
 * level.
 */
#include "platform/services/Json.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/Log.h"
#include "platform/Text.h"

namespace minicade {

std::string dumpJson(const ordered_json& value, int indent, JsonCharacters characters) {
    const bool ascii = characters == JsonCharacters::Ascii;
    try {
        // Strict goes first because its exception is what reveals bad bytes; such a value is then
        // written a second time.
        return value.dump(indent, ' ', ascii, ordered_json::error_handler_t::strict);
    } catch (const ordered_json::type_error&) {
        // Only bytes that are not UTF-8 fail the strict writer; the replacing one never throws.
        Log::warning("JSON output: bytes that are not UTF-8 are written as U+FFFD");
        return value.dump(indent, ' ', ascii, ordered_json::error_handler_t::replace);
    }
}

std::string dumpCompact(const ordered_json& value) { return dumpJson(value, -1, JsonCharacters::Ascii); }

std::optional<ordered_json> parseJson(std::string_view text, std::string* error) {
    try {
        return ordered_json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        // `error` is written only on failure, so a caller's old text survives a success.
        if (error) *error = e.what();
        return std::nullopt;
    }
}

namespace {

// The deepest nesting of arrays and objects outside strings; stops counting past `limit`.
size_t nestingDepth(std::string_view text, size_t limit) {
    // A flat scan without recursion, so even extreme nesting costs no stack. For [[{}]] it gives
    // 3.
    size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // In "a\"[" the escaped quote leaves the string open, so the bracket after it is not
            // counted.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The guard on depth keeps a stray closing bracket from wrapping the unsigned count;
            // the parser rejects such text later.
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::optional<ordered_json> parseOutsideJson(std::string_view text, std::string* error, size_t maxDepth) {
    // The limit itself is allowed: at 512, a depth of 512 passes and 513 is refused.
    if (nestingDepth(text, maxDepth) > maxDepth) {
        if (error) *error = "arrays and objects nest deeper than " + numberText(maxDepth) + " levels";
        return std::nullopt;
    }
    return parseJson(text, error);
}

namespace json_detail {

ordered_json floatValue(float v) {
    // Infinity and NaN skip the trip through text; the JSON writer prints them as null.
    if (!std::isfinite(v)) return v;
    auto nearest = parseDouble(numberText(v));
    return nearest ? *nearest : static_cast<double>(v);
}

// Returns false in every case, so a reader can log and fail in one return statement.
bool wrongType(const std::string& path, std::string_view expected, const ordered_json& found) {
    Log::warning("JSON: '{0}' should be {1}, found {2}; the text was not used", path.empty() ? "(top level)" : path,
                 expected, found.type_name());
    return false;
}

// "save" and "pesos" give "save.pesos"; at the top level the key stands alone, without a leading
// dot.
std::string memberPath(const std::string& parent, std::string_view key) {
    return parent.empty() ? std::string(key) : parent + "." + std::string(key);
}

std::string elementPath(const std::string& parent, size_t index) {
    return parent + "[" + numberText(index) + "]";
}

bool readDouble(const ordered_json& j, double& out, const std::string& path) {
    // Integers count as numbers too, so 3 is accepted for a double.
    if (!j.is_number()) return wrongType(path, "a number", j);
    double v = j.get<double>();
    if (!std::isfinite(v)) return wrongType(path, "a finite number", j);
    out = v;
    return true;
}

bool readFloat(const ordered_json& j, float& out, const std::string& path) {
    double v = 0;
    if (!readDouble(j, v, path)) return false;
    // Must precede the cast, which is undefined for a double beyond float range: 1e39 is refused,
    // while a tiny 1e-50 passes and becomes 0.
    if (std::fabs(v) > FLT_MAX) return wrongType(path, "a number in float range", j);
    out = static_cast<float>(v);
    return true;
}

std::optional<ordered_json> parseLogged(std::string_view text) {
    std::string error;
    auto json = parseJson(text, &error);
    // parseJson itself logs nothing, so the reason is reported here.
    if (!json) Log::warning("JSON: cannot parse text: {0}", error);
    return json;
}

}  // namespace json_detail

}  // namespace minicade
