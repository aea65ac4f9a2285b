#pragma once
// MINICADE_ASSERT(condition, "why"): an invariant of the engine's own data (a registry entry that
// must be there, an index slot that must match, a pooled record that must not be freed twice).
// Without NDEBUG (debug and sanitizer builds) a broken one writes the condition, the reason and
// the place to standard error and aborts, before the damage spreads. With NDEBUG (release
// builds) it compiles to nothing and the condition is not evaluated.
//
// Never for what comes from outside (files, scripts, saves, settings, input, the network): bad
// outside data is logged and the game goes on.

#ifdef NDEBUG
// sizeof keeps the names in the condition used, so that a value checked only here warns nowhere.
#define MINICADE_ASSERT(condition, why) static_cast<void>(sizeof(!(condition)))
#else
#define MINICADE_ASSERT(condition, why) \
    ((condition) ? static_cast<void>(0) : ::minicade::invariantBroken(#condition, why, __FILE__, __LINE__))
#endif

namespace minicade {

[[noreturn]] void invariantBroken(const char* condition, const char* why, const char* file, int line);

}  // namespace minicade
