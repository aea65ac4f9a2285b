/*
 * Checks and converts raw samples into immutable shared clips. Both factories pass through
 * validFormat() first and return null when it refuses, so callers must handle a null clip.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace minicade {

namespace {
bool validFormat(const std::string& name, size_t samples, int channels, int sampleRate) {
    if (channels != 1 && channels != 2) {
        Log::warning("sound '{0}': {1} channels not supported", name, channels);
        return false;
    }
    if (sampleRate < 8000 || sampleRate > 192000) {
        Log::warning("sound '{0}': sample rate {1} not supported", name, sampleRate);
        return false;
    }
    // Five samples cannot fill two channels. The channel check above has to come first, as 0
    // channels would divide by zero here.
    if (samples % static_cast<size_t>(channels) != 0) {
        Log::warning("sound '{0}': {1} samples do not fill {2} channels evenly", name, samples, channels);
        return false;
    }
    return true;
}
}  // namespace

// Checks nothing itself, and frames() and length() divide by these values, so clips should come
// from the factories.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {}

AudioClipPtr AudioClip::fromFloat(std::string name, std::vector<float> samples, int channels, int sampleRate) {
    if (!validFormat(name, samples.size(), channels, sampleRate)) return nullptr;
    // NaN would pass through std::clamp unchanged, so non-finite samples become silence first.
    for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), channels, sampleRate);
}

AudioClipPtr AudioClip::fromInt16(std::string name, std::span<const int16_t> samples, int channels, int sampleRate) {
    if (!validFormat(name, samples.size(), channels, sampleRate)) return nullptr;
    std::vector<float> f(samples.size());
    // Maps -32768 to exactly -1 and 32767 to just under 1.
    std::transform(samples.begin(), samples.end(), f.begin(), [](int16_t s) { return static_cast<float>(s) / 32768.f; });
    return std::make_shared<const AudioClip>(std::move(name), std::move(f), channels, sampleRate);
}

}  // namespace minicade
