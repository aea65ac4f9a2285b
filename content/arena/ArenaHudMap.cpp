// The arena's map, on the in-game menu beside the character page: the floor's picture drawn from
// the floor tile map, the fog of the unexplored cells over it, the player's marker and one icon
// per activated teleporter (the map component refreshes them each time the menu opens). The HUD's
// map button and the M key open the menu on it.
#include <map>
#include <string>

#include "content/arena/ArenaHudParts.h"
#include "core/GameManager.h"
#include "core/RunContext.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/Texture.h"
#include "platform/tilemap/Tilemap.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widgets.h"
#include "ui/Map.h"
#include "ui/UIManager.h"

namespace minicade::content::hud {

namespace {

constexpr int kPicturePixels = ExplorationGrid::kExploredSize;
// The map's 300 units are shown this much larger on the menu.
constexpr float kMapScale = 1.6f;
const Color kFog = Color::rgba8(18, 20, 32);
const Color kWallOnMap = Color::rgba8(52, 48, 70);

// The mean colour of a tile's picture: how the tile reads from afar.
Color meanColour(const Texture& t) {
    float r = 0, g = 0, b = 0, n = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            Color c = t.getPixel(x, y);
            r += c.r * c.a;
            g += c.g * c.a;
            b += c.b * c.a;
            n += c.a;
        }
    return n > 0 ? Color{r / n, g / n, b / n, 1} : kWallOnMap;
}

// Marks the map's own points (icons, the marker) at the bottom-left corner of the map, where the
// map's coordinates start.
void anchorAtMapOrigin(RectTransform& rect, Vec2 size) {
    rect.anchors({0, 0}, {0, 0});
    rect.pivot({0.5f, 0.5f});
    rect.sizeDelta(size);
}

Template teleporterIconTemplate() {
    return {"TeleporterMapIcon", [](GameObject& o) {
                anchorAtMapOrigin(o.addComponent<RectTransform>(), {22, 22});
                o.addComponent<Image>(o.engine().system<SpriteLibrary>().get("map_teleporter"));
                Engine* engine = &o.engine();
                o.addComponent<Button>().onClick.addListener([engine] { playClickSound(*engine); });
                o.setActive(false);  // the map activates its copies
            }};
}

}  // namespace

void MinimapPicture::onActivate() {
    GameManager* game = RunContext::gameOf(engine());
    Tilemap* floor = game ? game->scene().mapMainTilemap.get() : nullptr;
    if (drawn_ || !floor || !picture) return;
    const CellBounds b = floor->cellBounds();
    const int w = b.xMax - b.xMin, h = b.yMax - b.yMin;
    if (w <= 0 || h <= 0) return;
    auto texture = Texture::create("minimap_picture", kPicturePixels, kPicturePixels, kWallOnMap);
    auto& sprites = engine().system<SpriteLibrary>();
    std::map<std::string, Color> colours;
    for (int py = 0; py < kPicturePixels; ++py)
        for (int px = 0; px < kPicturePixels; ++px) {
            Vec2i cell{b.xMin + px * w / kPicturePixels, b.yMin + py * h / kPicturePixels};
            TileRef tile = floor->getTile(cell);
            if (!tile) continue;  // no floor: a wall or a ruin
            auto [at, added] = colours.try_emplace(tile->spriteName, kWallOnMap);
            if (added)
                if (SpritePtr s = sprites.find(tile->spriteName); s && s->texture) at->second = meanColour(*s->texture);
            texture->setPixel(px, py, at->second);
        }
    texture->apply();
    picture->sprite(Sprite::fromTexture(texture));
    picture->color(Color::white());
    drawn_ = true;
}

void MapHotkey::onFrame() {
    if (!ui || !engine().system<Input>().keyDown(Key::M)) return;
    ui->toggleMenu();
}

void buildMapPanel(GameObject& menuPanel) {
    GameObject& panel = createImage(menuPanel, "MapPanel", "ui_panel", {640, 0}, {560, 820}).gameObject();
    createMeshText(panel, "Title", "地图", 48, {0, 350}, {300, 64}, kGold);

    RectTransform& view = createRect(panel, "MapImage", {0, 10}, {Map::kMapUnits, Map::kMapUnits});
    view.transform().localScale({kMapScale, kMapScale, 1});
    GameObject& mapObject = view.gameObject();
    Image& picture = mapObject.addComponent<Image>();
    picture.color(kWallOnMap);  // until the floor is drawn
    mapObject.addComponent<MinimapPicture>().picture = picture;
    // Created after the picture, so the picture is drawn before the map places anything on it.
    auto& map = mapObject.addComponent<Map>();
    map.mapImage = picture;

    auto fogTexture = Texture::create("minimap_fog", kPicturePixels, kPicturePixels, Color::white());
    Image& fog = createImage(mapObject, "Fog", "", {}, {});
    fog.sprite(Sprite::fromTexture(fogTexture));
    fog.color(kFog);
    fog.raycastTarget(false);
    fog.gameObject().component<RectTransform>()->stretchToParent();
    map.maskImage = fog;

    Image& marker = createImage(mapObject, "PlayerMapPoint", "map_player", {}, {20, 20});
    anchorAtMapOrigin(*marker.gameObject().component<RectTransform>(), {20, 20});
    marker.raycastTarget(false);
    map.playerMapPoint = marker;
    map.teleporterMapIcon = teleporterIconTemplate();

    createText(panel, "Hint", "滚轮缩放，拖动平移\n点击传送点即可传送", 22, {0, -340}, {500, 70});
}

void buildMapButton(GameObject& layer, UIManager& ui) {
    Ref<UIManager> hub(&ui);
    Button& button = createHudButton(layer, "MapButton", "地图 (M)", {24, -280}, {180, 60}, [hub] {
        if (hub) hub->toggleMenu();
    });
    anchorAt(*button.gameObject().component<RectTransform>(), {0, 1});
    layer.addComponent<MapHotkey>().ui = hub;
}

}  // namespace minicade::content::hud
