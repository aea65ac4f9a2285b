#include "content/arena/ArenaEnemies.h"

namespace minicade::content {

const std::vector<Template>& arenaEnemyTemplates() {
    static const std::vector<Template> templates;
    return templates;
}

}  // namespace minicade::content
