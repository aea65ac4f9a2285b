#pragma once
// The nine stone pads of the arena in a 3 x 3 grid: grey until collected, lit once collected.
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Template.h"
#include "platform/render/Sprite.h"

namespace minicade {

class Image;

class StonePadsUI : public Component {
public:
    std::vector<SpritePtr> inactiveStonePads;
    std::vector<SpritePtr> activeStonePads;
    Template padImagePrefab;
    std::vector<Ref<Image>> padImages;

protected:
    void onStart() override;
    void onActivate() override;

private:
    void lightCollected();
};

}  // namespace minicade
