/*
 * Turns each frame's mouse and keyboard input into edits of the map. onFrame works around one held
 * object, chosenBuildingItemPreview, and objectOpMode tells what it is: a throwaway preview of a
 * new item (New) or a placed object that was picked up (Move). Letting go, deleting and left
 * clicks branch on that mode. Placements, removals, finished moves, undo and saving go through
 * edits_, while track and forget update the object list and the id-to-template-name table
 * together.
 */
#include "editor/MapEditor.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "core/GameManager.h"
#include "core/RunContext.h"
#include "editor/GridSnap.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/Log.h"
#include "platform/render/Light2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/ui/EventRouter.h"
#include "platform/ui/InputField.h"
#include "platform/ui/TextLabel.h"

namespace minicade {

MapEditor* MapEditor::Instance = nullptr;

namespace {

constexpr int kLeft = 0, kRight = 1;

// A preview shows where a copy would go and does nothing else: a trap must not strike, a
// fountain must not heal, an arrow trap must not fire while it follows the mouse.
void makeInert(GameObject& preview) {
    for (Component* c : preview.componentsInChildren<Component>(true)) {
        // Sprites and lights stay enabled because they are all the user needs to see.
        if (dynamic_cast<SpriteRenderer*>(c) || dynamic_cast<Light2D*>(c)) continue;
        c->enabled(false);
    }
    for (SpriteRenderer* r : preview.componentsInChildren<SpriteRenderer>(true)) {
        Color c = r->color();
        // Scaling the alpha rather than setting it keeps part-transparent sprites fainter than
        // solid ones: 1 becomes 0.6, 0.5 becomes 0.3.
        c.a *= 0.6f;
        r->color(c);
    }
}

std::string positionText(Vec3 p) {
    return "(" + numberText(p.x) + ", " + numberText(p.y) + ", " + numberText(p.z) + ")";
}

std::string clockText() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // The text takes 8 characters and a terminator, so 16 bytes are enough.
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

}  // namespace

void MapEditor::onCreate() {
    Instance = this;
    engine().system<RunContext>().join(static_cast<MapEditorView&>(*this));
}

const std::string* MapEditor::templateNameOf(const GameObject& o) const {
    auto name = gameObjectsHashToNameMap.find(o.instanceId());
    return name != gameObjectsHashToNameMap.end() ? &name->second : nullptr;
}

void MapEditor::onDestroy() {
    // Only the editor that Instance points to clears it, so destroying an older editor leaves a
    // newer one registered.
    if (Instance == this) Instance = nullptr;
    if (auto* run = engine().findSystem<RunContext>()) run->leave(static_cast<const MapEditorView&>(*this));
}

void MapEditor::track(GameObject& o, const std::string& templateName) {
    mapElementsGO.emplace_back(o);
    gameObjectsHashToNameMap[o.instanceId()] = templateName;
}

void MapEditor::forget(const GameObject& o) {
    // Entries whose object has already gone are swept out in the same pass. The object itself must
    // still exist, since its address and id are read here.
    std::erase_if(mapElementsGO, [&](const Ref<GameObject>& r) { return r.get() == &o || !r; });
    gameObjectsHashToNameMap.erase(o.instanceId());
}

const std::vector<Template>* MapEditor::buildingItems() const {
    GameManager* game = RunContext::gameOf(engine());
    return game ? &game->scene().buildingItems : nullptr;
}

const Template* MapEditor::chosenTemplate() const {
    const std::vector<Template>* items = buildingItems();
    if (!items || items->empty()) return nullptr;
    // A set build function marks that a list button has made a choice; until then the first item
    // stands in. The pointer returned leads either to this member or into the game manager's list,
    // so use it at once rather than keep it.
    if (chosenBuildingItem.build) return &chosenBuildingItem;
    return &items->front();
}

void MapEditor::chooseBuildingItem(const std::string& templateName) {
    Log::info("ChooseBuildingButton");
    const std::vector<Template>* items = buildingItems();
    if (!items) return;
    // The first template of that name wins. An unknown name keeps the earlier choice, and a
    // preview of that one is made below.
    for (const Template& t : *items)
        if (t.name == templateName) {
            chosenBuildingItem = t;
            break;
        }
    // A picked-up object goes back where it stood; only a new item's preview is thrown away.
    if (chosenBuildingItemPreview) letGo();
    // Must come after letGo, which reads the old mode to decide between putting a picked-up object
    // back and destroying a preview.
    objectOpMode = ObjectOpMode::New;
    createChosenBuildingItemPreview();
}

void MapEditor::createChosenBuildingItemPreview() {
    const Template* t = chosenTemplate();
    if (!t) {
        Log::warning("the map editor has no building items to place");
        return;
    }
    Vec3 m = mouseWorld();
    GameObject& preview = engine().instantiate(*t, Vec3{m.x, m.y, 0});
    preview.name(t->name + " (preview)");
    makeInert(preview);
    chosenBuildingItemPreview = preview;
}

Vec3 MapEditor::mouseWorld() const {
    Camera* cam = Camera::main(engine());
    Vec2 mouse = engine().system<Input>().mousePosition();
    Vec3 m = cam ? cam->screenToWorldPoint({mouse.x, mouse.y, 0}) : Vec3{mouse.x, mouse.y, 0};
    m.z = 0;
    return m;
}

bool MapEditor::pointerOverUi() const {
    return engine().system<EventRouter>().isOverUi(engine().system<Input>().mousePosition());
}

void MapEditor::onFrame() {
    Input& input = engine().system<Input>();
    // Scrolling comes before the mouse is converted to world coordinates, so the held object is
    // placed by the camera's new position.
    if (enableNearBorderMoveMap) scrollAtEdges();
    Vec3 m = mouseWorld();
    if (chosenBuildingItemPreview) {
        // Snapping happens only while something is held; picking tests the exact mouse point. With
        // a step of 0.05, 1.23 is 24.6 steps, rounds to 25 and becomes 1.25.
        m.x = snapToGrid(m.x, xUnit);
        m.y = snapToGrid(m.y, yUnit);
        chosenBuildingItemPreview->transform().position({m.x, m.y, 0});
    }
    zoomWithWheel();
    if (input.mouseButtonDown(kRight) && chosenBuildingItemPreview && !pointerOverUi()) placeCopy();
    if (input.keyHeldOrTapped(Key::Escape) && chosenBuildingItemPreview) {
        letGo();
        // The held object is gone by now, so the frame number is kept for tookEscape to answer
        // with during the rest of this frame.
        escapeFrame_ = engine().time().frameCount();
    }
    if (input.keyHeldOrTapped(Key::Delete) && chosenBuildingItemPreview) deletePicked();
    bool control = input.keyHeldOrTapped(Key::LeftControl) || input.keyHeldOrTapped(Key::RightControl);
    if (control && input.keyDown(Key::Z)) edits_.UndoMap();
    if (input.mouseButtonDown(kLeft) && !isLeftMousePressed) {
        if (!pointerOverUi()) handleLeftDown(m);
        // Set even when the press landed on the UI, so that press is used up and cannot pick
        // anything until the button is released.
        isLeftMousePressed = true;
    }
    if (input.mouseButtonUp(kLeft)) isLeftMousePressed = false;
}

// Only one direction a frame, horizontal first; the view's centre stays within the map's
// corners, so at most half a screen of the outside shows.
void MapEditor::scrollAtEdges() {
    Camera* cam = Camera::main(engine());
    if (!cam) return;
    Vec2 screen = engine().system<Input>().screenSize();
    Vec2 mouse = engine().system<Input>().mousePosition();
    if (screen.x <= 0 || screen.y <= 0 || !(allowBorderMovingRatio > 0) || !(borderMovingUnitRatio > 0)) return;
    Vec3 lowerLeft = cam->screenToWorldPoint({0, 0, 0});
    Vec3 upperRight = cam->screenToWorldPoint({screen.x, screen.y, 0});
    const float w = upperRight.x - lowerLeft.x, h = upperRight.y - lowerLeft.y;
    // The band is a fraction of the screen and the step a fraction of the visible area, so
    // scrolling keeps pace with the zoom. At the default ratios a screen 1920 pixels wide has
    // bands of 96 pixels, and a view 16 units wide moves 0.16 units a frame.
    const float bandX = screen.x / allowBorderMovingRatio, bandY = screen.y / allowBorderMovingRatio;
    Vec3 step{};
    if (mouse.x < bandX) step.x = -w / borderMovingUnitRatio;
    else if (mouse.x > screen.x - bandX) step.x = w / borderMovingUnitRatio;
    else if (mouse.y < bandY) step.y = -h / borderMovingUnitRatio;
    else if (mouse.y > screen.y - bandY) step.y = h / borderMovingUnitRatio;
    if (step.x == 0 && step.y == 0) return;
    Vec3 at = cam->transform().position() + step;
    if (GameManager* game = RunContext::gameOf(engine())) {
        Vec3 lo = game->scene().mapBorderBottomLeftPointPosition, hi = game->scene().mapBorderTopRightPointPosition;
        // std::clamp needs its lower bound not above the upper one; corners that span no area
        // leave the view unbounded.
        if (hi.x > lo.x && hi.y > lo.y) {
            at.x = std::clamp(at.x, lo.x, hi.x);
            at.y = std::clamp(at.y, lo.y, hi.y);
        }
    }
    cam->transform().position(at);
}

// The wheel scales the view by 1 - 2s; the size stays within its bounds, so a large wheel value
// can neither turn the view inside out nor shrink it to nothing.
void MapEditor::zoomWithWheel() {
    float s = engine().system<Input>().mouseScrollDelta();
    if (s == 0 || !std::isfinite(s)) return;
    VirtualCamera* live = engine().system<CameraRig>().liveCamera();
    Camera* cam = Camera::main(engine());
    float f = live ? live->orthographicSize() : cam ? cam->orthographicSize() : 0;
    if (!(f > 0)) return;
    // A size of 5 with s = 0.1 becomes 4. With s = 1 the product is -5, which the clamp turns into
    // the minimum.
    float next = std::clamp(f * (1 - 2 * s), minOrthographicSize, maxOrthographicSize);
    if (live) live->orthographicSize(next);
    else cam->orthographicSize(next);
}

void MapEditor::placeCopy() {
    const Template* t = chosenTemplate();
    if (!t) return;
    // The preview was snapped earlier in the same frame, so the copy lands on the grid. The
    // preview stays held, ready for the next copy.
    Vec3 at = chosenBuildingItemPreview->transform().position();
    // The delay field is read only for templates that keep a delay, so placing other items never
    // logs a warning about its text.
    float delay = EditedMap::keepsDelay(t->name) ? typedDelay() : 0;
    edits_.PlaceMapObject(*t, at, delay);
}

void MapEditor::letGo() {
    GameObject* held = chosenBuildingItemPreview.get();
    if (!held) return;
    // In Move mode the held object is the placed one itself, not a copy, so it must be put back
    // rather than destroyed.
    if (objectOpMode == ObjectOpMode::Move) held->transform().position(chosenItemOriginalPosition);
    else engine().destroy(*held);
    chosenBuildingItemPreview = nullptr;
}

// Delete removes the picked-up object; a new item's preview is no placed object, so Delete
// lets go of it as Escape does.
void MapEditor::deletePicked() {
    if (objectOpMode == ObjectOpMode::New) {
        letGo();
        return;
    }
    GameObject* held = chosenBuildingItemPreview.get();
    // The editor lets go before the removal, so it no longer holds the object when edits_ takes it
    // away; the raw pointer was fetched first for that reason.
    chosenBuildingItemPreview = nullptr;
    edits_.RemoveMapObject(*held);
}

void MapEditor::handleLeftDown(Vec3 m) {
    const double now = engine().time().time();
    // An empty hand picks up what lies under the mouse; a click on empty ground does nothing.
    if (!chosenBuildingItemPreview) {
        GameObject* o = placedObjectAt(m);
        if (!o) return;
        chosenBuildingItemPreview = o;
        chosenItemOriginalPosition = o->transform().position();
        objectOpMode = ObjectOpMode::Move;
        lastChooseObjectTime = now;
        Log::info("select object: {0}, {1}", o->name(), positionText(chosenItemOriginalPosition));
        return;
    }
    // A new item's preview ignores the left button. A picked-up object ignores it until the
    // interval has passed, so a double click does not drop it at once: picked at 10.0 s, a click
    // at 10.2 s is ignored and one at 10.4 s puts it down.
    if (objectOpMode != ObjectOpMode::Move || now - lastChooseObjectTime <= minChoosingObjectAdjacentInterval) return;
    GameObject& o = *chosenBuildingItemPreview;
    Log::info("place object: {0}, mouse: {1}", o.name(), positionText(m));
    chosenBuildingItemPreview = nullptr;
    // onFrame has already moved the object to its snapped place, so only the finished move is
    // reported.
    edits_.MapObjectMoved(o);
}

GameObject* MapEditor::placedObjectAt(Vec3 m) const {
    // The list is in placement order, so where objects overlap the earliest placed one is picked.
    // The test uses the bounding rectangle of one sprite, edges excluded; an object without a
    // sprite cannot be picked with the mouse.
    for (const Ref<GameObject>& ref : mapElementsGO) {
        GameObject* o = ref.get();
        if (!o) continue;
        auto* r = o->componentInChildren<SpriteRenderer>();
        if (!r) continue;
        Rect b = r->bounds();
        if (m.x > b.x && m.x < b.xMax() && m.y > b.y && m.y < b.yMax()) return o;
    }
    return nullptr;
}

float MapEditor::typedDelay() const {
    std::string text = delayInput ? std::string(trim(delayInput->text())) : std::string();
    std::optional<float> value = parseFloat(text);
    // Infinity and NaN are refused like text that does not parse. A missing input field counts as
    // empty text, and negative numbers pass through. The log shows at most 40 characters of the
    // input.
    if (!value || !std::isfinite(*value)) {
        Log::warning("the arrow delay '{0}' is not a number; 0 is used", text.substr(0, 40));
        return 0;
    }
    return *value;
}

void MapEditor::mapSaved(const std::filesystem::path& path, bool written) {
    if (!statusText) return;
    statusText->text(written ? "地图已保存 " + clockText() + "：" + path.string()
                             : "地图保存失败 " + clockText() + "：" + path.string());
}

bool MapEditor::tookEscape() const {
    // The two tests cover both orders of update: a caller running before onFrame still sees the
    // held object, one running after it sees the frame number.
    return chosenBuildingItemPreview || escapeFrame_ == engine().time().frameCount();
}

}  // namespace minicade
