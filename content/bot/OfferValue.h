#pragma once
// How much the arena bot wants a level-up offer, read as a player reads it: from the button's
// title ("移动速度", or "护符 3级" for a levelled one). Its own simple scale: levels of a weapon it
// holds first, new weapons while it holds few, then the stats that kill crowds faster, and the
// hit points when it is hurt. Unknown titles are worth the least, so the bot still picks one.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace minicade::content {

struct OfferReading {
    std::string id;  // the skill id the title names
    int level = 1;   // the level it brings (1 for stackable offers)
};

// The offer a title names, among the level-up catalogue's ids; none for a title it does not know.
std::optional<OfferReading> readOffer(std::string_view title);

struct BotState {
    // Ids of the weapons the player holds.
    std::vector<std::string> weapons;
    // Hit points against the maximum, 0 to 1.
    float health = 1;
    // Entries of each id among the player's learnt skills, for the offers that stop paying.
    std::map<std::string, int> learnt;
};

float offerValue(const std::optional<OfferReading>& offer, const BotState& state);

// The index of the most wanted title (the first among equals); -1 for an empty list.
int bestOffer(const std::vector<std::string>& titles, const BotState& state);

}  // namespace minicade::content
