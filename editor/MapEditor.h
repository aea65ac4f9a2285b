#pragma once
// The in-scene map editor. It keeps the objects of the map it manages and the building-item
// name each was made from; the game manager reads and writes the map file from these.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade {

class GameObject;

class MapEditor : public Component {
public:
    static MapEditor* Instance;

    std::vector<Ref<GameObject>> mapElementsGO;
    // Object instance id -> building-item template name.
    std::unordered_map<uint64_t, std::string> gameObjectsHashToNameMap;

    void track(GameObject& o, const std::string& templateName);
    void forget(const GameObject& o);

protected:
    void onCreate() override;
    void onDestroy() override;
};

}  // namespace minicade
