#pragma once
// The arena's enemy templates, in the order the wave script's template indices name them.
#include <vector>

#include "platform/Template.h"

namespace minicade::content {

const std::vector<Template>& arenaEnemyTemplates();

}  // namespace minicade::content
