/*
 * Checks sound playback, the scene-loading bar and the stone pad display by building a small
 * engine in each test, stepping it by hand and reading component state afterwards. Time moves only
 * through step and runFor, so a component that has just been added gets a frame before its results
 * are read. The audio checks go through AudioManager's static source list and music source, while
 * the other two tests hold references to the components they created.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "ui/AudioManager.h"
#include "ui/SceneTranslate.h"
#include "ui/StonePadsUI.h"

using namespace minicade;

namespace {

// The clip is mono at 44100 samples a second, so the default length lasts exactly one second; the
// wait of 1.1 s in the audio test depends on that.
AudioClipPtr tone(const std::string& name, int samples = 44100) {
    return AudioClip::fromFloat(name, std::vector<float>(static_cast<size_t>(samples), 0.1f), 1, 44100);
}

// Counts sources that are playing now, not sources that hold the clip: a finished effect may stay
// in the shared list and must not be counted.
int playing(const std::string& clip) {
    int n = 0;
    for (AudioSource* s : AudioManager::audioSources)
        if (s->isPlaying() && s->clipName() == clip) ++n;
    return n;
}

TEST(AudioManagerTest, OneInstanceOfASoundAtATimeBesideTheMusic) {
    Engine engine;
    Template t{"AudioManager", [](GameObject& g) {
                   g.addComponent<AudioManager>().AudioClipArray = {tone("hit"), tone("coin"), tone("music")};
               }};
    auto& manager = *engine.instantiate(t).component<AudioManager>();
    manager.BGMPlay("music");
    manager.PlayEffect("hit", false);
    manager.PlayEffect("hit", false);
    manager.PlayEffect("coin", false);
    // An empty name and an unknown one must neither fail nor take up a source; the size check
    // below would show a fourth entry.
    manager.PlayEffect("", false);
    manager.PlayEffect("nothing", false);
    EXPECT_EQ(playing("hit"), 1);
    EXPECT_EQ(playing("coin"), 1);
    EXPECT_TRUE(AudioManager::audioBGM->isPlaying());
    EXPECT_EQ(AudioManager::audioBGM->clipName(), "music");
    EXPECT_EQ(AudioManager::audioSources.size(), 3u);  // music + two effect sources
    engine.runFor(1.1);                                 // the one-second effects have ended
    manager.PlayEffect("coin", false);
    EXPECT_EQ(AudioManager::audioSources.size(), 3u);  // an idle source is reused
    manager.StopEffect("music", false);
    EXPECT_FALSE(AudioManager::audioBGM->isPlaying());
}

TEST(SceneTranslateTest, BarReachesOneOnlyAfterTheLoadAndSwitchesAbove99Percent) {
    Engine engine;
    engine.addScene("Menu", [](Engine& e) { e.createObject("menu"); });
    engine.addScene("Level", [](Engine& e) { e.createObject("level"); });
    engine.loadScene(0);
    engine.step();
    auto& canvasObject = engine.createObject("SCUI");
    canvasObject.addComponent<Canvas>();
    auto& slider = engine.createObject("bar", &canvasObject).addComponent<Slider>();
    auto& translate = engine.createObject("translate").addComponent<SceneTranslate>();
    // The loop below still reads the slider after the switch to Level, so the canvas, with the bar
    // as its child, has to outlive Menu along with the component driving it.
    engine.keepAcrossLoads(translate.gameObject());
    engine.keepAcrossLoads(canvasObject);
    engine.step();
    // One frame is enough for the loading canvas to be hidden; a refused scene change must leave
    // it hidden.
    EXPECT_FALSE(canvasObject.activeSelf());

    LogCapture log;
    EXPECT_FALSE(translate.ChangeToScene("Nowhere"));
    EXPECT_FALSE(canvasObject.activeSelf());
    EXPECT_TRUE(log.contains("Nowhere"));

    ASSERT_TRUE(translate.ChangeToScene("Level"));
    EXPECT_TRUE(canvasObject.activeSelf());
    int frames = 0;
    float previous = 0;
    // The frame limit turns a load that never finishes into a failed name check instead of an
    // endless loop. The bar may pause between frames but never move back.
    while (engine.activeScene().name() == "Menu" && frames < 5000) {
        engine.step();
        ++frames;
        EXPECT_GE(slider.value(), previous);
        previous = slider.value();
    }
    EXPECT_EQ(engine.activeScene().name(), "Level");
    EXPECT_FLOAT_EQ(slider.value(), 1);
    EXPECT_GT(frames, 10);  // it eased, it did not jump
}

TEST(StonePadsUITest, CollectedPadsAreLitWhenShown) {
    Engine engine;
    auto& game = engine.createObject("GameManager").addComponent<GameManager>();
    game.networkingEnabled = false;
    auto grey = std::make_shared<Sprite>(), lit = std::make_shared<Sprite>();
    auto& ui = engine.createObject("pads").addComponent<StonePadsUI>();
    ui.inactiveStonePads.assign(9, grey);
    ui.activeStonePads.assign(9, lit);
    engine.step();
    ASSERT_EQ(ui.padImages.size(), 9u);
    game.stonePadsCollected[4] = true;
    // The pad was collected after the first frame had set up the images, so switching the object
    // off and on is what makes the display read the collected flags again.
    ui.gameObject().setActive(false);
    ui.gameObject().setActive(true);
    EXPECT_EQ(ui.padImages[4]->sprite(), lit);
    EXPECT_EQ(ui.padImages[3]->sprite(), grey);
}

}  // namespace
