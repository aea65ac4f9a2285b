#pragma once
// Private to the engine's sources.
#include <vector>

#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace minicade {

// The object and all its descendants, parents before their children.
inline void collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* c : root.transform().children()) collectSubtree(c->gameObject(), out);
}

}  // namespace minicade
