/*
 * Checks how a profile travels between the running game and its file: to JSON, through the cipher
 * and Base64, onto disk and back. The fixture gives each test a private data folder, a game
 * manager and a save manager; weapon and player are added only on request, so their absence can be
 * tested too. Most tests store a known profile, change the game, save or load, and compare the
 * deciphered file with the JSON of an expected profile. The rest damage the file, the folder or
 * the key and check that a usable profile still comes back or the old file survives.
 */
#include <gtest/gtest.h>

#include "tests/platform/TempDataFolder.h"

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "core/GameManager.h"
#include "core/Player.h"
#include "services/Save.h"
#include "services/SaveCipher.h"
#include "services/SaveManager.h"
#include "services/Util.h"
#include "core/Weapon.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/services/Crypto.h"
#include "platform/services/Files.h"
#include "platform/services/Settings.h"
#include "ui/UIManager.h"

using namespace minicade;
namespace fs = std::filesystem;

namespace {

// The exact text of a default Save. Key order, the lack of spaces and the form of the floats all
// count, because it is compared as a string.
const std::string kEmptyProfile =
    R"({"pesos":0,"experience":0,"WeaponLevel":0,"rage":0,"talentSkills":[],"level1Finished":false,"levelsFinished":[],"tapLastTime":0.0,"tapBestTime":0.0})";

// Price, damage, icon path and the talent flag differ from a default Skill, so a field lost on the
// way to the file or back changes the JSON.
Skill talent(std::string name, std::string description) {
    Skill s;
    s.skillName = std::move(name);
    s._skillDescription = std::move(description);
    s.skillDamage = 5;
    s.skillPrice = 300;
    s.canOverlap = true;
    s.isTalent = true;
    s.skillIconPath = "max_hp";
    return s;
}

// Builds the same values on each call, so a test can store one copy and later make a second as its
// expectation.
Save fullProfile() {
    Save s;
    s.pesos = 100;
    s.experience = 50;
    s.WeaponLevel = 3;
    s.rage = 7;
    s.talentSkills = {talent("max_hp", "max hit points +5")};
    s.level1Finished = true;
    s.levelsFinished = {1, 2};
    return s;
}

// A headless arena with a game manager and a save manager over a private data folder.
struct SaveTest : ::testing::Test {
    // Must stand before folder, which is initialised from it.
    testsupport::TempDataFolder data;
    fs::path folder = data.path();
    Engine engine;
    GameManager* game = nullptr;
    SaveManager* saves = nullptr;

    void SetUp() override {
        Settings::reset();
        game = &engine.createObject("GameManager").addComponent<GameManager>();
        saves = &engine.createObject("SaveManager").addComponent<SaveManager>();
    }

    // The arena weapon and the player, which the profile's weapon level and rage go into.
    struct Arena {
        Weapon* weapon = nullptr;
        Player* player = nullptr;
    } arena_;
    // Creates weapon and player on the first call only and hands back the same pair afterwards, so
    // loops can call it in each round. Until then the game manager has neither.
    Arena& arm() {
        if (!arena_.weapon) {
            arena_.weapon = &engine.createObject("weapon").addComponent<Weapon>();
            arena_.player = &engine.createObject("Player").addComponent<Player>();
            game->weapon = arena_.weapon;
            game->player = arena_.player;
        }
        return arena_;
    }

    // Replaces the variable for the whole process. The folder member keeps its old value, so
    // saveFile() still points into the first folder.
    static void useDataFolder(const fs::path& p) { setenv("MINICADE_DATA_DIR", p.c_str(), 1); }
    fs::path saveFile() const { return folder / "log.txt"; }
    // The placeholder can equal neither JSON nor Base64, so a missing file fails the comparison
    // instead of throwing.
    std::string fileText() const { return readFile(saveFile()).value_or("<missing>"); }
    void writeText(const fs::path& p, const std::string& text) const { std::ofstream(p, std::ios::binary) << text; }
    // Deciphers with the key set at the time of the call, so it fits only files written under the
    // current settings.
    std::string storedJson() const { return Util::AESDecryption(fileText()).value_or("<undecipherable>"); }
    // A failed ASSERT leaves this helper only; the calling test is marked as failed but runs on.
    void store(const Save& s) { ASSERT_TRUE(saves->SaveGame(s)); }

    // The folder is listed in no particular order, so callers may rely on the number of files but
    // not on which comes first.
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> out;
        for (auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("log.txt.corrupt-")) out.push_back(entry.path());
        return out;
    }
};

