#pragma once
// The level-up choice: three different offers drawn by weight from the catalogue and the player's
// skills and weapons, one button each; a click learns the offer and resumes the game.
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/Template.h"
#include "skills/Skill.h"

namespace minicade {

class GameObject;
class TextMeshLabel;

class ChooseSkillPanel : public Component {
public:
    struct Layout {
        float buttonHeight = 100, firstY = -200, step = 120, titleY = -15, descriptionY = -80;
        bool compactHeading = false;
    };

    Template skillButtonPrefab;
    Ref<TextMeshLabel> levelUpText;
    std::vector<Ref<GameObject>> skillButtons;
    std::vector<SpritePtr> icons;

    std::vector<Skill> BuildSkills() const;
    std::optional<Skill> createSkill(Skill skill, bool isWeaponSkill, int maxLevel) const;
    std::optional<Skill> createSkill(const std::string& skillName, const std::string& skillIconPath, float genWeight,
                                     bool isWeaponSkill) const;
    // Learns `offer` once per showing; later clicks of the same showing do nothing.
    void learn(const Skill& offer);

    static Layout layoutFor(bool isMobile, float screenAspect);

protected:
    void onActivate() override;

private:
    void loadIcons();
    void addButton(const Skill& offer, int k, const Layout& layout);
    SpritePtr iconNamed(const std::string& name) const;
    bool chosen_ = false;
};

}  // namespace minicade
