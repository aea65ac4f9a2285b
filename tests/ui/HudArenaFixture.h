#pragma once
// The headless arena of tests/core/ArenaFixture.h with its HUD: the UI manager and its floating
// texts, made before the rest of the arena.
#include "tests/core/ArenaFixture.h"
#include "ui/FloatingTextManager.h"
#include "ui/UIManager.h"

namespace minicade::testsupport {

struct HudArenaFixture : ArenaFixture {
    explicit HudArenaFixture(EngineOptions options = {}) : ArenaFixture(options) {}

    UIManager* ui = nullptr;
    FloatingTextManager* texts = nullptr;

protected:
    UIManagerView* buildHud() override {
        ui = &engine.createObject("UIManager").addComponent<UIManager>();
        texts = &engine.createObject("texts").addComponent<FloatingTextManager>();
        ui->floatingTextManager = *texts;
        return ui;
    }
};

}  // namespace minicade::testsupport
