#pragma once
// What the realm thinks of its ruler once the last situation is answered, read from the four
// resources: loved when the people are content, hated when they are not, feared in between.
#include <string>

namespace minicade {

struct RulerResources {
    int food = 0, economy = 0, people = 0, military = 0;
};

enum class RulerVerdictKind { Loved, Feared, Hated };

RulerVerdictKind rulerVerdictKind(const RulerResources& r);
// The verdict as shown to the player, a few Chinese sentences.
std::string rulerVerdictText(const RulerResources& r);
// "loved", "feared" or "hated", for summaries.
const char* rulerVerdictName(RulerVerdictKind kind);

}  // namespace minicade
