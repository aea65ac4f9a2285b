#pragma once
// The HUD's row of learnt-skill icons (talents are not shown), rebuilt when the skills change.
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Template.h"

namespace minicade {

class Image;
class Player;

class CurrentSkillsIconPanel : public Component {
public:
    Ref<Player> player;
    Template iconImagePrefab;
    std::vector<Ref<Image>> currentSkillsIcons;

    void UpdateHUD();

protected:
    void onStart() override;
};

}  // namespace minicade
