#pragma once
// A sound: interleaved float samples (-1..1), mono or stereo, at a sample rate. Clips are shared
// and not changed once made.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace minicade {

class AudioClip {
public:
    // Channels other than 1 or 2 and rates outside 8000..192000 are rejected (null, logged).
    static std::shared_ptr<const AudioClip> fromFloat(std::string name, std::vector<float> samples, int channels,
                                                      int sampleRate);
    static std::shared_ptr<const AudioClip> fromInt16(std::string name, std::span<const int16_t> samples, int channels,
                                                      int sampleRate);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    // Sample frames (one sample per channel).
    size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
    // Seconds.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }
    const std::vector<float>& samples() const { return samples_; }

    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);

private:
    std::string name_;
    std::vector<float> samples_;
    int channels_;
    int sampleRate_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace minicade
