/*
 * Starts the ring, spreads its orbs and replaces it when a watched skill changes. Activation runs
 * the base routines, fires a ring through `resetBullets` and leaves `checkResetBullets` polling.
 * Each reset destroys the orbs held in `bullets` and starts `CreateBullet`, whose callback
 * `takeRing` stores the new ones and sets their angles.
 */
#include "weapons/RotatingBulletWeapon.h"

#include "core/Fighter.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "skills/SkillLookup.h"
#include "weapons/RotatingBullet.h"

namespace minicade {

int RotatingBulletWeapon::angleSpeed() const {
    float f = findSkillAndApply(
        "rotating_gossip", 1,
        [](const Skill& s, float v) { return v + (s.skillLevel >= 3 ? 0.1f : 0.f) + (s.skillLevel >= 6 ? 0.1f : 0.f); },
        true);
    // With the base of 10 this gives 10 below level 3, 11 from level 3 and 12 from level 6.
    return truncateTowardZero(static_cast<double>(_angleSpeed) * f);
}

void RotatingBulletWeapon::startLifeRoutines() {
    RangedWeapon::startLifeRoutines();
    resetBullets();
    startRoutine(checkResetBullets());
}

void RotatingBulletWeapon::resetBullets() {
    for (const Ref<GameObject>& orb : bullets)
        if (orb) engine().destroy(*orb);
    bullets.clear();
    // `bullets` stays empty until the shot has fired its last orb, and also if the shot ends
    // early, since the callback is then not called.
    startRoutine(CreateBullet([this](const std::vector<Ref<GameObject>>& orbs) { takeRing(orbs); }));
}

void RotatingBulletWeapon::takeRing(const std::vector<Ref<GameObject>>& orbs) {
    bullets = orbs;
    // A ring of no orbs has nothing to spread.
    if (orbs.empty()) return;
    // Whole degrees: 3 orbs stand 120 apart, while 7 stand 51 apart with 54 left for the last gap.
    int step = 360 / static_cast<int>(orbs.size());
    int speed = angleSpeed();
    for (size_t i = 0; i < orbs.size(); ++i) {
        // An orb may be gone before a spaced shot ends; its place in the ring stays open.
        if (!orbs[i]) continue;
        if (auto* orb = orbs[i]->component<RotatingBullet>()) {
            orb->angle = static_cast<int>(i) * step;
            orb->angleSpeed = speed;
        }
    }
}

Routine RotatingBulletWeapon::checkResetBullets() {
    while (true) {
        // Waiting first keeps the `continue` below from spinning without a pause.
        co_await wait(0.5);
        Log::debug("check resetting bullets");
        Fighter* fighter = ownerFighter();
        if (!fighter) continue;
        bool changed = false;
        for (const char* id : {"parallel_bullets_count", "bullet_size"}) {
            int count = skillCount(fighter->skills, id);
            auto seen = prevSkillsLevel.find(std::string_view(id));
            // A skill not seen before counts as a change only with a count above zero, so a first
            // look that finds none rebuilds nothing.
            if ((seen == prevSkillsLevel.end() && count > 0) || (seen != prevSkillsLevel.end() && seen->second != count))
                changed = true;
            if (seen != prevSkillsLevel.end()) seen->second = count;
            else prevSkillsLevel.emplace(id, count);
        }
        if (name == "rotating_gossip") {
            if (std::optional<int> level = skillLevel(fighter->skills, "rotating_gossip")) {
                auto seen = prevSkillsLevel.find(std::string_view("rotating_gossip"));
                // The first level seen is only recorded; a later, different one rebuilds the ring,
                // because orbs get their speed just once, in `takeRing`.
                if (seen != prevSkillsLevel.end() && seen->second != *level) resetBullets();
                if (seen != prevSkillsLevel.end()) seen->second = *level;
                else prevSkillsLevel.emplace("rotating_gossip", *level);
            }
        }
        if (changed) resetBullets();
    }
}

}  // namespace minicade
