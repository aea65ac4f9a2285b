// The arena's map, its teleporters, the weapons' looks by level and the portal's transition, in
// the real arena scene ("Level") with nobody at the controls.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/arena/ArenaMap.h"
#include "content/hub/BuildList.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "core/Weapon.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "props/Teleporter.h"
#include "tests/platform/TempDataFolder.h"
#include "tests/platform/OfflineSettings.h"
#include "ui/Map.h"
#include "ui/UIManager.h"

using namespace minicade;

namespace {

struct ArenaMapTest : ::testing::Test {
    testsupport::TempDataFolder data;
    testsupport::OfflineSettings offline;
    Engine engine;
    LogCapture log;
    GameManager* game = nullptr;
    UIManager* ui = nullptr;
    Player* player = nullptr;

    void SetUp() override {
        content::addBuildList(engine);
        ASSERT_TRUE(engine.loadScene("Level"));
        engine.runFrames(2);
        game = GameManager::instance;
        ASSERT_TRUE(game && game->UIManager && game->player);
        ui = UIManager::of(game);
        player = game->player.get();
    }
    void TearDown() override {
        for (const auto& line : log.lines())
            // The game server's address is one nobody answers on; the reports' failures are expected.
            if (line.level == LogLevel::Error && line.text.find("Couldn't connect") == std::string::npos)
                ADD_FAILURE() << line.text;
    }

