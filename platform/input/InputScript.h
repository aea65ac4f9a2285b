#pragma once
// A timed list of input events in a small text format, one event per line:
//
//   <frame> <event> <arguments>        # a comment runs to the end of the line
//
//   12 keydown Space                   keydown|keyup <Key name>
//   40 mousemove 100 200               mousemove <x> <y>
//   41 mousedown 0 100 200             mousedown|mouseup <button> <x> <y>
//   50 wheel 0.1                       wheel <amount>
//   60 touchdown 0 50 60               touchdown|touchmove|touchup <finger> <x> <y>
//
// Frames are the engine's frame numbers (Time::frameCount); an event takes effect in that frame.
// Event names are not case-sensitive; numbers are read and written without locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"

namespace minicade {

struct ParsedInputScript;

class InputScript {
public:
    struct Entry {
        int64_t frame = 0;
        InputEvent event;
        bool operator==(const Entry&) const = default;
    };
    using Parsed = ParsedInputScript;
    // The last frame a script may name: over a year of play at 60 frames a second. A larger
    // number can never be reached and would overflow once the playback's offset is added.
    static constexpr int64_t kLastFrame = (int64_t{1} << 31) - 1;

    static Parsed parse(std::string_view text);
    // The same format; parse(toText()) gives back an equal script.
    std::string toText() const;

    // Keeps the entries ordered by frame; entries of one frame stay in the order added.
    void add(int64_t frame, const InputEvent& event);
    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    bool operator==(const InputScript&) const = default;

private:
    std::vector<Entry> entries_;
};

// Either a script or the errors, one line of text per bad line ("line 3: ...").
struct ParsedInputScript {
    std::optional<InputScript> script;
    std::string error;
    explicit operator bool() const { return script.has_value(); }
};

// One event as a script line without the frame ("keydown Space").
std::string inputEventText(const InputEvent& event);

}  // namespace minicade
