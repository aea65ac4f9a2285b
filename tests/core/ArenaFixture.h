#pragma once
// A headless arena: the game manager with its save manager and a player, over a temporary data
// folder, with the two first scenes in the build list. Reports go to a closed port. It has no HUD
// unless a fixture of a higher floor builds one (tests/ui/HudArenaFixture.h).
#include <gtest/gtest.h>

#include "tests/platform/TempDataFolder.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "core/UIManagerView.h"
#include "services/SaveManager.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/Settings.h"

namespace minicade::testsupport {

struct ArenaFixture : ::testing::Test {
    explicit ArenaFixture(EngineOptions options = {}) : engine(options) {}

    TempDataFolder data;
    Engine engine;
    GameManager* game = nullptr;
    Player* player = nullptr;
    SaveManager* saves = nullptr;

    // The player stands at `playerAt`, with a small collider if asked, tagged "Fighter" if asked.
    void buildArena(Vec3 playerAt = {}, bool playerCollider = false, bool fighterTag = false) {
        Settings::reset();
        Settings::set("server", "http://127.0.0.1:1");
        engine.addScene("Menu", [](Engine& e) { e.createObject("menu"); });
        engine.addScene("Level", [](Engine& e) { e.createObject("level"); });
        UIManagerView* hud = buildHud();
        saves = &engine.createObject("SaveManager").addComponent<SaveManager>();
        GameObject& p = engine.createObject("Player");
        p.transform().position(playerAt);
        if (fighterTag) p.tag("Fighter");
        if (playerCollider) p.addComponent<BoxCollider>(Vec2{0.2f, 0.2f});
        player = &p.addComponent<Player>();
        Template t{"GameManager", [this, hud](GameObject& o) {
                       auto& g = o.addComponent<GameManager>();
                       g.progress().xpTable = {10, 20, 30};
                       g.player = player;
                       g.UIManager = hud;
                       g.SaveManager = saves;
                       g.networkingEnabled = false;
                   }};
        game = engine.instantiate(t).component<GameManager>();
    }
    void TearDown() override { Settings::reset(); }

protected:
    // The HUD the game manager reports to, made first of the arena's objects; none here.
    virtual UIManagerView* buildHud() { return nullptr; }
};

}  // namespace minicade::testsupport
