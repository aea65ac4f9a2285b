/*
 * Maps a time to a frame by its share of the clip's duration, so an explicit length stretches or
 * squeezes the frames evenly to fit.
 */
#include "platform/render/AnimationClip.h"

#include <cmath>

namespace minicade {

float AnimationClip::duration() const {
    if (length > 0) return length;
    if (frames.empty() || !(frameRate > 0)) return 0;
    return static_cast<float>(frames.size()) / frameRate;
}

SpritePtr AnimationClip::frameAt(float seconds) const {
    if (frames.empty()) return nullptr;
    const float total = duration();
    if (!(total > 0) || !(seconds > 0)) return frames.front();
    float t = loop ? std::fmod(seconds, total) : std::min(seconds, total);
    auto index = static_cast<size_t>(t / total * static_cast<float>(frames.size()));
    // At the end of a non-looping clip t equals total, which gives an index one past the last
    // frame.
    return frames[std::min(index, frames.size() - 1)];
}

}  // namespace minicade
