#pragma once
// The in-scene map editor, active when the arena runs in editor mode. A list button makes a
// preview of its building item follow the mouse on the grid; the right button places copies of
// it; the left button picks a placed object up and, after a short pause, puts it down again;
// Escape lets go (a picked-up object returns to where it stood), Delete removes the picked-up
// object, Ctrl+Z takes back the last placement since the last save, the wheel zooms and the
// screen edges scroll the view, Ctrl+S (read by the player's keys) saves. The map's element list
// is the run's; the edits that keep it in step with the editor's objects are `edits()`.
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/MapEditorView.h"
#include "editor/MapEdits.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Template.h"

namespace minicade {

class GameObject;
class InputField;
class TextLabel;

class MapEditor : public Component, public MapEditorView {
public:
    enum class ObjectOpMode { New = 0, Move = 1 };

    static MapEditor* Instance;

    // The building item a list button chose last; the first item until one is chosen.
    Template chosenBuildingItem;
    Ref<GameObject> chosenBuildingItemPreview;
    Vec3 chosenItemOriginalPosition;
    Ref<InputField> delayInput;
    // Shows when and where the map was last saved.
    Ref<TextLabel> statusText;
    float allowBorderMovingRatio = 20;
    float borderMovingUnit = 0.05f;
    float borderMovingUnitRatio = 100;
    bool enableNearBorderMoveMap = true;
    float minChoosingObjectAdjacentInterval = 0.3f;
    double lastChooseObjectTime = 0;
    bool isLeftMousePressed = false;
    std::vector<Ref<GameObject>> mapElementsGO;
    ObjectOpMode objectOpMode = ObjectOpMode::Move;
    // Object instance id -> building-item template name.
    std::unordered_map<uint64_t, std::string> gameObjectsHashToNameMap;
    float xUnit = 0.05f, yUnit = 0.05f;
    // The zoom stays within these orthographic sizes (half the visible height in world units).
    float minOrthographicSize = 1.5f, maxOrthographicSize = 30;

    MapEdits& edits() { return edits_; }

    void track(GameObject& o, const std::string& templateName) override;
    void forget(const GameObject& o);
    // The managed objects in the order they were placed (entries may have gone since).
    const std::vector<Ref<GameObject>>& placedObjects() const { return mapElementsGO; }
    // The building item `o` was made from; null for an object the editor never tracked.
    const std::string* templateNameOf(const GameObject& o) const;
    bool saveMap() override { return edits_.SaveMap(); }

    // A list button was clicked: the item of that name follows the mouse as a new item.
    void chooseBuildingItem(const std::string& templateName);
    void createChosenBuildingItemPreview();
    // The save's outcome, shown on the status line.
    void mapSaved(const std::filesystem::path& path, bool written);
    // Escape belongs to the editor this frame (it holds or just let go of an object), not to the menu.
    bool tookEscape() const override;
    // The delay typed for "arrow" items; an empty or non-numeric text counts 0 (logged).
    float typedDelay() const;

protected:
    void onCreate() override;
    void onDestroy() override;
    void onFrame() override;

private:
    const Template* chosenTemplate() const;
    Vec3 mouseWorld() const;
    void scrollAtEdges();
    void zoomWithWheel();
    void placeCopy();
    void letGo();
    void deletePicked();
    void handleLeftDown(Vec3 m);
    GameObject* placedObjectAt(Vec3 m) const;
    bool pointerOverUi() const;

    const std::vector<Template>* buildingItems() const;

    MapEdits edits_{*this};
    int64_t escapeFrame_ = -1;
};

}  // namespace minicade
