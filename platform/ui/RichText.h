#pragma once
// Colour tags in a text: "<color=#rrggbb>" or "<color=#rrggbbaa>" colour what follows up to the
// matching "</color>" (tags nest). A tag that is not one of these, or a closing tag without an
// opening one, stays in the text as it is written.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace minicade {

struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

// The text as runs of one colour each, in order; text outside any tag takes `base`. A tag's
// alpha multiplies the base's alpha. Runs of no text are left out.
std::vector<TextRun> parseColorTags(std::string_view text, Color base);
// The text without its colour tags.
std::string stripColorTags(std::string_view text);

}  // namespace minicade
