#pragma once
// The text forms of the bullet script: a script is lines separated by line feeds; a line is
// commands separated by ","; a command is a key, optionally "=" and a value. These functions cut
// texts into lines and commands and read the value forms. Each value reader returns the value or
// an error text; none throws.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace minicade::bullet_script {

// A value or the reason there is none.
template <class T>
class Parsed {
public:
    Parsed(T value) : value_(std::move(value)) {}
    static Parsed failure(std::string error) { return Parsed(std::move(error), 0); }
    explicit operator bool() const { return value_.has_value(); }
    const T& operator*() const { return *value_; }
    const T* operator->() const { return &*value_; }
    const std::string& error() const { return error_; }

private:
    Parsed(std::string error, int) : error_(std::move(error)) {}
    std::optional<T> value_;
    std::string error_;
};

struct Command {
    // Trimmed text before the first "=".
    std::string key;
    // Trimmed text after the "=" when the command holds exactly one; empty otherwise.
    std::string value;
};

// The commands of one line, left to right.
std::vector<Command> parseLine(std::string_view line);

// A stage script cut at weapon start: lines not blank, not "#" comments and not "----"
// separators (both recognised after trimming), kept as written.
std::vector<std::string> stageLines(std::string_view text);
// The lines of a script without stages: trimmed text, lines not blank and not "#" comments
// ("----" is an ordinary line here).
std::vector<std::string> fullModeLines(std::string_view text);
// The groups of a random-sample stage text, cut at every "----"; each group's lines filtered as
// for fullModeLines. A group may come out empty.
std::vector<std::vector<std::string>> sampleGroups(std::string_view text);

// The largest size a script number may have. Angles, offsets, speed factors and seconds are
// multiplied by bullet counts and speeds; anything larger would overflow a float on the way.
inline constexpr float kLargestNumber = 1e6f;

// Value forms. Numbers use a full stop, must be finite and at most kLargestNumber in size;
// whole-text reads only.
Parsed<float> number(std::string_view value);
Parsed<int> integer(std::string_view value);
// An integer of at least 0: how many of something.
Parsed<int> count(std::string_view value);
// "true" or "false" in any letter case.
Parsed<bool> boolean(std::string_view value);
// Items separated by "|"; at least one, each a number (or an integer).
Parsed<std::vector<float>> numberList(std::string_view value);
Parsed<std::vector<int>> integerList(std::string_view value);
// "b[N]" with N ≥ 0; the N.
Parsed<int> bulletReference(std::string_view value);

// One axis of a position: a number, or a bullet reference with an optional signed offset.
struct Axis {
    int bulletIdx = -1;  // -1: a plain number
    float number = 0;
    float offset = 0;
};
struct Position {
    Axis x, y;
    // The index of the last reference read (y's if both have one), -1 when neither has one.
    int bulletIdx() const { return y.bulletIdx >= 0 ? y.bulletIdx : x.bulletIdx; }
};
// "X|Y", each part a number or b[N] followed by nothing, "+D" or "-D".
Parsed<Position> position(std::string_view value);

}  // namespace minicade::bullet_script
