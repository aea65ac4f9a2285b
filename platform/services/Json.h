#pragma once
// JSON of a type's fields in declaration order. A type lists its fields once:
//
//   static constexpr auto jsonFields() {
//       return std::tuple{jsonField("pesos", &Save::pesos), jsonField("rage", &Save::rage)};
//   }
//
// toJson writes exactly those fields in that order; fromJson reads them back, keeping the
// current value of every key the text lacks and ignoring keys it does not know. A value of the
// wrong type rejects the whole text and leaves the target as it was.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace minicade {

using ordered_json = nlohmann::ordered_json;

template <class C, class M>
struct JsonField {
    const char* name;
    M C::*member;
};

template <class C, class M>
constexpr JsonField<C, M> jsonField(const char* name, M C::*member) {
    return {name, member};
}

template <class T>
concept JsonRecord = requires { T::jsonFields(); };

// Compact text, pure ASCII: everything outside ASCII is written as \uXXXX escapes, so the text
// survives any byte-oriented channel unchanged.
std::string dumpCompact(const ordered_json& value);

// The one writer of every JSON the program prints or stores: indented by `indent` spaces (-1:
// one line), everything outside ASCII escaped or written as UTF-8. Bytes that are not UTF-8
// become U+FFFD, and a warning says so; it never throws.
enum class JsonCharacters { Ascii, Utf8 };
std::string dumpJson(const ordered_json& value, int indent, JsonCharacters characters);

// Parses a whole JSON text; on failure returns nullopt and, if asked, the reason with its offset.
std::optional<ordered_json> parseJson(std::string_view text, std::string* error = nullptr);

// How deep JSON from outside (a file a user hands to a tool) may nest. Writing and comparing a
// value recurse once per level, so a text nested a hundred thousand deep would exhaust the stack.
inline constexpr size_t kOutsideJsonDepth = 512;
// As parseJson, but a text whose arrays and objects nest deeper than `maxDepth` is refused
// before it is parsed.
std::optional<ordered_json> parseOutsideJson(std::string_view text, std::string* error = nullptr,
                                             size_t maxDepth = kOutsideJsonDepth);

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class>
inline constexpr bool unsupported = false;

// A float is stored as the double nearest to its shortest text, so the writer prints "0.1" for
// 0.1f instead of the double expansion of the float's binary value.
ordered_json floatValue(float v);
bool wrongType(const std::string& path, std::string_view expected, const ordered_json& found);
std::string memberPath(const std::string& parent, std::string_view key);
std::string elementPath(const std::string& parent, size_t index);
bool readFloat(const ordered_json& j, float& out, const std::string& path);
bool readDouble(const ordered_json& j, double& out, const std::string& path);
std::optional<ordered_json> parseLogged(std::string_view text);

template <class I>
bool readInteger(const ordered_json& j, I& out, const std::string& path) {
    if (!j.is_number_integer()) return wrongType(path, "an integer", j);
    bool fits = j.is_number_unsigned() ? std::in_range<I>(j.get<unsigned long long>())
                                       : std::in_range<I>(j.get<long long>());
    if (!fits) return wrongType(path, "an integer in range", j);
    out = j.is_number_unsigned() ? static_cast<I>(j.get<unsigned long long>())
                                 : static_cast<I>(j.get<long long>());
    return true;
}

template <class T>
ordered_json write(const T& v);
template <class T>
bool read(const ordered_json& j, T& out, const std::string& path);

template <JsonRecord T>
ordered_json writeRecord(const T& record) {
    ordered_json obj = ordered_json::object();
    std::apply([&](const auto&... field) { ((obj[field.name] = write(record.*(field.member))), ...); },
               T::jsonFields());
    return obj;
}

template <class M>
bool readMember(const ordered_json& obj, const char* name, M& member, const std::string& path) {
    auto it = obj.find(name);
    if (it == obj.end()) return true;
    return read(*it, member, memberPath(path, name));
}

template <JsonRecord T>
bool readRecord(const ordered_json& j, T& record, const std::string& path) {
    if (!j.is_object()) return wrongType(path, "an object", j);
    bool ok = true;
    std::apply([&](const auto&... field) { ((ok = ok && readMember(j, field.name, record.*(field.member), path)), ...); },
               T::jsonFields());
    return ok;
}

template <class V>
bool readVector(const ordered_json& j, V& out, const std::string& path) {
    if (!j.is_array()) return wrongType(path, "an array", j);
    V items;
    items.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        typename V::value_type item{};
        if (!read(j[i], item, elementPath(path, i))) return false;
        items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
}

template <class T>
ordered_json write(const T& v) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, double> || std::is_same_v<T, std::string>) {
        return v;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(v);
    } else if constexpr (std::is_integral_v<T>) {
        return v;
    } else if constexpr (std::is_same_v<T, float>) {
        return floatValue(v);
    } else if constexpr (IsVector<T>::value) {
        ordered_json items = ordered_json::array();
        for (const auto& item : v) items.push_back(write<typename T::value_type>(item));
        return items;
    } else if constexpr (JsonRecord<T>) {
        return writeRecord(v);
    } else {
        static_assert(unsupported<T>, "this field type has no JSON form");
    }
}

template <class T>
bool read(const ordered_json& j, T& out, const std::string& path) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return wrongType(path, "true or false", j);
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!readInteger(j, raw, path)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return readInteger(j, out, path);
    } else if constexpr (std::is_same_v<T, float>) {
        return readFloat(j, out, path);
    } else if constexpr (std::is_same_v<T, double>) {
        return readDouble(j, out, path);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return wrongType(path, "a string", j);
        out = j.get<std::string>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        return readVector(j, out, path);
    } else if constexpr (JsonRecord<T>) {
        return readRecord(j, out, path);
    } else {
        static_assert(unsupported<T>, "this field type has no JSON form");
    }
}

}  // namespace json_detail

template <JsonRecord T>
ordered_json toJson(const T& record) {
    return json_detail::writeRecord(record);
}

template <JsonRecord T>
bool fromJson(const ordered_json& json, T& record) {
    T copy = record;
    if (!json_detail::readRecord(json, copy, "")) return false;
    record = std::move(copy);
    return true;
}

template <JsonRecord T>
std::string toJsonText(const T& record) {
    return dumpCompact(toJson(record));
}

// Parse and read in one step; a parse error is logged like a wrong type.
template <JsonRecord T>
bool fromJsonText(std::string_view text, T& record) {
    auto json = json_detail::parseLogged(text);
    return json && fromJson(*json, record);
}

}  // namespace minicade
