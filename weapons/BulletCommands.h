#pragma once
// The commands of the bullet script: what one command does to the shot being prepared, to the
// weapon, or to the projectiles the weapon remembers (its cache).
#include <string>

#include "weapons/BulletScript.h"

namespace minicade {

class RangedWeapon;
struct BulletShot;

struct CommandOutcome {
    enum class Kind {
        Next,  // go on with the next command
        Wait,  // suspend the shot for `seconds`, then go on
        Stop,  // end the shot without firing and without advancing the line ("noop")
        Fail,  // end the shot at this command; `error` says why
    };
    Kind kind = Kind::Next;
    float seconds = 0;
    std::string error;

    static CommandOutcome next() { return {}; }
    static CommandOutcome fail(std::string why) { return {Kind::Fail, 0, std::move(why)}; }
};

// Runs one command. A key that is not a command is ignored.
CommandOutcome runBulletCommand(RangedWeapon& weapon, BulletShot& shot, const bullet_script::Command& command);

}  // namespace minicade
