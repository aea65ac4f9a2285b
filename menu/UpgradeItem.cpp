/*
 * Offers the next level of one talent and sells it for coins. Both onStart and a completed
 * purchase go through refreshSkill, which prepares skill, neededCoin and offering_; learn then
 * buys what those fields hold. The profile in SaveManager supplies the owned level and the coins,
 * and learn writes both back there.
 */
#include "menu/UpgradeItem.h"

#include <algorithm>

#include "services/SaveManager.h"
#include "services/ServerApi.h"
#include "menu/TalentTable.h"
#include "menu/UpgradePage.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace minicade {

namespace {

// Gives a copy. A missing save manager and a talent not yet learned both give nullopt, from which
// refreshSkill offers level 1.
std::optional<Skill> findTalent(const std::string& name) {
    if (!SaveManager::Instance) return std::nullopt;
    for (const Skill& s : SaveManager::Instance->loadedSaveData.talentSkills)
        if (s.skillName == name) return s;
    return std::nullopt;
}

void setAlpha(GameObject& object, float alpha) {
    if (auto* image = object.component<Image>()) {
        Color c = image->color();
        c.a = alpha;
        image->color(c);
    }
}

}  // namespace

void UpgradeItem::onStart() {
    icons = engine().system<SpriteLibrary>().folder("UI");
    refreshSkill(findTalent(skillName));
}

void UpgradeItem::refreshSkill(const std::optional<Skill>& foundTalent) {
    Skill next;
    next.skillName = skillName;
    next.skillLevel = foundTalent ? foundTalent->skillLevel + 1 : 1;
    next.isTalent = true;
    next.canOverlap = false;
    skill = next;
    std::string_view icon = talentIcon(skillName);
    for (const SpritePtr& sprite : icons)
        if (sprite && skillImage && sprite->name == icon) skillImage->sprite(sprite);
    auto level = talentLevel(skillName, next.skillLevel);
    // Owning level 5 makes the next level 6, for which the table has no entry, so nothing is on
    // offer. The return below then leaves neededCoin and the texts at their former values, so
    // offering_ must be tested before they are used.
    offering_ = level && level->value > 0;
    if (maxLevelPanel) maxLevelPanel->setActive(!offering_);
    if (!offering_) return;
    skill.skillDamage = level->value;
    neededCoin = level->price;
    if (neededCoinText) neededCoinText->text(numberText(neededCoin));
    if (skillNameText) skillNameText->text(skill.skillDisplayName());
    if (skillDescriptionText) skillDescriptionText->text(skill.skillDescription());
}

bool UpgradeItem::learn() {
    SaveManager* saves = SaveManager::Instance;
    if (!offering_ || !saves) {
        // Past the last level the price of the level before would otherwise still be charged.
        Log::warning("{0}: nothing is on offer; no purchase", skillName);
        return false;
    }
    Save& profile = saves->loadedSaveData;
    int balance = profile.pesos;
    // Started before the balance check, so the call is made for refused purchases too, with the
    // balance before any deduction.
    startRoutine(Util::callApi("/trainroom_learn_skill", OrderedStringMap{{"coin_balance", numberText(balance)},
                                                                          {"need_coin", numberText(neededCoin)},
                                                                          {"skill", skill.skillName},
                                                                          {"skill_level", numberText(skill.skillLevel)}}));
    if (balance < neededCoin) {
        if (notEnoughCoinDialog) notEnoughCoinDialog->setActive(true);
        return false;
    }
    // The old level is erased before the new one is added, so the profile ends up with one record
    // of this name.
    std::erase_if(profile.talentSkills, [&](const Skill& s) { return s.skillName == skillName; });
    profile.talentSkills.push_back(skill);
    profile.pesos -= neededCoin;
    if (UpgradePage::Instance) UpgradePage::Instance->UpdateUI();
    saves->SaveGame(profile);
    Skill bought = skill;
    // Moves the offer on from the level just bought: after level 2 it offers level 3.
    refreshSkill(bought);
    flash();
    return true;
}

void UpgradeItem::flash() {
    if (!flashPanel) return;
    setAlpha(*flashPanel, 0.5f);
    startRoutine(showAndFadeFlashPanel());
}

Routine UpgradeItem::showAndFadeFlashPanel() {
    if (!flashPanel) co_return;
    flashPanel->setActive(true);
    for (float alpha : {0.5f, 0.4f, 0.3f, 0.2f, 0.1f}) {
        // Tested again after each wait, because the panel may be gone by the time the routine
        // resumes.
        if (flashPanel) setAlpha(*flashPanel, alpha);
        co_await wait(0.1);
    }
    if (flashPanel) flashPanel->setActive(false);
}

}  // namespace minicade
