#pragma once
// A headless arena: the game manager with its UI manager, floating texts, save manager and a
// player, over a temporary data folder, with the two first scenes in the build list. Reports go to
// a closed port.
#include <gtest/gtest.h>

#include "TempDataFolder.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "services/SaveManager.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/Settings.h"
#include "ui/FloatingTextManager.h"
#include "ui/UIManager.h"

namespace minicade::testsupport {

struct ArenaFixture : ::testing::Test {
    explicit ArenaFixture(EngineOptions options = {}) : engine(options) {}

    TempDataFolder data;
    Engine engine;
    GameManager* game = nullptr;
    Player* player = nullptr;
    UIManager* ui = nullptr;
    SaveManager* saves = nullptr;
    FloatingTextManager* texts = nullptr;

    // The player stands at `playerAt`, with a small collider if asked, tagged "Fighter" if asked.
    void buildArena(Vec3 playerAt = {}, bool playerCollider = false, bool fighterTag = false) {
        Settings::reset();
        Settings::set("server", "http://127.0.0.1:1");
        engine.addScene("Menu", [](Engine& e) { e.createObject("menu"); });
        engine.addScene("Level", [](Engine& e) { e.createObject("level"); });
        ui = &engine.createObject("UIManager").addComponent<UIManager>();
        texts = &engine.createObject("texts").addComponent<FloatingTextManager>();
        ui->floatingTextManager = *texts;
        saves = &engine.createObject("SaveManager").addComponent<SaveManager>();
        GameObject& p = engine.createObject("Player");
        p.transform().position(playerAt);
        if (fighterTag) p.tag("Fighter");
        if (playerCollider) p.addComponent<BoxCollider>(Vec2{0.2f, 0.2f});
        player = &p.addComponent<Player>();
        Template t{"GameManager", [this](GameObject& o) {
                       auto& g = o.addComponent<GameManager>();
                       g.progress().xpTable = {10, 20, 30};
                       g.player = player;
                       g.UIManager = ui;
                       g.SaveManager = saves;
                       g.networkingEnabled = false;
                   }};
        game = engine.instantiate(t).component<GameManager>();
    }
    void TearDown() override { Settings::reset(); }
};

}  // namespace minicade::testsupport
