/*
 * Converts between script text and a list of input events ordered by frame. Parsing splits the
 * text into lines and each line into words, finds the event name in one syntax table and reads the
 * arguments by event type; writing takes its names from the same table, so the two directions
 * agree. Errors are collected over the whole text, and one bad line is enough to yield no script.
 * Both ways of filling a script leave it sorted by frame, which the binary search for later
 * insertions relies on.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/Text.h"
#include "platform/input/Input.h"

namespace minicade {

namespace {

using Type = InputEvent::Type;

struct EventSyntax {
    std::string_view name;
    Type type;
    std::string_view arguments;  // for the error text
    int argumentCount;
};

// Names have to be lower case here, because the lookup lowers the script's word before comparing.
// argumentCount has to match what readArguments indexes for that type, since it does no bounds
// checks of its own.
constexpr EventSyntax kSyntax[] = {
    {"keydown", Type::KeyDown, "<key>", 1},
    {"keyup", Type::KeyUp, "<key>", 1},
    {"mousemove", Type::MouseMove, "<x> <y>", 2},
    {"mousedown", Type::MouseDown, "<button> <x> <y>", 3},
    {"mouseup", Type::MouseUp, "<button> <x> <y>", 3},
    {"wheel", Type::Wheel, "<amount>", 1},
    {"touchdown", Type::TouchDown, "<finger> <x> <y>", 3},
    {"touchmove", Type::TouchMove, "<finger> <x> <y>", 3},
    {"touchup", Type::TouchUp, "<finger> <x> <y>", 3},
};

const EventSyntax* syntaxFor(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const EventSyntax& s : kSyntax)
        if (s.name == lower) return &s;
    return nullptr;
}

// Each enumerator has a row, so the final return only serves a value outside the enumeration and
// keeps the reference valid.
const EventSyntax& syntaxFor(Type type) {
    for (const EventSyntax& s : kSyntax)
        if (s.type == type) return s;
    return kSyntax[0];
}

// The returned views point into `line`, so the text must outlive them. Whitespace includes '\r',
// so a file with Windows line endings parses the same: "12  keydown Space\r" gives three words.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // Trailing blanks leave `start` at the end of the line; without this test they would add
        // an empty word and upset the argument count.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Refuses infinities and NaN as well as unreadable text. A NaN wheel amount would make an event
// compare unequal to itself.
std::optional<float> finiteNumber(std::string_view s) {
    auto v = parseFloat(s);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

// `limit` is exclusive: with a limit of 3, the values 0 to 2 pass and 3 fails. The range is
// checked before the cast, so narrowing to int cannot change the value.
std::optional<int> smallCount(std::string_view s, int limit) {
    auto v = parseInt(s);
    if (!v || *v < 0 || *v >= limit) return std::nullopt;
    return static_cast<int>(*v);
}

// Reads the arguments of one event; an error text names what is wrong.
std::string readArguments(const EventSyntax& syntax, const std::vector<std::string_view>& args, InputEvent& e) {
    e.type = syntax.type;
    switch (syntax.type) {
        case Type::KeyDown:
        case Type::KeyUp: {
            auto key = keyFromName(args[0]);
            if (!key) return format("unknown key '{0}'", args[0]);
            e.key = *key;
            return {};
        }
        case Type::Wheel: {
            auto amount = finiteNumber(args[0]);
            if (!amount) return format("bad wheel amount '{0}'", args[0]);
            e.wheel = *amount;
            return {};
        }
        default: break;
    }
    // Index of x within the arguments: 0 for mousemove, 1 where a button or finger comes first.
    // For "mousedown 0 100 200" the button is args[0], x is args[1] and y is args[2].
    size_t first = 0;
    if (syntax.type != Type::MouseMove) {
        bool mouse = syntax.type == Type::MouseDown || syntax.type == Type::MouseUp;
        // Buttons are bounded by the number Input has; fingers get a wide bound, with 1048575 as
        // the highest accepted.
        auto index = smallCount(args[0], mouse ? Input::kMouseButtons : 1 << 20);
        if (!index) return format(mouse ? "bad mouse button '{0}'" : "bad finger '{0}'", args[0]);
        (mouse ? e.button : e.finger) = *index;
        first = 1;
    }
    auto x = finiteNumber(args[first]), y = finiteNumber(args[first + 1]);
    if (!x || !y) return format("bad position '{0} {1}'", args[first], args[first + 1]);
    e.position = {*x, *y};
    return {};
}

// One line without its comment; an empty error and no event for a blank line.
std::string parseLine(std::string_view line, std::optional<InputScript::Entry>& out) {
    // Without a '#', find returns npos and substr keeps the whole line. A '#' also cuts in the
    // middle of a word, so "Space#jump" reads as "Space". A line holding only a comment counts as
    // blank.
    auto w = words(line.substr(0, line.find('#')));
    if (w.empty()) return {};
    auto frame = parseInt(w[0]);
    if (!frame || *frame < 0) return format("bad frame number '{0}'", w[0]);
    if (*frame > InputScript::kLastFrame) return format("frame {0} is beyond the last, {1}", w[0], InputScript::kLastFrame);
    if (w.size() < 2) return "an event name is missing";
    const EventSyntax* syntax = syntaxFor(w[1]);
    if (!syntax) return format("unknown event '{0}'", w[1]);
    std::vector<std::string_view> args(w.begin() + 2, w.end());
    // The count must match exactly, so surplus words are an error too. This has to come before
    // readArguments, which indexes the arguments unchecked.
    if (static_cast<int>(args.size()) != syntax->argumentCount)
        return format("'{0}' takes {1}", syntax->name, syntax->arguments);
    InputScript::Entry entry{*frame, {}};
    if (auto error = readArguments(*syntax, args, entry.event); !error.empty()) return error;
    // Set only once everything has been read, so a failing line leaves `out` empty.
    out = entry;
    return {};
}

}  // namespace

InputScript::Parsed InputScript::parse(std::string_view text) {
    InputScript script;
    std::vector<Entry>& entries = script.entries_;
    std::string errors;
    int lineNumber = 0;
    for (std::string_view line : split(text, '\n')) {
        // Blank and comment lines count as well, so the number in an error matches the line in the
        // file.
        ++lineNumber;
        std::optional<Entry> entry;
        std::string error = parseLine(line, entry);
        if (!error.empty()) {
            if (!errors.empty()) errors += '\n';
            errors += format("line {0}: {1}", lineNumber, error);
        } else if (entry) {
            entries.push_back(*entry);
        }
    }
    // Reading goes on after a bad line so that all errors are reported together; the entries
    // gathered so far are dropped.
    if (!errors.empty()) return {std::nullopt, errors};
    // One sort instead of an ordered insert per line, which made a file out of frame order
    // quadratic to load; stable, so the events of one frame keep the file's order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    return {std::move(script), {}};
}

// Finds the first entry with a later frame and inserts before it. With frames 5, 5, 9, a new entry
// for 5 goes to index 2, behind its equals. Events added in ascending frame order land at the end,
// so nothing has to be moved.
void InputScript::add(int64_t frame, const InputEvent& event) {
    auto at = std::upper_bound(entries_.begin(), entries_.end(), frame,
                               [](int64_t f, const Entry& e) { return f < e.frame; });
    entries_.insert(at, Entry{frame, event});
}

// Writes the arguments in the order readArguments takes them; a change to one needs the same
// change in the other.
std::string inputEventText(const InputEvent& e) {
    const EventSyntax& syntax = syntaxFor(e.type);
    std::string out(syntax.name);
    auto position = [&] { return " " + numberText(e.position.x) + " " + numberText(e.position.y); };
    switch (e.type) {
        case Type::KeyDown:
        case Type::KeyUp: out += " " + std::string(keyName(e.key)); break;
        case Type::Wheel: out += " " + numberText(e.wheel); break;
        case Type::MouseMove: out += position(); break;
        case Type::MouseDown:
        case Type::MouseUp: out += " " + numberText(e.button) + position(); break;
        case Type::TouchDown:
        case Type::TouchMove:
        case Type::TouchUp: out += " " + numberText(e.finger) + position(); break;
    }
    return out;
}

std::string InputScript::toText() const {
    std::string out;
    for (const Entry& e : entries_) out += numberText(e.frame) + " " + inputEventText(e.event) + "\n";
    return out;
}

}  // namespace minicade
