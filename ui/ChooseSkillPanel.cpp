/*
 * Turns the player's state into weighted offers, and the clicked offer back into player state.
 * onActivate loads the icons, lets BuildSkills list the candidates, draws up to three without
 * repetition and gives each a button whose listener holds a copy of the offer. createSkill raises
 * the level of a skill already learnt, drops it past the cap and, for a weapon not yet held,
 * attaches a callback that makes it. learn stores the offer, announces the change and runs that
 * callback before it closes the panel and resumes the game. onActivate switches the heartbeat off
 * and learn switches it on again.
 */
#include "ui/ChooseSkillPanel.h"

#include "core/GameManager.h"
#include "core/Player.h"
#include "services/Util.h"
#include "core/RunContext.h"
#include "core/Weapon.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "ui/SkillButton.h"

namespace minicade {

namespace {
// The highest level that can be offered: a skill at level 7 is offered at 8, while one at 8 would
// reach 9 and is left out.
constexpr int kMaxLevel = 8;

// A bonus that BuildSkills offers at every showing, whatever the player has learnt, so kMaxLevel
// does not apply to it. These nine entries also ensure that the draw of three never runs out.
struct Stackable {
    const char* id;
    float damage;
    // A share relative to the other offers, not a percentage; the weights need not add up to
    // anything.
    float genWeight;
    int coolDown;
    const char* icon;
};
constexpr Stackable kStackable[] = {
    {"attack_speed", 0.2f, 1, 0, "icons_35"},   {"attack_value", 2, 1, 0, "strength"},
    {"parallel_bullets_count", 1, 0.3f, 0, "icons_27"}, {"penetration", 1, 1, 0, "icons_26"},
    {"max_hp", 5, 1, 0, "icons_6"},             {"hp_regen", 1, 0.4f, 10, "icons_28"},
    {"hp_stealth_for_crit", 1, 1, 0, "icons_4"}, {"move_speed_percent", 0.3f, 1, 0, "icons_94"},
    {"bullet_size", 0.3f, 1, 0, "icons_1"},
};
// The id serves both as the skill's name and as the weapon name that holdsWeapon compares and
// createWeapon receives, so the two must stay equal.
struct Weaponlike {
    const char* id;
    const char* icon;
};
constexpr Weaponlike kWeapons[] = {
    {"amulet", "oha1"},
    {"throwing_gossip", "saelin_orb_1"},
    {"rotating_gossip", "saelin_orb_2"},
    {"sword", "spr_wep_steel_rapier_1"},
    {"icepick_gun", "IcePick_64x16_11"},
};

// Instances that are gone or carry no Weapon component are passed over.
bool holdsWeapon(const Player& p, const std::string& name) {
    for (auto& w : p.weaponInstances)
        if (w)
            if (auto* weapon = w->component<Weapon>(); weapon && weapon->name == name) return true;
    return false;
}
}  // namespace

std::optional<Skill> ChooseSkillPanel::createSkill(Skill skill, bool isWeaponSkill, int maxLevel) const {
    Player* player = RunContext::playerOf(engine());
    if (player)
        for (const Skill& s : player->skills)
            if (s.skillName == skill.skillName) {
                // The offer is for the next level, one above what the player has.
                skill.skillLevel = s.skillLevel + 1;
                break;
            }
    if (isWeaponSkill && player) {
        bool exists = holdsWeapon(*player, skill.skillName);
        // A weapon can be held without a matching skill entry, for instance one the player did not
        // learn here. Holding it counts as level 1, so the offer starts at 2.
        if (exists && skill.skillLevel == 1) skill.skillLevel = 2;
        // Upgrades are favoured over new weapons: a base weight of 1 becomes 4.
        if (skill.skillLevel > 1) skill.genWeight += 3;
        if (!exists) {
            std::string id = skill.skillName;
            // Runs on the click, well after the offer was built, so it captures the id by value
            // and looks the player up again instead of keeping a pointer to one that may be gone.
            skill.callbackAfterLearn = [id, engine = &engine()] {
                Player* p = RunContext::playerOf(*engine);
                if (!p) return;
                // A weapon that could not be made is never listed.
                if (GameObject* made = p->createWeapon(id)) p->weaponInstances.emplace_back(*made);
                else Log::warning("the learnt weapon '{0}' could not be created", id);
            };
        }
    }
    // Tested last, after both steps that can raise the level.
    if (skill.skillLevel > maxLevel) return std::nullopt;
    return skill;
}

std::optional<Skill> ChooseSkillPanel::createSkill(const std::string& skillName, const std::string& skillIconPath,
                                                   float genWeight, bool isWeaponSkill) const {
    Skill s;
    s.skillName = skillName;
    s.skillIconPath = skillIconPath;
    s.genWeight = genWeight;
    s.skillLevel = 1;
    // Makes learn replace the player's earlier entry, so the list keeps one entry carrying the new
    // level.
    s.canOverlap = false;
    return createSkill(s, isWeaponSkill, kMaxLevel);
}

std::vector<Skill> ChooseSkillPanel::BuildSkills() const {
    std::vector<Skill> offers;
    for (const Stackable& st : kStackable) {
        Skill s;
        s.skillName = st.id;
        s.skillDamage = st.damage;
        s.genWeight = st.genWeight;
        s.skillCoolDown = st.coolDown;
        s.skillIconPath = st.icon;
        offers.push_back(s);
    }
    Skill lightning;
    lightning.skillName = "nearby_lightning";
    lightning.skillDamage = 5;
    lightning.skillCoolDown = 5;
    lightning.canOverlap = false;
    lightning.skillIconPath = "icons_8";
    // Goes through createSkill for its level and cap; it is no weapon, so it gets neither the
    // extra weight nor a callback.
    if (auto s = createSkill(lightning, false, kMaxLevel)) offers.push_back(*s);
    for (const Weaponlike& w : kWeapons)
        if (auto s = createSkill(w.id, w.icon, 1, true)) offers.push_back(*s);
    return offers;
}

// The defaults of Layout serve non-mobile screens. Mobile moves the buttons up and closer
// together, and a wide mobile screen, such as 1920 x 1080 with an aspect of 1.78, also gets lower
// buttons and a smaller heading.
ChooseSkillPanel::Layout ChooseSkillPanel::layoutFor(bool isMobile, float screenAspect) {
    Layout l;
    if (!isMobile) return l;
    l.firstY = -160;
    l.step = 110;
    if (screenAspect >= 1.5f) {
        l.compactHeading = true;
        l.buttonHeight = 80;
        l.firstY = -115;
        l.step = 90;
        l.titleY = -10;
        l.descriptionY = -70;
    }
    return l;
}

void ChooseSkillPanel::loadIcons() {
    auto& library = engine().system<SpriteLibrary>();
    icons.clear();
    // The folder order matters: iconNamed keeps the last match, so a sprite in a later folder wins
    // over one of the same name in an earlier folder.
    for (const char* folder : {"UI", "Sprites/vossel", "Sprites"})
        for (auto& s : library.folder(folder)) icons.push_back(s);
    // The skill icon row of the HUD finds its sprites in this shared list.
    if (GameManager* game = RunContext::gameOf(engine())) game->scene().skillIcons = icons;
}

SpritePtr ChooseSkillPanel::iconNamed(const std::string& name) const {
    SpritePtr found;
    for (auto& s : icons)
        if (s && s->name == name) found = s;  // the last of several with one name
    return found;
}

void ChooseSkillPanel::onActivate() {
    // learn hides the panel without destroying it, so the flag must be cleared for each new
    // showing.
    chosen_ = false;
    GameManager* game = RunContext::gameOf(engine());
    Vec2 screen = engine().system<Input>().screenSize();
    // A screen height of 0 gives an aspect of 0, which selects the non-compact layout.
    Layout layout = layoutFor(game && game->isMobile, screen.y > 0 ? screen.x / screen.y : 0.f);
    if (layout.compactHeading && levelUpText) {
        levelUpText->fontSize(40);
        if (auto* rect = levelUpText->gameObject().component<RectTransform>()) {
            rect->anchoredPosition({0, -45});
            rect->sizeDelta({400, 40});
        }
    }
    // Must come before addButton, which looks its icons up in the loaded list.
    loadIcons();
    std::vector<Skill> offers = BuildSkills();
    std::vector<float> weights;
    for (auto& o : offers) weights.push_back(o.genWeight);
    for (int k = 0; k < 3 && !offers.empty(); ++k) {
        int j = Util::GetRandomWeightedIndex(weights);
        if (j < 0) j = static_cast<int>(offers.size()) - 1;  // rounding past the last weight
        addButton(offers[static_cast<size_t>(j)], k, layout);
        // Both vectors lose the same index, so weights[j] keeps belonging to offers[j], and an
        // offer drawn once cannot come up again.
        offers.erase(offers.begin() + j);
        weights.erase(weights.begin() + j);
    }
    if (game) game->heartbeat().heartbeatEnabled = false;
}

void ChooseSkillPanel::addButton(const Skill& offer, int k, const Layout& layout) {
    if (!skillButtonPrefab) {
        Log::error("the level-up panel has no button template");
        return;
    }
    GameObject& o = engine().instantiate(skillButtonPrefab, gameObject());
    if (auto* rect = o.component<RectTransform>()) {
        // With the default layout the three buttons sit at -200, -320 and -440.
        rect->anchoredPosition({0, layout.firstY - static_cast<float>(k) * layout.step});
        rect->sizeDelta({400, layout.buttonHeight});
    }
    if (auto* sb = o.component<SkillButton>()) {
        auto place = [](Component* c, Vec2 at) {
            if (auto* r = c ? c->gameObject().component<RectTransform>() : nullptr) r->anchoredPosition(at);
        };
        if (sb->title) {
            sb->title->text(offer.skillDisplayName());
            place(sb->title.get(), {20, layout.titleY});
        }
        if (sb->description) {
            sb->description->text(offer.skillDescription());
            place(sb->description.get(), {35, layout.descriptionY});
        }
        if (SpritePtr icon = iconNamed(offer.skillIconPath); icon && sb->icon) sb->icon->sprite(icon);
    }
    // The listener holds a Ref and tests it, so a click after the panel is gone does nothing. The
    // offer is copied because the vector it came from ends with onActivate.
    Ref<ChooseSkillPanel> self(this);
    if (auto* button = o.componentInChildren<Button>())
        button->onClick.addListener([self, offer] {
            if (self) self->learn(offer);
        });
    skillButtons.emplace_back(o);
}

void ChooseSkillPanel::learn(const Skill& offer) {
    if (chosen_) return;
    chosen_ = true;
    GameManager* game = RunContext::gameOf(engine());
    if (Player* player = RunContext::playerOf(engine())) {
        if (!offer.canOverlap) {
            auto& skills = player->skills;
            for (auto it = skills.begin(); it != skills.end(); ++it)
                if (it->skillName == offer.skillName && !it->isTalent) {
                    // Erasing invalidates the iterator, so the loop has to end here. A talent of
                    // the same name is kept.
                    skills.erase(it);
                    break;
                }
        }
        player->skills.push_back(offer);
        // Listeners run before the callback below, so they see the new skill but not yet the
        // weapon it brings.
        player->skillsChanged.invoke();
        if (offer.callbackAfterLearn) offer.callbackAfterLearn();
    }
    // From here on the steps also run without a player, so that a click still closes the panel.
    if (game) game->OnUIChange();
    gameObject().setActive(false);
    if (game) game->ResumeGame(GameManager::PauseHold::SkillChoice);
    // The offer belongs to a button's listener, so it must not be read after this loop.
    for (auto& b : skillButtons)
        if (b) engine().destroy(*b);
    skillButtons.clear();
    if (game) {
        if (game->scene().touchPad) game->scene().touchPad->setActive(true);
        game->heartbeat().heartbeatEnabled = true;
    }
}

}  // namespace minicade
