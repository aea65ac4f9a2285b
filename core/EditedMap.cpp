/*
 * Rebuilds the saved map in the scene: the file is read, each element's name is looked up among
 * the building items, and a copy of the match is placed. Index i of mapData.mapElements and of
 * mapElementObjectIds means the same element, so anything that reorders or removes entries must
 * change both lists together.
 */
#include "core/EditedMap.h"

#include "core/MapEditorView.h"
#include "core/MapFile.h"
#include "core/Weapon.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace minicade {

namespace {

const Template* buildingItemNamed(const std::vector<Template>& items, const std::string& name) {
    for (const Template& t : items)
        if (t.name == name) return &t;
    return nullptr;
}

}  // namespace

bool EditedMap::keepsDelay(const std::string& templateName) { return templateName.find("arrow") != std::string::npos; }

Weapon* EditedMap::itemWeapon(GameObject& o) { return o.componentInChildren<Weapon>(true); }

void EditedMap::load(Engine& engine, const std::vector<Template>& buildingItems, MapEditorView* editor) {
    MapFileRead read = loadMapFile(mapFilePath());
    mapData = read.map ? std::move(*read.map) : MapData{};
    // Sized before the early return, so both lists have equal length even when nothing was read.
    mapElementObjectIds.assign(mapData.mapElements.size(), 0);
    if (!read.map) return;
    Log::info("map loaded: {0}", toJsonText(mapData));
    for (size_t i = 0; i < mapData.mapElements.size(); ++i) {
        const MapElement& e = mapData.mapElements[i];
        const Template* t = buildingItemNamed(buildingItems, e.name);
        if (!t) {
            Log::warning("map element '{0}' matches no building item; skipped (the file keeps it)", e.name);
            // The element stays listed with id 0, so later indices don't shift.
            continue;
        }
        GameObject& o = engine.instantiate(*t, e.position.vec());
        if (keepsDelay(t->name))
            if (Weapon* w = itemWeapon(o)) w->startAttackDelay = e.delay;
        mapElementObjectIds[i] = o.instanceId();
        if (editor) editor->track(o, e.name);
    }
}

}  // namespace minicade