TEST_F(SaveTest, EmptyProfileJsonIsExact) {
    EXPECT_EQ(toJsonText(Save{}), kEmptyProfile);
    Save withTalent;
    // A default skill shows the nested layout together with the defaults that are not zero:
    // skillLevel 1, canOverlap true and genWeight 1.0.
    withTalent.talentSkills = {Skill{}};
    EXPECT_EQ(toJsonText(withTalent),
              R"({"pesos":0,"experience":0,"WeaponLevel":0,"rage":0,"talentSkills":[{"skillName":"",)"
              R"("_skillDescription":"","skillLevel":1,"canOverlap":true,"skillPrice":0,"skillDamage":0.0,)"
              R"("skillRange":0,"skillSpeed":0,"skillCoolDown":0,"skillDuration":0,"genWeight":1.0,)"
              R"("skillIconPath":"","isTalent":false}],"level1Finished":false,"levelsFinished":[],"tapLastTime":0.0,"tapBestTime":0.0})");
}

TEST_F(SaveTest, FirstStartCreatesTheFileWithDefaultsAndReadsItBack) {
    LogCapture log;
    // One call covers the whole path: the file is missing, a default profile is written, and that
    // file is then read back. Both messages are expected, and a missing file is not an error.
    Save loaded = saves->LoadGame();
    EXPECT_EQ(loaded.pesos, 0);
    EXPECT_EQ(saves->loadedSaveData.pesos, 0);
    EXPECT_TRUE(log.contains("save file not found at " + saveFile().string()));
    EXPECT_TRUE(log.contains("found save file at " + saveFile().string()));
    EXPECT_TRUE(log.contains("Saves"));
    EXPECT_EQ(log.errors(), 0);

    std::string text = fileText();
    // The stored text may hold nothing outside the Base64 alphabet, not even a line break at the
    // end.
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(storedJson(), kEmptyProfile);
}

TEST_F(SaveTest, WithoutEncryptionTheFileIsPlainJson) {
    saves->enableEncryption = false;
    saves->LoadGame();
    EXPECT_EQ(fileText(), kEmptyProfile);
    // An unknown key is skipped and missing keys keep their defaults, so a file with other fields
    // still loads.
    writeText(saveFile(), R"({"pesos":12,"unknown":[1],"levelsFinished":[3]})");
    Save loaded = saves->LoadGame();
    EXPECT_EQ(loaded.pesos, 12);
    EXPECT_EQ(loaded.levelsFinished, std::vector<int>{3});
    EXPECT_EQ(loaded.WeaponLevel, 0);
}

TEST_F(SaveTest, IncrementCoinCreditsTheRoundedUpShareAndKeepsEverythingElse) {
    struct Case {
        int stored, runCoins;
        float ratio;
        int expected;
    };
    // The product must be taken in float: in double, 10 * 0.1f is slightly above 1 and would round
    // up to 2. A NaN ratio credits nothing, and a sum beyond the int range stops at the maximum
    // instead of wrapping to a negative balance.
    const Case cases[] = {
        {100, 7, 0.5f, 104},  // ceil(3.5)
        {100, 10, 0.1f, 101},  // the float product is exactly 1
        {100, 0, 0.5f, 100},
        {100, 9, 1.0f, 109},
        {100, 5, std::numeric_limits<float>::quiet_NaN(), 100},
        {std::numeric_limits<int>::max() - 1, 10, 1.0f, std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runCoins);
        Save stored = fullProfile();
        stored.pesos = c.stored;
        store(stored);
        saves->incrementCoin = true;
        saves->LoadGame();
        game->pesos(c.runCoins);
        // Experience, weapon level and rage of the run are set to values that differ from the
        // profile; none of them may reach the file.
        game->progress().experience = 999;
        arm().weapon->weaponLevel = 8;
        arm().player->rage = 3.7f;

        LogCapture log;
        ASSERT_TRUE(saves->SaveGame(GameManager::instance, c.ratio));
        EXPECT_TRUE(log.contains("increment coin on: " + std::to_string(c.stored)));
        Save expected = stored;
        expected.pesos = c.expected;
        EXPECT_EQ(storedJson(), toJsonText(expected));
        // The copy in memory has to move along with the file, or a later credit could start from
        // an old balance.
        EXPECT_EQ(saves->loadedSaveData.pesos, c.expected);
    }
}

