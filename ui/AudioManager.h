#pragma once
// Plays sound effects and music by clip name. The first sound source on the object is the music;
// effects use the others, one instance of a sound at a time, adding a source when all are busy.
// Callers find the manager as the object named "AudioManager".
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/EffectSounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace minicade {

class AudioSource;
class Slider;

class AudioManager : public Component, public EffectSounds {
public:
    std::vector<AudioClipPtr> AudioClipArray;
    Ref<Slider> volumeSlider;

    static std::map<std::string, AudioClipPtr, std::less<>> _DicAudio;
    static AudioSource* audioBGM;
    static std::vector<AudioSource*> audioSources;

    float Volume() const { return volume_; }
    void Volume(float v) { volume_ = clamp01(v); }

    void PlayEffect(std::string_view acName, bool loop) override;
    void PlayEffect(const AudioClipPtr& ac, bool loop);
    void PlayEffectAtPosition(std::string_view acName, Vec3 position, float volume);
    void StopEffect(std::string_view acName, bool loop) override;
    void BGMPlay(std::string_view acName);
    void BGMPlay(const AudioClipPtr& ac);
    void StopBGMPlay();
    void SetVolume();

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    AudioClipPtr find(std::string_view name) const;
    void refreshSources();
    float volume_ = 1;
};

}  // namespace minicade
