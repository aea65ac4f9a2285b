#include "enemies/LootContainer.h"

namespace minicade {

void LootContainer::DropLoot() {}

}  // namespace minicade
