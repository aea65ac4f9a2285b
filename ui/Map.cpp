/*
 * Rebuilds the markers and the fog on each activation, and handles zoom and panning every frame.
 * World positions become ratios of the floor and then map units, for the player's marker and the
 * teleporter icons alike; neither is placed again until the next activation. Panning keeps its
 * state in startDragging and two start positions, which onFrame records on the press and drag()
 * reads.
 */
#include "ui/Map.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/MapWayPoint.h"
#include "core/Player.h"
#include "core/RunContext.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIManager.h"

namespace minicade {

namespace {
RectTransform* rectOf(Component* c) { return c ? c->gameObject().component<RectTransform>() : nullptr; }

// Nearest integer, ties to even.
float quantise(float v, float unit) { return unit > 0 ? std::nearbyint(v / unit) * unit : v; }
}  // namespace

// The ratio is 0 at the border's bottom left and 1 at the far edges, and it is not clamped, so a
// position off the floor lands outside the map. With a left border of -50 and a width of 100, x =
// 25 gives 0.75, or 225 map units.
Vec2 Map::getPositionRatioInMap(Vec3 pos) const {
    GameManager* game = RunContext::gameOf(engine());
    // A size that is not positive, NaN included, yields (0, 0) rather than a division by zero.
    if (!game || !(game->scene().tilemapWidth > 0) || !(game->scene().tilemapHeight > 0)) return {};
    Vec2 r{(pos.x - game->scene().mapBorderBottomLeftPointPosition.x) / game->scene().tilemapWidth,
           (pos.y - game->scene().mapBorderBottomLeftPointPosition.y) / game->scene().tilemapHeight};
    Log::info("player position ratio: {0}, {1}", r.x, r.y);
    return r;
}

// With both settings at 0.1, a movement of 12.34 rounds to 12.3 and shifts the picture by 1.23.
Vec2 Map::dragOffset(Vec2 delta) const {
    return Vec2{quantise(delta.x, minDragUnit), quantise(delta.y, minDragUnit)} * dragScaleRatio;
}

void Map::onActivate() {
    // A drag left open when the map was last hidden (the button that closed the menu took the
    // release) would move the map by wherever the pointer is now.
    startDragging = false;
    // Must precede placeTeleporters, which parents the icons to the picture so that they pan and
    // zoom with it.
    if (!mapImage) mapImage = gameObject().component<Image>();
    placePlayer();
    placeTeleporters();
    paintFog();
}

void Map::placePlayer() {
    GameManager* game = RunContext::gameOf(engine());
    if (!game || !game->player) return;
    if (auto* rect = rectOf(playerMapPoint.get()))
        rect->anchoredPosition(getPositionRatioInMap(game->player->transform().position()) * kMapUnits);
}

void Map::placeTeleporters() {
    // Icons are rebuilt at each showing rather than piled up.
    for (auto& icon : icons_)
        if (icon) engine().destroy(*icon);
    icons_.clear();
    auto all = engine().findObjectsOfType<MapWayPoint>();
    std::vector<MapWayPoint*> active;
    for (MapWayPoint* t : all)
        if (t->reached()) active.push_back(t);
    Log::info("{0} teleporters, {1} active teleporters", all.size(), active.size());
    if (!teleporterMapIcon) return;
    GameObject* parent = mapImage ? &mapImage->gameObject() : &gameObject();
    for (MapWayPoint* t : active) {
        GameObject& icon = engine().instantiate(teleporterMapIcon, *parent);
        icon.setActive(true);
        if (auto* rect = icon.component<RectTransform>())
            rect->anchoredPosition(getPositionRatioInMap(t->wayPointPosition()) * kMapUnits);
        // Copied into the listener, so a click does not depend on the waypoint object; the game
        // and player are looked up at click time.
        Vec3 target = t->wayPointPosition();
        if (auto* button = icon.componentInChildren<Button>()) {
            button->onClick.addListener([target, engine = &engine()] {
                GameManager* game = RunContext::gameOf(*engine);
                if (!game) return;
                if (game->player) game->player->transform().position(target);
                if (game->UIManager) game->UIManager->toggleMenu();
            });
        }
        icons_.emplace_back(icon);
    }
}

void Map::paintFog() {
    GameManager* game = RunContext::gameOf(engine());
    if (!game || game->exploration().regionExplored.empty() || !maskImage || !maskImage->sprite()) return;
    const auto& texture = maskImage->sprite()->texture;
    constexpr int n = ExplorationGrid::kExploredSize;
    if (!texture || texture->width() < n || texture->height() < n) {
        Log::error("the map's fog texture must be at least {0} x {0} pixels", n);
        return;
    }
    // Explored cells turn transparent, the others opaque white; a larger texture keeps its pixels
    // beyond n.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            texture->setPixel(i, j, game->exploration().regionExplored[static_cast<size_t>(i)][static_cast<size_t>(j)]
                                        ? Color::white().withAlpha(0)
                                        : Color::white());
    texture->apply();
}

void Map::onFrame() {
    Input& input = engine().system<Input>();
    if (float wheel = input.axis("Mouse ScrollWheel"); wheel != 0) zoom(wheel);
    // The press is handled before the release, so a click within one frame leaves no drag open.
    if (input.mouseButtonDown(0)) {
        Vec2 p = input.mousePosition();
        dragStartPos = {p.x, p.y, 0};
        if (auto* rect = rectOf(mapImage.get())) mapImageDragStartPos = rect->anchoredPosition();
        startDragging = true;
    }
    if (input.mouseButtonUp(0)) startDragging = false;
    else if (startDragging) drag();
}

// From scale 1, a wheel of 0.1 and a ratio of 0.4 aim at 1.04 and reach 1.02.
void Map::zoom(float wheel) {
    if (!mapImage) return;
    Transform& t = mapImage->transform();
    Vec3 s = t.localScale();
    // Halfway toward the value plus the step; the scale never reaches zero or flips.
    auto step = [&](float v) { return std::max(0.05f, lerp(v, v + wheel * zoomScaleRatio, 0.5f)); };
    t.localScale({step(s.x), step(s.y), s.z});
}

void Map::drag() {
    auto* rect = rectOf(mapImage.get());
    if (!rect) return;
    Vec2 p = engine().system<Input>().mousePosition();
    // Measured from the press, not from the previous frame, so rounding errors do not add up.
    rect->anchoredPosition(mapImageDragStartPos + dragOffset(p - dragStartPos.xy()));
}

}  // namespace minicade
