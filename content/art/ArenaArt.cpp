#include "content/art/ArenaArt.h"

namespace minicade::content {

void registerArenaArt(Engine&) {}

}  // namespace minicade::content