    // Steps the game; a level-up offer is taken so that the panel does not hold the game.
    void play(double seconds) {
        const double end = engine.time().time() + seconds;
        for (int frame = 0; frame < 4000 && engine.time().time() < end; ++frame) {
            engine.step();
            if (ui->chooseSkillPanel && ui->chooseSkillPanel->activeSelf())
                if (Button* offer = ui->chooseSkillPanel->componentInChildren<Button>()) offer->click();
        }
    }
    void press(Key key) {
        auto& input = engine.system<Input>();
        input.feed(InputEvent::keyDown(key));
        engine.step();
        input.feed(InputEvent::keyUp(key));
        engine.runFrames(3);  // the menu's animator shows the page on the frames after
    }
    GameObject* widget(std::string_view path) const {
        Transform* t = ui->gameObject().transform().find(std::string("HudCanvas/").append(path));
        return t ? &t->gameObject() : nullptr;
    }
    Map* map() const {
        GameObject* o = widget("Menu/Panel/MapPanel/MapImage");
        return o ? o->component<Map>() : nullptr;
    }
    static Vec2 at(Component* c) { return c->gameObject().component<RectTransform>()->anchoredPosition(); }
};

TEST_F(ArenaMapTest, TheMKeyAndTheHudButtonShowTheMapWithThePlayerAndTheFogOfTheUnexplored) {
    play(2.5);  // the exploration grid is filled every 2 s
    press(Key::M);
    ASSERT_TRUE(ui->isMenuShowing);
    EXPECT_EQ(engine.time().timeScale(), 0.f);
    Map* shown = map();
    ASSERT_TRUE(shown && shown->gameObject().activeInHierarchy());

    // The marker at the player's place: its share of the floor times 300.
    Vec3 p = player->transform().position();
    Vec2 expected{(p.x + content::kArenaSize.x / 2.f) / content::kArenaSize.x * Map::kMapUnits,
                  (p.y + content::kArenaSize.y / 2.f) / content::kArenaSize.y * Map::kMapUnits};
    EXPECT_NEAR(at(shown->playerMapPoint.get()).x, expected.x, 0.01f);
    EXPECT_NEAR(at(shown->playerMapPoint.get()).y, expected.y, 0.01f);

    // The fog: clear where the player has been, opaque in the far corners.
    const Texture& fog = *shown->maskImage->sprite()->texture;
    auto cell = [&](float share) { return static_cast<int>(share / Map::kMapUnits * ExplorationGrid::kExploredSize); };
    EXPECT_EQ(fog.getPixel(cell(expected.x), cell(expected.y)).a, 0.f);
    for (auto [x, y] : {std::pair{2, 2}, {253, 253}, {2, 253}}) EXPECT_EQ(fog.getPixel(x, y).a, 1.f) << x << "," << y;

    // The floor's picture: grass, stone and dirt, not one colour.
    auto* picture = shown->gameObject().component<Image>();
    ASSERT_TRUE(picture->sprite());
    std::set<uint32_t> colours;
    const Texture& floor = *picture->sprite()->texture;
    for (int y = 0; y < floor.height(); y += 8)
        for (int x = 0; x < floor.width(); x += 8) {
            Color c = floor.getPixel(x, y);
            colours.insert((uint32_t(c.r * 255) << 16) | (uint32_t(c.g * 255) << 8) | uint32_t(c.b * 255));
        }
    EXPECT_GE(colours.size(), 3u);

    // A drag: the map follows the pointer at a tenth of its movement.
    auto& input = engine.system<Input>();
    const Vec2 before = at(shown);
    input.feed(InputEvent::mouseMove({1000, 300}));
    input.feed(InputEvent::mouseDown(0, {1000, 300}));
    engine.step();
    input.feed(InputEvent::mouseMove({1025, 300}));
    engine.step();
    EXPECT_NEAR(at(shown).x - before.x, 2.5f, 0.01f);
    // Hidden before the button is released: the next showing does not carry the old drag on.
    press(Key::M);
    EXPECT_FALSE(ui->isMenuShowing);
    EXPECT_EQ(engine.time().timeScale(), 1.f);
    input.feed(InputEvent::mouseMove({600, 100}));
    press(Key::M);
    EXPECT_NEAR(at(shown).x - before.x, 2.5f, 0.01f);
    input.feed(InputEvent::mouseUp(0, {600, 100}));
    press(Key::M);
    EXPECT_FALSE(ui->isMenuShowing);

    GameObject* button = widget("CharacterHUD/MapButton");
    ASSERT_TRUE(button);
    button->component<Button>()->click();
    engine.runFrames(3);
    EXPECT_TRUE(ui->isMenuShowing);
    EXPECT_TRUE(map()->gameObject().activeInHierarchy());
}

TEST_F(ArenaMapTest, AVisitedTeleporterShowsOnTheMapAndItsIconTakesThePlayerBack) {
    auto pads = engine.findObjectsOfType<Teleporter>();
    ASSERT_EQ(pads.size(), 4u);
    Teleporter& pad = *pads.front();
    const Vec3 padAt = pad.transform().position();
    player->transform().position(padAt);
    for (int i = 0; i < 60 && !pad.activated; ++i) engine.step();
    ASSERT_TRUE(pad.activated);
    engine.runFrames(3);
    // Walking onto it opened the menu with the map: one icon, at the pad's place.
    ASSERT_TRUE(ui->isMenuShowing);
    Map* shown = map();
    ASSERT_EQ(shown->teleporterIcons().size(), 1u);
    GameObject& icon = *shown->teleporterIcons().front();
    EXPECT_NEAR(icon.component<RectTransform>()->anchoredPosition().x,
                (padAt.x + content::kArenaSize.x / 2.f) / content::kArenaSize.x * Map::kMapUnits, 0.01f);
    press(Key::M);
    ASSERT_FALSE(ui->isMenuShowing);

    // Elsewhere, the map takes the player back and closes.
    player->transform().position({0, 0, 0});
    press(Key::M);
    ASSERT_TRUE(ui->isMenuShowing);
    ASSERT_EQ(map()->teleporterIcons().size(), 1u);  // rebuilt, not piled up
    map()->teleporterIcons().front()->component<Button>()->click();
    engine.runFrames(3);
    EXPECT_FALSE(ui->isMenuShowing);
    EXPECT_NEAR(player->transform().position().x, padAt.x, 0.05f);
    EXPECT_NEAR(player->transform().position().y, padAt.y, 0.05f);
}

TEST_F(ArenaMapTest, AWeaponsPictureFollowsItsLevelAndTheManagersListFollowsTheWeapon) {
    Weapon* weapon = game->weapon.get();
    ASSERT_TRUE(weapon && weapon->SpriteRenderer);
    auto shownName = [&] { return weapon->SpriteRenderer->sprite()->name; };
    EXPECT_EQ(shownName(), "weapon_amulet");
    ASSERT_EQ(game->scene().weaponSprites.size(), 9u);
    EXPECT_EQ(game->scene().weaponSprites.front()->name, "weapon_amulet");
    struct Case {
        int level;
        const char* look;
    };
    // Bought upgrades, then a level set directly as a learnt weapon skill sets it.
    for (Case c : {Case{1, "weapon_amulet"}, Case{3, "weapon_amulet_tier1"}, Case{6, "weapon_amulet_tier2"}}) {
        while (weapon->weaponLevel < c.level) weapon->UpgradeWeapon();
        engine.step();
        EXPECT_EQ(shownName(), c.look) << "level " << c.level;
    }
    weapon->weaponLevel = 2;
    engine.step();
    EXPECT_EQ(shownName(), "weapon_amulet");
    // The menu's weapon picture follows the same list.
    weapon->weaponLevel = 4;
    engine.step();
    EXPECT_EQ(game->scene().weaponSprites[4]->name, "weapon_amulet_tier1");
}

TEST_F(ArenaMapTest, ThePortalGoesToWinThroughTheTransitionWithItsBar) {
    GameObject* portal = game->scene().levelFinishedPortal.get();
    ASSERT_TRUE(portal);
    portal->setActive(true);
    engine.runFrames(2);
    GameObject* canvas = engine.find("SCUI");
    EXPECT_EQ(canvas, nullptr) << "the transition is hidden until the portal is used";
    player->transform().position(portal->transform().position());

    float lastValue = -1;
    int framesWithBar = 0, risingFrames = 0;
    bool sawPartialBar = false;
    for (int frame = 0; frame < 1200 && engine.activeScene().name() == "Level"; ++frame) {
        engine.step();
        GameObject* shown = engine.find("SCUI");
        if (!shown || engine.activeScene().name() != "Level") continue;
        // The menu key still reaches the run under the transition; its pause must not hold the bar.
        if (framesWithBar == 5) ui->OpenMenu();
        ++framesWithBar;
        float v = shown->componentInChildren<Slider>()->value();
        if (v > lastValue) ++risingFrames;
        if (v > 0.05f && v < 0.95f) sawPartialBar = true;
        lastValue = v;
    }
    EXPECT_EQ(engine.activeScene().name(), "Win");
    EXPECT_GT(framesWithBar, 10) << "the bar is shown over several frames";
    EXPECT_TRUE(sawPartialBar);
    EXPECT_GT(risingFrames, 5);
    EXPECT_GT(lastValue, 0.99f) << "the scene changes once the bar is full";
}

}  // namespace