TEST_F(SaveTest, IncrementCoinBeforeAnyLoadCreditsTheStoredProfile) {
    store(fullProfile());
    saves->incrementCoin = true;
    game->pesos(7);
    // The manager has not loaded anything, so the credit must be added to the balance in the file:
    // 100 + ceil(7 * 0.5) = 104.
    ASSERT_TRUE(saves->SaveGame(GameManager::instance, 0.5f));
    Save expected = fullProfile();
    expected.pesos = 104;
    EXPECT_EQ(storedJson(), toJsonText(expected));
}

TEST_F(SaveTest, WithoutIncrementCoinARunOverwritesTheProfile) {
    struct Case {
        bool saveExp;
        float rage;
        int expectedExperience, expectedRage;
    };
    // Rage is a float in the game and an int in the file. The fraction is dropped, so 2.9 gives 2;
    // NaN becomes 0, and 1e20 is held at the largest int, because a plain cast would be undefined
    // for both.
    const Case cases[] = {
        {true, 2.9f, 12, 2},
        {false, -2.9f, 0, -2},  // toward zero
        {true, std::numeric_limits<float>::quiet_NaN(), 12, 0},
        {true, 1e20f, 12, std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rage);
        store(fullProfile());
        saves->incrementCoin = false;
        saves->LoadGame();
        saves->saveExp = c.saveExp;
        game->pesos(7);
        game->progress().experience = 12;
        arm().weapon->weaponLevel = 4;
        arm().player->rage = c.rage;
        ASSERT_TRUE(saves->SaveGame(GameManager::instance, 0.5f));
        // Starts from an empty profile and not from the stored one: talents and finished levels
        // are gone afterwards. The coins go in as the plain 7, without the ratio, and experience
        // stays 0 when saveExp is off.
        Save expected;
        expected.pesos = 7;
        expected.experience = c.expectedExperience;
        expected.WeaponLevel = 4;
        expected.rage = c.expectedRage;
        EXPECT_EQ(storedJson(), toJsonText(expected));
    }
}

TEST_F(SaveTest, ByDefaultARunKeepsTheProfileAndCreditsOnlyItsShare) {
    store(fullProfile());
    // A second manager is used because its switches are still at their defaults, which this test
    // is about.
    auto& fresh = engine.createObject("SaveManager2").addComponent<SaveManager>();
    EXPECT_TRUE(fresh.incrementCoin);
    EXPECT_FALSE(fresh.setLoadedCoin);
    game->pesos(50);
    fresh.LoadGame(GameManager::instance);
    EXPECT_EQ(game->pesos(), 50);  // the stored balance stays out of the run's counter
    game->pesos(7);
    game->progress().experience = 400;
    arm().weapon->weaponLevel = 5;
    ASSERT_TRUE(fresh.SaveGame(GameManager::instance, 0.3f));
    Save expected = fullProfile();
    // 7 * 0.3 = 2.1 is rounded up to 3 and added to the stored 100. The run's experience of 400
    // and weapon level of 5 are left out.
    expected.pesos = 103;  // ceil(2.1)
    EXPECT_EQ(storedJson(), toJsonText(expected));
}

TEST_F(SaveTest, RunSaveWithoutAnArenaLeavesTheFileAlone) {
    store(fullProfile());
    std::string before = fileText();
    engine.destroy(game->gameObject());
    // Destruction is completed by the next frame, after which the instance pointer is null.
    engine.step();
    ASSERT_EQ(GameManager::instance, nullptr);
    LogCapture log;
    // Without a game manager there is nothing to save: the call reports failure, logs a single
    // error and does not touch the file.
    EXPECT_FALSE(saves->SaveGame(GameManager::instance, 0.5f));
    EXPECT_EQ(log.errors(), 1);
    EXPECT_EQ(fileText(), before);
}

TEST_F(SaveTest, ChineseTalentTextRoundTripsAsAsciiEscapes) {
    Save profile = fullProfile();
    profile.talentSkills = {talent("max_hp", "最大生命 +5"), talent("attack_value", "攻击力 +2")};
    store(profile);
    std::string json = storedJson();
    // A question mark would mean that a character was replaced on the way to ASCII.
    EXPECT_EQ(json.find('?'), std::string::npos);
    EXPECT_NE(json.find(R"(\u6700\u5927\u751f\u547d +5)"), std::string::npos);
    // The bytes are read as unsigned: where char is signed, a byte from 0x80 up would be negative
    // and pass the check.
    for (unsigned char ch : json) EXPECT_LT(ch, 0x80);

    Save loaded = saves->LoadGame();
    ASSERT_EQ(loaded.talentSkills.size(), 2u);
    EXPECT_EQ(loaded.talentSkills[0]._skillDescription, "最大生命 +5");
    EXPECT_EQ(loaded.talentSkills[1]._skillDescription, "攻击力 +2");
    EXPECT_EQ(toJsonText(loaded), toJsonText(profile));
}

