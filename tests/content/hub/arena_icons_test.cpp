// Every icon a player meets is a drawn picture: the skill catalogue's, the level-up offers', the
// training room's talents', and the HUD's (weapon looks, map markers, the hub's coin). A missing
// name, the missing-sprite stand-in or a flat fill (a plain square with a frame) fails.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/art/ArenaArt.h"
#include "content/art/MenuArt.h"
#include "content/hub/BuildList.h"
#include "core/GameManager.h"
#include "menu/TalentTable.h"
#include "menu/UpgradeItem.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "skills/SkillCatalogue.h"
#include "tests/platform/TempDataFolder.h"
#include "tests/platform/OfflineSettings.h"
#include "ui/SkillButton.h"
#include "ui/UIManager.h"

using namespace minicade;

namespace {

// A drawn picture has several colours and no single one covers most of it; a flat badge is one
// fill and a frame.
::testing::AssertionResult drawn(const SpritePtr& s, const std::string& name) {
    if (!s || !s->texture) return ::testing::AssertionFailure() << name << ": no picture";
    if (s == SpriteLibrary::missingSprite()) return ::testing::AssertionFailure() << name << ": the missing-sprite stand-in";
    std::map<uint32_t, int> colours;
    int opaque = 0;
    const Texture& t = *s->texture;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            Color c = t.getPixel(x, y);
            if (c.a < 0.5f) continue;
            ++opaque;
            ++colours[(uint32_t(c.r * 31) << 10) | (uint32_t(c.g * 31) << 5) | uint32_t(c.b * 31)];
        }
    int largest = 0;
    for (auto& [key, n] : colours) largest = std::max(largest, n);
    if (opaque == 0) return ::testing::AssertionFailure() << name << ": fully transparent";
    if (colours.size() < 5 || largest > opaque * 7 / 10)
        return ::testing::AssertionFailure() << name << ": a flat fill (" << colours.size() << " colours, the largest covers "
                                             << largest * 100 / opaque << "%)";
    return ::testing::AssertionSuccess();
}

std::vector<std::string> iconNamesInUse() {
    std::vector<std::string> names;
    for (const auto& entry : skillCatalogue())
        if (!entry.iconName.empty()) names.emplace_back(entry.iconName);
    for (const char* talent : {"max_hp", "attack_speed", "move_speed_percent"}) names.emplace_back(talentIcon(talent));
    for (const char* weapon : {"weapon_amulet", "weapon_throwing_gossip", "weapon_rotating_gossip", "weapon_sword",
                               "weapon_icepick_gun"})
        for (const char* tier : {"", "_tier1", "_tier2"}) names.push_back(std::string(weapon) + tier);
    for (const char* other : {"map_player", "map_teleporter", "teleporter", "menu_coin", "menu_background"})
        names.emplace_back(other);
    return names;
}

struct IconTest : ::testing::Test {
    testsupport::TempDataFolder data;
    testsupport::OfflineSettings offline;
    Engine engine;
};

TEST_F(IconTest, EveryIconNameInUseHasADrawnPicture) {
    content::registerArenaArt(engine);
    content::registerMenuArt(engine);
    auto& library = engine.system<SpriteLibrary>();
    for (const std::string& name : iconNamesInUse()) EXPECT_TRUE(drawn(library.find(name), name));
    // The training room and the level-up panel find their icons among the "UI" sprites.
    auto ui = library.folder("UI");
    for (const auto& entry : skillCatalogue()) {
        if (entry.iconName.empty()) continue;
        EXPECT_TRUE(std::any_of(ui.begin(), ui.end(), [&](const SpritePtr& s) { return s->name == entry.iconName; }))
            << entry.iconName;
    }
}

// The upgraded looks glow around the weapon's shape, not over the whole picture.
TEST_F(IconTest, TheUpgradedWeaponLooksKeepTheirShape) {
    content::registerArenaArt(engine);
    auto& library = engine.system<SpriteLibrary>();
    for (const char* weapon : {"weapon_amulet", "weapon_throwing_gossip", "weapon_rotating_gossip", "weapon_sword",
                               "weapon_icepick_gun"})
        for (const char* tier : {"_tier1", "_tier2"}) {
            SpritePtr look = library.find(std::string(weapon) + tier);
            ASSERT_TRUE(look) << weapon << tier;
            const Texture& t = *look->texture;
            int clear = 0;
            for (int y = 0; y < t.height(); ++y)
                for (int x = 0; x < t.width(); ++x) clear += t.getPixel(x, y).a == 0;
            EXPECT_GT(clear, t.width() * t.height() * 5 / 100) << weapon << tier;
            EXPECT_NE(look->texture, library.find(weapon)->texture);
        }
}

// The menu is built first in a session; its talents' icons and, after it, the arena's level-up
// offers must still show the drawn icons.
TEST_F(IconTest, TheTrainingRoomAndTheLevelUpOffersShowDrawnIconsAfterTheMenu) {
    LogCapture log;
    content::addBuildList(engine);
    ASSERT_TRUE(engine.loadScene("Menu"));
    engine.runFrames(3);
    GameObject* button = engine.find("TrainingRoomButton");
    ASSERT_TRUE(button);
    button->component<Button>()->click();
    engine.runFrames(2);
    auto items = engine.findObjectsOfType<UpgradeItem>();
    ASSERT_EQ(items.size(), 3u);
    for (UpgradeItem* item : items) {
        ASSERT_TRUE(item->skillImage) << item->skillName;
        EXPECT_TRUE(drawn(item->skillImage->sprite(), item->skillName));
    }

    ASSERT_TRUE(engine.loadScene("Level"));
    engine.runFrames(3);
    GameManager* game = GameManager::instance;
    ASSERT_TRUE(game && game->UIManager);
    // Level after level, until every offered skill has been seen on a button.
    std::map<std::string, bool> seen;
    for (int level = 0; level < 12; ++level) {
        game->GrantXP(game->progress().GetXPToLevel(game->GetCurrentLevel()) - game->progress().experience);
        GameObject* panel = UIManager::of(game)->chooseSkillPanel.get();
        for (int i = 0; i < 120 && !panel->activeSelf(); ++i) engine.step();
        ASSERT_TRUE(panel->activeSelf());
        auto offers = panel->componentsInChildren<SkillButton>();
        ASSERT_FALSE(offers.empty());
        for (SkillButton* offer : offers) {
            ASSERT_TRUE(offer->icon && offer->title);
            EXPECT_TRUE(drawn(offer->icon->sprite(), offer->title->text()));
            seen[offer->title->text()] = true;
        }
        offers.back()->gameObject().component<Button>()->click();
        engine.runFrames(2);
    }
    EXPECT_GE(seen.size(), 6u);
    for (const auto& line : log.lines())
        // The game server's address is one nobody answers on; the reports' failures are expected.
        if (line.level == LogLevel::Error && line.text.find("Couldn't connect") == std::string::npos)
            ADD_FAILURE() << line.text;
}

}  // namespace
