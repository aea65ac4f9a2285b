#pragma once
// The arena's boss (wave template 4): a 2 x 2 knight with two circling fireballs, three stages by
// hit points, each with its own command script, bullet pattern, tint and look.
#include "platform/Template.h"

namespace minicade::content {

Template arenaBossTemplate();

}  // namespace minicade::content
