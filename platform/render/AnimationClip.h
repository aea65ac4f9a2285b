#pragma once
// A flip-book animation: sprites shown one after another at `frameRate`, once or looping. A clip
// may hold no frames and only a length, for states that time something without changing the
// picture.
#include <string>
#include <vector>

#include "platform/render/Sprite.h"

namespace minicade {

struct AnimationClip {
    std::string name;
    std::vector<SpritePtr> frames;
    float frameRate = 12;
    bool loop = true;
    // Seconds; when not positive the length follows from the frames and the frame rate.
    float length = 0;

    float duration() const;
    // The frame shown `seconds` after the clip began (the last one once a non-looping clip ended);
    // null for a clip without frames.
    SpritePtr frameAt(float seconds) const;
};

}  // namespace minicade
