/*
 * Checks the map panel by setting up the game state it reads, showing it, and looking at what it
 * drew. The fixture builds a bare engine with a manager, a player and a panel wired by hand to a
 * marker, a fog mask and an icon template. Tests change the player's position, the explored
 * regions or the teleporters, then call show(), because the panel picks up changes when it is
 * activated. The drag test needs no showing and calls the map's calculation directly.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/Player.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "props/Teleporter.h"
#include "ui/Map.h"

using namespace minicade;

namespace {

// The engine must stay the first member: the references below are initialised from it in order of
// declaration, and it is destroyed after them.
struct MapTest : ::testing::Test {
    Engine engine;
    GameManager& game = engine.createObject("GameManager").addComponent<GameManager>();
    Player& player = engine.createObject("Player").addComponent<Player>();
    GameObject& mapObject = engine.createObject("Map");
    Map* map = nullptr;
    Image* marker = nullptr;
    std::shared_ptr<Texture> fog = Texture::create("fog", 256, 256);

    void SetUp() override {
        game.networkingEnabled = false;
        game.player = player;
        // With the size below, the floor runs from -10 to 50 in x and from -5 to 35 in y.
        game.scene().mapBorderBottomLeftPointPosition = {-10, -5, 0};
        game.scene().tilemapWidth = 60;
        game.scene().tilemapHeight = 40;
        // One entry for each of the 256 columns of the fog texture, so a region's indices are also
        // its pixel's coordinates.
        game.exploration().regionExplored.assign(256, {});
        // The panel stays off while it is wired, so its first activation comes from show() with
        // every reference in place.
        mapObject.setActive(false);
        mapObject.addComponent<RectTransform>();
        auto& image = mapObject.addComponent<Image>();
        auto& markerObject = engine.createObject("marker", &mapObject);
        markerObject.addComponent<RectTransform>();
        marker = &markerObject.addComponent<Image>();
        auto& maskObject = engine.createObject("mask", &mapObject);
        maskObject.addComponent<RectTransform>();
        auto& mask = maskObject.addComponent<Image>();
        mask.sprite(Sprite::fromTexture(fog));
        map = &mapObject.addComponent<Map>();
        map->mapImage = image;
        map->maskImage = mask;
        map->playerMapPoint = *marker;
        map->teleporterMapIcon = Template{"icon", [](GameObject& o) {
                                              o.addComponent<RectTransform>();
                                              o.addComponent<Button>();
                                          }};
    }
    void show() {
        // Switching off first makes the next call a real activation even when the panel is already
        // showing.
        mapObject.setActive(false);
        mapObject.setActive(true);
    }
    Vec2 markerAt() { return marker->gameObject().component<RectTransform>()->anchoredPosition(); }
};

TEST_F(MapTest, MarkerRunsFromZeroToThreeHundredOverTheFloor) {
    player.transform().position({-10, -5, 0});
    show();
    EXPECT_EQ(markerAt(), (Vec2{0, 0}));
    // The far corner gives (50 + 10) / 60 * 300 = 300 across and (35 + 5) / 40 * 300 = 300 up.
    player.transform().position({50, 35, 0});
    show();
    EXPECT_EQ(markerAt(), (Vec2{300, 300}));
}

TEST_F(MapTest, FogIsClearWhereExploredAndStaysClear) {
    game.exploration().regionExplored[3][7] = true;
    show();
    EXPECT_EQ(fog->getPixel(3, 7).a, 0);
    // The mirrored pixel is still covered, which would fail if the two axes were swapped.
    EXPECT_EQ(fog->getPixel(7, 3).a, 1);
    game.exploration().regionExplored[100][100] = true;
    show();
    EXPECT_EQ(fog->getPixel(3, 7).a, 0);
    EXPECT_EQ(fog->getPixel(100, 100).a, 0);
}

TEST_F(MapTest, OnlyActivatedTeleportersGetIconsAndIconsAreRebuilt) {
    auto& on = engine.createObject("tp1").addComponent<Teleporter>();
    on.activated = true;
    on.transform().position({20, 15, 0});
    engine.createObject("tp2").addComponent<Teleporter>();
    show();
    ASSERT_EQ(map->teleporterIcons().size(), 1u);
    show();
    // Icons discarded by the second show() need a step to leave the hierarchy before the children
    // are counted.
    engine.step();
    EXPECT_EQ(map->teleporterIcons().size(), 1u);
    size_t icons = 0;
    for (Transform* c : mapObject.transform().children())
        if (c->gameObject().name() == "icon") ++icons;
    EXPECT_EQ(icons, 1u);
    // Clicking the icon takes the player to the position of the teleporter it stands for.
    map->teleporterIcons()[0]->component<Button>()->onClick.invoke();
    EXPECT_EQ(player.transform().position(), (Vec3{20, 15, 0}));
}

TEST_F(MapTest, DragIsQuantisedAndScaled) {
    // The offset is rounded to steps of 0.1 and then multiplied by 0.1: 25 becomes 2.5, while 0.25
    // rounds to 0.2 and becomes 0.02.
    EXPECT_EQ(map->dragOffset({25, 0}), (Vec2{2.5f, 0}));
    Vec2 half = map->dragOffset({0.25f, 0.35f});  // 2.5 and 3.5 steps: ties go to the even one
    EXPECT_NEAR(half.x, 0.02f, 1e-6);
    EXPECT_NEAR(half.y, 0.04f, 1e-6);
}

}  // namespace
