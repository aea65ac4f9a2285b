#pragma once
// An answer's effect text read as a change of one resource: "people+5" adds 5 to people,
// "people-10" takes 10 away. The text is cut at every "+" and "-"; with exactly two pieces the
// second is the amount, otherwise the amount is 0; a "-" anywhere makes it negative.
#include <string>
#include <string_view>

namespace minicade {

struct RulerEffect {
    std::string resource;  // the first piece: "food", "economy", "people", "military" or anything else
    int amount = 0;
    // The amount's text was there but is not a whole number (it counts 0).
    bool badNumber = false;
};

RulerEffect parseRulerEffect(std::string_view text);

}  // namespace minicade