TEST_F(SaveTest, AnUnreadableFileIsKeptAsideAndReplacedByAFreshProfile) {
    const std::string key = Settings::get("save.key"), iv = Settings::get("save.iv");
    // Makes a file the way the manager does, but with any text and key. The cipher result is
    // dereferenced unchecked, so the key must have the 32 bytes that AES-256 needs.
    auto sealed = [&](const std::string& plain, const std::string& withKey) {
        return base64Encode(*aes256CbcEncrypt(plain, withKey, iv));
    };
    struct Case {
        const char* what;
        std::string content;
        const char* reason;
    };
    // The cases fail one stage after another: Base64, cipher, JSON, field types. Ten Base64
    // characters are not a multiple of four, ten bytes are not a whole 16-byte block, 1.5 is no
    // integer level, and 99999999999 does not fit an int.
    const Case cases[] = {
        {"not Base64", "this is not base64!", "not Base64"},
        {"truncated Base64", sealed(kEmptyProfile, key).substr(0, 10), "not Base64"},
        {"another key", sealed(kEmptyProfile, "00000000000000000000000000000000"), "does not decipher"},
        {"not whole blocks", base64Encode("0123456789"), "does not decipher"},
        {"not JSON", sealed("{\"pesos\":", key), "not JSON"},
        {"wrong types", sealed(R"({"pesos":"a lot"})", key), "wrong type"},
        {"wrong nested type", sealed(R"({"talentSkills":[{"skillLevel":1.5}]})", key), "wrong type"},
        {"not an object", sealed("[1,2,3]", key), "wrong type"},
        {"out of range", sealed(R"({"pesos":99999999999})", key), "wrong type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Files set aside in earlier rounds are removed, so that exactly one is expected in each.
        for (auto& p : asideFiles()) fs::remove(p);
        writeText(saveFile(), c.content);
        // With setLoadedCoin on, the load must replace these 55 coins by the fresh profile's 0 and
        // not leave them standing.
        game->pesos(55);
        saves->setLoadedCoin = true;

        LogCapture log;
        Save loaded = saves->LoadGame(GameManager::instance);
        EXPECT_EQ(toJsonText(loaded), kEmptyProfile);
        EXPECT_EQ(toJsonText(saves->loadedSaveData), kEmptyProfile);
        EXPECT_EQ(game->pesos(), 0);
        EXPECT_GE(log.errors(), 1);
        EXPECT_TRUE(log.contains(c.reason));
        // The message names the reason, but the key must not appear in the log.
        EXPECT_FALSE(log.contains(key));

        auto aside = asideFiles();
        ASSERT_EQ(aside.size(), 1u);
        // The bad file is kept byte for byte, so its content is still there after the fresh
        // profile has taken its place.
        EXPECT_EQ(readFile(aside[0]), c.content);
        EXPECT_EQ(storedJson(), kEmptyProfile);
    }
}

TEST_F(SaveTest, RepeatedCorruptionKeepsEveryBadFile) {
    for (int i = 0; i < 3; ++i) {
        // The loads follow each other at once, so the names of the files set aside must differ
        // even within the same moment, or one would overwrite another.
        writeText(saveFile(), "bad " + std::to_string(i));
        saves->LoadGame();
    }
    EXPECT_EQ(asideFiles().size(), 3u);
    EXPECT_EQ(storedJson(), kEmptyProfile);
}

TEST_F(SaveTest, AFailingWriteGivesAFreshProfileWithoutLooping) {
    // Under a regular file no folder can be made, whatever the user's rights.
    writeText(folder / "plain-file", "x");
    // From here on the data folder lies beneath a regular file, so neither creating nor writing
    // the save can succeed.
    useDataFolder(folder / "plain-file" / "data");
    game->pesos(9);
    saves->setLoadedCoin = true;

    LogCapture log;
    Save loaded = saves->LoadGame(GameManager::instance);
    EXPECT_EQ(toJsonText(loaded), kEmptyProfile);
    EXPECT_EQ(game->pesos(), 0);
    // The load tries to create the file once. If a failed write led back into another load, this
    // message would appear again and the call would not end.
    EXPECT_EQ(log.count("save file not found at"), 1);
    EXPECT_FALSE(log.contains("found save file at"));
    EXPECT_FALSE(log.contains("Saves"));
    EXPECT_GE(log.errors(), 1);
    EXPECT_FALSE(saves->SaveGame(fullProfile()));
}

TEST_F(SaveTest, LoadingWithoutSetDataLeavesTheArenaAlone) {
    store(fullProfile());
    Arena& arena = arm();
    // The profile holds 3 and 7, so a -1 that is still there proves that the load did not write to
    // weapon or player.
    arena.weapon->weaponLevel = -1;
    arena.player->rage = -1;
    game->pesos(5);
    game->progress().experience = 6;
    auto& hud = engine.createObject("UIManager").addComponent<UIManager>();
    game->UIManager = hud;
    saves->setLoadedCoin = true;

    LogCapture log;
    // Without a game manager as argument the profile is only read and returned; the setLoadedCoin
    // switch has no effect on the game then.
    Save loaded = saves->LoadGame();
    EXPECT_EQ(loaded.pesos, 100);
    EXPECT_EQ(game->pesos(), 5);
    EXPECT_EQ(game->progress().experience, 6);
    EXPECT_EQ(arena.weapon->weaponLevel, -1);
    EXPECT_EQ(arena.player->rage, -1);
    EXPECT_EQ(hud.refreshCount(), 0);
    EXPECT_FALSE(log.contains("Game Loaded"));

    // The same load with the game manager passes the values on to coins, experience, weapon and
    // player, and refreshes the HUD.
    saves->LoadGame(GameManager::instance);
    EXPECT_EQ(game->pesos(), 100);
    EXPECT_EQ(game->progress().experience, 50);
    EXPECT_EQ(arena.weapon->weaponLevel, 3);
    EXPECT_EQ(arena.player->rage, 7);
    EXPECT_GE(hud.refreshCount(), 1);
    EXPECT_TRUE(log.contains("Game Loaded"));

    saves->setLoadedCoin = false;
    game->pesos(5);
    saves->LoadGame(GameManager::instance);
    // With the switch off the coins are left out of the load, so the run keeps its own count.
    EXPECT_EQ(game->pesos(), 5);
}

TEST_F(SaveTest, LoadingIntoAMissingArenaOrMissingTargetsIsSafe) {
    store(fullProfile());
    Save loaded = saves->LoadGame(GameManager::instance);  // no weapon, player or HUD
    EXPECT_EQ(game->progress().experience, 50);
    engine.destroy(game->gameObject());
    engine.step();
    LogCapture log;
    // With a null game manager the profile is still returned and no error is logged, unlike saving
    // a run, which needs the manager.
    loaded = saves->LoadGame(GameManager::instance);
    EXPECT_EQ(loaded.pesos, 100);
    EXPECT_EQ(log.errors(), 0);
}

TEST_F(SaveTest, NewestSaveManagerIsTheInstance) {
    EXPECT_EQ(SaveManager::Instance, saves);
    auto& second = engine.createObject("SaveManager2").addComponent<SaveManager>();
    EXPECT_EQ(SaveManager::Instance, &second);
    engine.destroy(second.gameObject());
    engine.step();
    // The pointer does not fall back to the first manager, although that one still exists.
    EXPECT_EQ(SaveManager::Instance, nullptr);
}

TEST_F(SaveTest, CipherSettingsChooseTheKeyAndABadKeyWritesNothing) {
    store(fullProfile());
    std::string before = fileText();
    Settings::set("save.key", "too short");
    LogCapture log;
    // The key is not 32 bytes long, so encryption fails; this must happen before the file is
    // opened for writing, or the old profile would be lost.
    EXPECT_FALSE(saves->SaveGame(Save{}));
    EXPECT_EQ(fileText(), before);
    EXPECT_FALSE(log.contains("too short"));
    Settings::set("save.key", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    store(Save{});
    // Deciphers with the bare AES functions and the key written out, so the check does not depend
    // on the helper that reads the key from the settings.
    EXPECT_EQ(*aes256CbcDecrypt(*base64Decode(fileText()), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", Settings::get("save.iv")),
              kEmptyProfile);
}

}  // namespace
