// The game's default art, stocked into every engine's libraries as minicade stocks them.
#include <gtest/gtest.h>

#include <string>

#include "content/art/GameArt.h"
#include "platform/Engine.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/render/SpriteLibrary.h"

using namespace minicade;

namespace {

TEST(GameArt, EveryEngineHoldsTheGamesPicturesAndSounds) {
    Engine engine;
    auto& sprites = engine.system<SpriteLibrary>();
    auto& sounds = engine.system<AudioLibrary>();
    for (const std::string& n : content::gameSpriteNames()) EXPECT_TRUE(sprites.has(n)) << n;
    for (const std::string& n : content::gameSoundNames()) EXPECT_NE(sounds.find(n), nullptr) << n;
    EXPECT_GT(sprites.folder("Sprites").size(), sprites.folder("Sprites/enemies").size());
    // The pieces the engine's widget makers draw with.
    EXPECT_EQ(sprites.folder("UI").size(), 6u);
    for (const char* piece : {"ui_panel", "ui_button", "ui_bar_bg", "ui_bar_fill", "ui_knob", "ui_joystick"})
        EXPECT_TRUE(sprites.has(piece)) << piece;
    // Enemy kinds differ in colour and in outline.
    auto hero = sprites.get("hero"), slime = sprites.get("enemy_slime"), bat = sprites.get("enemy_bat");
    EXPECT_NE(hero->texture->pixels(), slime->texture->pixels());
    EXPECT_NE(slime->texture->pixels(), bat->texture->pixels());
    EXPECT_NEAR(sounds.get("music")->length(), 8.f, 0.01f);
}

}  // namespace
