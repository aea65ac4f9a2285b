#pragma once
// One item of the training room: it offers the next level of one talent for its price, and its
// learn button buys it into the profile's talent list (one talent per name). Past the table's
// last level the item is covered by maxLevelPanel and sells nothing.
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/render/Sprite.h"
#include "skills/Skill.h"

namespace minicade {

class GameObject;
class Image;
class TextLabel;
class TextMeshLabel;

class UpgradeItem : public Component {
public:
    std::string skillName;
    Ref<TextLabel> skillNameText;
    Ref<TextLabel> skillDescriptionText;
    Ref<Image> skillImage;
    int neededCoin = 50;
    Ref<TextMeshLabel> neededCoinText;
    Ref<GameObject> notEnoughCoinDialog;
    Ref<GameObject> flashPanel;
    Ref<GameObject> maxLevelPanel;
    // The talent on offer (the next level).
    Skill skill;
    std::vector<SpritePtr> icons;

    // Offers the level after `foundTalent` (level 1 without one), or covers the item past the last.
    void refreshSkill(const std::optional<Skill>& foundTalent);
    // Buys the level on offer; the learn button's action. False when nothing was bought.
    bool learn();
    Routine showAndFadeFlashPanel();

    bool offering() const { return offering_; }

protected:
    void onStart() override;

private:
    void flash();

    bool offering_ = false;
};

}  // namespace minicade
