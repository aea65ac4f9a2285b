/*
 * Checks which sounds count as playing after a start, a stop, the passing of time, hiding and
 * destruction. Each test builds its own Engine, makes short clips with tone() and reads the
 * outcome from the AudioSystem's playing() list or from the source itself. Sounds end by engine
 * time, so the tests run frames and never wait on a real clock.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

using namespace minicade;

namespace {

// One channel at 8000 samples per second, so the sample count alone sets the length: 0.5 s gives
// 4000 samples.
AudioClipPtr tone(const char* name, float seconds) {
    return AudioClip::fromFloat(name, std::vector<float>(static_cast<size_t>(seconds * 8000), 0.1f), 1, 8000);
}

TEST(PresentAudio, PlayRestartsTheSourceWhileOneShotsOverlap) {
    Engine engine;
    auto& src = engine.createObject("AudioManager").addComponent<AudioSource>(tone("run", 0.5f));
    auto& audio = engine.system<AudioSystem>();
    src.play();
    src.play();
    EXPECT_EQ(audio.playing().size(), 1u);  // the same source restarted, not doubled
    src.playOneShot(tone("hit", 0.1f));
    src.playOneShot(tone("hit", 0.1f));
    EXPECT_EQ(audio.playing().size(), 3u);  // one-shots add up and leave the clip playing
    // stop() ends the source's own clip only. The two one-shots remain, and they are enough to
    // keep isPlaying() true.
    src.stop();
    EXPECT_EQ(audio.playing().size(), 2u);
    EXPECT_TRUE(src.isPlaying());
}

TEST(PresentAudio, IsPlayingEndsAfterTheClipLengthEvenWhilePaused) {
    Engine engine;
    auto& o = engine.createObject("Sfx");
    auto& once = o.addComponent<AudioSource>(tone("pickup", 0.3f));
    auto& music = o.addComponent<AudioSource>(tone("music", 0.2f));
    music.loop(true);
    once.play();
    music.play();
    engine.time().timeScale(0);  // sounds run on unscaled time
    engine.runFrames(12);        // 0.2 s
    EXPECT_TRUE(once.isPlaying());
    engine.runFrames(8);         // past 0.3 s
    EXPECT_FALSE(once.isPlaying());
    // The music clip lasts 0.2 s and 20 frames are 0.33 s, so only looping keeps it playing here.
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(once.clipName(), "pickup");
}

TEST(PresentAudio, SourcesFallSilentWhenHiddenOrDestroyed) {
    Engine engine;
    auto& a = engine.createObject("A").addComponent<AudioSource>(tone("loop", 1));
    auto& b = engine.createObject("B").addComponent<AudioSource>(tone("loop", 1));
    a.loop(true);
    a.play();
    b.play();
    a.gameObject().setActive(false);
    engine.destroy(b.gameObject());
    // destroy() takes effect at the end of a frame, so b needs this step before its sound is gone.
    engine.step();
    EXPECT_TRUE(engine.system<AudioSystem>().playing().empty());
}

TEST(PresentAudio, ClipAtPointByNameAndUnknownNames) {
    Engine engine;
    engine.system<AudioLibrary>().registerClip(tone("pickup", 0.2f));
    auto& audio = engine.system<AudioSystem>();
    EXPECT_TRUE(audio.playClipAtPoint("pickup", {1, 2, 0}, 0.5f));
    ASSERT_EQ(audio.playing().size(), 1u);
    EXPECT_EQ(*audio.playing()[0]->position, (Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(audio.volumeOf(*audio.playing()[0]), 0.5f);
    LogCapture log;
    EXPECT_FALSE(audio.playClipAtPoint("no-such-sound", {}));
    EXPECT_FALSE(audio.playClipAtPoint("no-such-sound", {}));
    EXPECT_EQ(log.count("no-such-sound"), 1);
    // Three samples cannot be shared evenly between two channels, so no clip is made.
    EXPECT_EQ(AudioClip::fromFloat("bad", {0.f, 0.f, 0.f}, 2, 8000), nullptr);
}

}  // namespace
