#pragma once
// The tap game's interface: the hero's life bar, the time survived with the best time, the
// difficulty level, enemies defeated and coins, and the push-back button, which shows its
// cooldown as a draining cover and the seconds left. Space presses the button too.
namespace minicade {
class Engine;
class Sensor;
}  // namespace minicade

namespace minicade::content {

class TapRun;

inline constexpr const char* kTapAbilityButton = "PushBackButton";

void buildTapHud(Engine& engine, TapRun& run, Sensor& abilityCause);

}  // namespace minicade::content
