/*
 * Cuts script text into lines, lines into commands and command values into typed results. Line
 * filtering comes first and keeps lines as written; trimming happens when parseLine splits them.
 * The value readers build on each other, from position through axis and bulletReference down to
 * integer and number, and pass the first error up unchanged. No state is kept between calls.
 */
#include "weapons/BulletScript.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "platform/Text.h"

namespace minicade::bullet_script {

namespace {

// substr shortens the count to the text's length, so a text shorter than the prefix compares
// unequal without reading past its end.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool isCommentOrSeparator(std::string_view line) {
    std::string_view t = trim(line);
    return startsWith(t, "#") || startsWith(t, "----");
}

bool isComment(std::string_view line) { return startsWith(trim(line), "#"); }

// The tests look at the trimmed line, but the line is stored untrimmed. The strings are copies and
// do not depend on the caller's text. With dropSeparators false, a "----" line is kept like any
// other.
std::vector<std::string> keptLines(std::string_view text, bool dropSeparators) {
    std::vector<std::string> out;
    for (std::string_view line : split(text, '\n')) {
        if (trim(line).empty()) continue;
        if (dropSeparators ? isCommentOrSeparator(line) : isComment(line)) continue;
        out.emplace_back(line);
    }
    return out;
}

// One bad item fails the whole list, so callers do not see a partial result. Order and duplicates
// are kept: "2|1|2" gives 2, 1, 2.
template <class T, class Read>
Parsed<std::vector<T>> listOf(std::string_view value, Read read) {
    if (value.empty()) return Parsed<std::vector<T>>::failure("an empty list");
    std::vector<T> items;
    for (std::string_view item : split(value, '|')) {
        auto parsed = read(trim(item));
        if (!parsed) return Parsed<std::vector<T>>::failure(parsed.error());
        items.push_back(*parsed);
    }
    return items;
}

// "4" gives number 4 and leaves bulletIdx at -1. "b[3] - 1.5" gives bulletIdx 3 and offset -1.5,
// since spaces around the sign are trimmed away.
Parsed<Axis> axis(std::string_view part) {
    part = trim(part);
    Axis out;
    if (!startsWith(part, "b[")) {
        auto n = number(part);
        if (!n) return Parsed<Axis>::failure(n.error());
        out.number = *n;
        return out;
    }
    size_t close = part.find(']');
    if (close == std::string_view::npos) return Parsed<Axis>::failure("'" + std::string(part) + "' lacks its ']'");
    auto index = bulletReference(part.substr(0, close + 1));
    if (!index) return Parsed<Axis>::failure(index.error());
    out.bulletIdx = *index;
    std::string_view rest = trim(part.substr(close + 1));
    if (rest.empty()) return out;
    // The sign is required and read apart from the digits, so "b[3]2" is refused instead of being
    // taken as an offset of 2.
    if (rest[0] != '+' && rest[0] != '-')
        return Parsed<Axis>::failure("'" + std::string(part) + "': an offset starts with '+' or '-'");
    auto offset = number(trim(rest.substr(1)));
    if (!offset) return Parsed<Axis>::failure(offset.error());
    out.offset = rest[0] == '-' ? -*offset : *offset;
    return out;
}

}  // namespace

// "bc=3, noop" gives bc with value 3 and noop with an empty value. An empty piece still becomes a
// command with an empty key, which runBulletCommand ignores.
std::vector<Command> parseLine(std::string_view line) {
    std::vector<Command> commands;
    for (std::string_view text : split(line, ',')) {
        size_t eq = text.find('=');
        Command c;
        // Without "=", eq is npos and substr takes the whole piece as the key.
        c.key = std::string(trim(text.substr(0, eq)));
        // "a=1=2" keeps the key a but gets an empty value.
        bool oneEquals = eq != std::string_view::npos && text.find('=', eq + 1) == std::string_view::npos;
        if (oneEquals) c.value = std::string(trim(text.substr(eq + 1)));
        commands.push_back(std::move(c));
    }
    return commands;
}

std::vector<std::string> stageLines(std::string_view text) { return keptLines(text, true); }

std::vector<std::string> fullModeLines(std::string_view text) { return keptLines(trim(text), false); }

std::vector<std::vector<std::string>> sampleGroups(std::string_view text) {
    std::vector<std::vector<std::string>> groups;
    size_t start = 0;
    while (true) {
        // The search covers the whole text and not just line starts, so "a----b" also splits into
        // two groups. A text without the mark gives one group.
        size_t cut = text.find("----", start);
        std::string_view group = text.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start);
        groups.push_back(keptLines(group, false));
        if (cut == std::string_view::npos) return groups;
        // Steps over the four dashes. This may land exactly on the end of the text, which find and
        // substr accept, and gives a last empty group.
        start = cut + 4;
    }
}

Parsed<float> number(std::string_view value) {
    auto v = parseFloat(value);
    // The finite test has to come before the range test, because NaN compares false with any limit
    // and would pass it.
    if (!v || !std::isfinite(*v)) return Parsed<float>::failure("'" + std::string(value) + "' is not a number");
    if (std::fabs(*v) > kLargestNumber)
        return Parsed<float>::failure("'" + std::string(value) + "' is beyond the script's range of ±" +
                                      numberText(static_cast<long long>(kLargestNumber)));
    return *v;
}

Parsed<int> integer(std::string_view value) {
    auto v = parseInt(value);
    // The range is checked before the cast narrows the value, so 3000000000 is an error and not a
    // wrapped int.
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return Parsed<int>::failure("'" + std::string(value) + "' is not an integer");
    return static_cast<int>(*v);
}

Parsed<int> count(std::string_view value) {
    auto v = integer(value);
    if (v && *v < 0) return Parsed<int>::failure("'" + std::string(value) + "' is a negative count");
    return v;
}

Parsed<bool> boolean(std::string_view value) {
    std::string lower(value);
    // tolower is undefined for negative char values other than EOF, hence the cast to unsigned
    // char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    return Parsed<bool>::failure("'" + std::string(value) + "' is neither true nor false");
}

Parsed<std::vector<float>> numberList(std::string_view value) { return listOf<float>(value, number); }
Parsed<std::vector<int>> integerList(std::string_view value) { return listOf<int>(value, integer); }

Parsed<int> bulletReference(std::string_view value) {
    value = trim(value);
    if (!startsWith(value, "b[") || value.size() < 3 || value.back() != ']')
        return Parsed<int>::failure("'" + std::string(value) + "' is not a bullet reference b[N]");
    // Drops the two characters of "b[" and the closing bracket: "b[12]" has size 5, so two
    // characters are read from index 2, giving 12.
    auto index = integer(trim(value.substr(2, value.size() - 3)));
    if (!index) return Parsed<int>::failure(index.error());
    if (*index < 0) return Parsed<int>::failure("bullet reference '" + std::string(value) + "' is below 0");
    return *index;
}

// Both axes are read independently, so "b[2]+1|0" ties x to projectile 2 while y is a plain
// number. Anything but two parts is refused before either is read.
Parsed<Position> position(std::string_view value) {
    std::vector<std::string_view> parts = split(value, '|');
    if (parts.size() != 2) return Parsed<Position>::failure("'" + std::string(value) + "' is not a position X|Y");
    auto x = axis(parts[0]);
    if (!x) return Parsed<Position>::failure(x.error());
    auto y = axis(parts[1]);
    if (!y) return Parsed<Position>::failure(y.error());
    return Position{*x, *y};
}

}  // namespace minicade::bullet_script
