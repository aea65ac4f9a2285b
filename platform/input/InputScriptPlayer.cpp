/*
 * Steps a cursor through a script ordered by frame and feeds Input the entries that have come due,
 * once when play is called and again at each frame end.
 */
#include "platform/input/InputScriptPlayer.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/Input.h"

namespace minicade {

void InputScriptPlayer::play(InputScript script, int64_t frameOffset) {
    script_ = std::move(script);
    // The cursor and offset must be set before feedDue, which reads both.
    next_ = 0;
    offset_ = frameOffset;
    feedDue();
}

bool InputScriptPlayer::play(std::string_view text, int64_t frameOffset) {
    auto parsed = InputScript::parse(text);
    if (!parsed) {
        for (std::string_view line : split(parsed.error, '\n')) Log::error("input script: {0}", line);
        return false;
    }
    play(std::move(*parsed.script), frameOffset);
    return true;
}

void InputScriptPlayer::stop() {
    script_ = {};
    next_ = 0;
}

void InputScriptPlayer::feedDue() {
    if (finished()) return;
    Input& input = engine_.system<Input>();
    const auto& entries = script_.entries();
    // Stops at the first entry not yet due, which is enough because entries are sorted. With an
    // offset of 100, an entry for frame 12 is fed once effectFrame() reaches 112.
    while (next_ < entries.size() && entries[next_].frame + offset_ <= input.effectFrame())
        input.feed(entries[next_++].event);
}

}  // namespace minicade
