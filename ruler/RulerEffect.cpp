/*
 * Cuts an effect text at its signs and turns the pieces into a resource name and a signed amount.
 */
#include "ruler/RulerEffect.h"

#include <vector>

#include "platform/Text.h"

namespace minicade {

RulerEffect parseRulerEffect(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t from = 0;
    // Running one step past the end pushes the last piece too, so front() has something to read
    // even for a text without signs.
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '+' || text[i] == '-') {
            pieces.push_back(text.substr(from, i - from));
            from = i + 1;
        }
    RulerEffect effect;
    effect.resource = std::string(pieces.front());
    if (pieces.size() == 2) {
        auto n = parseInt(pieces[1]);
        if (n && *n >= -1'000'000'000 && *n <= 1'000'000'000) effect.amount = static_cast<int>(*n);
        else effect.badNumber = true;
    }
    // The cut dropped the sign: "people-10" gave 10, which becomes -10 here.
    if (text.find('-') != std::string_view::npos) effect.amount = -effect.amount;
    return effect;
}

}  // namespace minicade
