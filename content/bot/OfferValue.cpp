#include "content/bot/OfferValue.h"

#include <algorithm>
#include <array>

#include "platform/Text.h"
#include "skills/TranslateManager.h"

namespace minicade::content {

namespace {

constexpr std::array<std::string_view, 5> kWeapons{"amulet", "throwing_gossip", "rotating_gossip", "sword",
                                                   "icepick_gun"};
constexpr std::array<std::string_view, 10> kStats{"attack_speed",       "attack_value", "parallel_bullets_count",
                                                  "penetration",        "max_hp",       "hp_regen",
                                                  "hp_stealth_for_crit", "move_speed_percent", "bullet_size",
                                                  "nearby_lightning"};

// Below this share of its hit points the bot wants healing more than damage.
constexpr float kHurt = 0.6f;
// More weapons than this and a new one is worth less than another level of those held.
constexpr size_t kEnoughWeapons = 3;
// Speed helps the circling; past two choices the enemies are outrun anyway.
constexpr int kEnoughSpeed = 2;

bool isWeapon(std::string_view id) { return std::find(kWeapons.begin(), kWeapons.end(), id) != kWeapons.end(); }

// The title without a trailing " N级", and N (1 when there is none).
std::pair<std::string_view, int> splitLevel(std::string_view title) {
    constexpr std::string_view kSuffix = "级";
    size_t space = title.rfind(' ');
    if (space == std::string_view::npos || !title.ends_with(kSuffix)) return {title, 1};
    std::string_view number = title.substr(space + 1, title.size() - space - 1 - kSuffix.size());
    std::optional<long long> level = parseInt(number);
    if (!level || *level < 1) return {title, 1};
    return {title.substr(0, space), static_cast<int>(*level)};
}

float weaponValue(std::string_view id, const BotState& state) {
    bool held = std::find(state.weapons.begin(), state.weapons.end(), id) != state.weapons.end();
    if (held) return 9;
    if (state.weapons.size() >= kEnoughWeapons) return 3;
    // The ring and the sword's waves hit a crowd more than one enemy.
    if (id == "rotating_gossip") return 9;
    if (id == "sword") return 8.5f;
    return 8;
}

int learntCount(const BotState& state, const std::string& id) {
    auto found = state.learnt.find(id);
    return found == state.learnt.end() ? 0 : found->second;
}

float statValue(const std::string& id, const BotState& state) {
    const bool hurt = state.health < kHurt;
    if (id == "parallel_bullets_count") return 7;
    if (id == "attack_speed" || id == "attack_value") return 6;
    if (id == "move_speed_percent") return learntCount(state, id) < kEnoughSpeed ? 6 : 2;
    if (id == "penetration" || id == "nearby_lightning") return 5;
    if (id == "max_hp") return hurt ? 8 : 3;
    if (id == "hp_regen") return hurt ? 6 : 3;
    if (id == "bullet_size") return 3;
    return 2;  // hp_stealth_for_crit
}

}  // namespace

std::optional<OfferReading> readOffer(std::string_view title) {
    auto [name, level] = splitLevel(trim(title));
    auto matches = [name = name](std::string_view id) { return TranslateManager::t(id) == name; };
    for (std::string_view id : kWeapons)
        if (matches(id)) return OfferReading{std::string(id), level};
    for (std::string_view id : kStats)
        if (matches(id)) return OfferReading{std::string(id), level};
    return std::nullopt;
}

float offerValue(const std::optional<OfferReading>& offer, const BotState& state) {
    if (!offer) return 0;
    return isWeapon(offer->id) ? weaponValue(offer->id, state) : statValue(offer->id, state);
}

int bestOffer(const std::vector<std::string>& titles, const BotState& state) {
    int best = -1;
    float bestValue = -1;
    for (size_t i = 0; i < titles.size(); ++i)
        if (float v = offerValue(readOffer(titles[i]), state); v > bestValue) {
            bestValue = v;
            best = static_cast<int>(i);
        }
    return best;
}

}  // namespace minicade::content
