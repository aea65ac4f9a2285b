#pragma once
// A sound source on an object: its clip played with play() (restarting it when already playing;
// looping with `loop`), stopped with stop(), and one-shots on top (playOneShot) that neither stop
// nor are stopped by play(). isPlaying() is true while the clip or any one-shot of the source is
// sounding; a clip that does not loop stops sounding after its length.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/audio/AudioClip.h"

namespace minicade {

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(AudioClipPtr clip) : clip_(std::move(clip)) {}

    const AudioClipPtr& clip() const { return clip_; }
    // Changing the clip stops the one playing.
    void clip(AudioClipPtr c);
    // The clip's name, or "" without a clip.
    const std::string& clipName() const;
    bool loop() const { return loop_; }
    void loop(bool on) { loop_ = on; }
    float volume() const { return volume_; }
    void volume(float v) { volume_ = clamp01(v); }
    bool mute() const { return mute_; }
    void mute(bool on) { mute_ = on; }
    bool playOnActivate() const { return playOnActivate_; }
    void playOnActivate(bool on) { playOnActivate_ = on; }

    void play();
    void stop();
    void playOneShot(AudioClipPtr clip, float volumeScale = 1);
    bool isPlaying() const;
    // Seconds into the clip (0 when it is not playing).
    float playbackTime() const;

protected:
    void onActivate() override;

private:
    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
    bool playOnActivate_ = false;
    uint64_t voice_ = 0;
};

}  // namespace minicade
