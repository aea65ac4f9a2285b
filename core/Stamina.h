#pragma once
// The player's stamina, spent by dodges and by weapons that cost stamina: a Health by another
// name, so each can be found on its own.
#include "core/Health.h"

namespace minicade {

class Stamina : public Health {};

}  // namespace minicade
