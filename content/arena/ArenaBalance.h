#pragma once
// The run's economy: experience per level, the coin prices of weapon upgrades, revives and the
// share of the run's coins credited to the profile at each way out of a run. The enemies' hit
// points and the weapons' damage live with their templates.
#include <vector>

namespace minicade::content {

// Experience from level k+1 to k+2. A kill is worth 1 or 2, so the first level comes within
// half a minute, the next ones within the first minutes, and the later ones stretch out; a full
// run of about a thousand enemies with most gems picked up ends near level 18, enough to have two
// or three weapons well levelled for the boss.
inline const std::vector<int> kArenaXpTable{4,  8,  12, 16, 20,  25,  30,  36,  42,  48,  55,  62, 70,
                                            78, 86, 95, 105, 115, 125, 135, 150, 165, 180, 200, 220};

// Coins for the next level of the weapon in hand, by its current level (0 to 7). Enemies drop
// a third to half a coin each, so a full run of about a thousand enemies buys five or six.
inline const std::vector<int> kArenaWeaponPrices{15, 25, 40, 55, 70, 90, 110, 140};

// Revives per run, by advert or by the automatic respawn.
inline constexpr int kArenaMaxRevives = 2;

// The share of the run's coins credited to the profile: all of them through the portal of a
// finished level, half after a death, a third when the player leaves a run that is still going.
inline constexpr float kRewardRatioLevelFinished = 1.0f;
inline constexpr float kRewardRatioAfterDeath = 0.5f;
inline constexpr float kRewardRatioLeavingRun = 0.3f;

}  // namespace minicade::content
