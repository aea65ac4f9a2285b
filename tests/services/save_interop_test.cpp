// The save file against the openssl command line: what the game writes, openssl reads, and the
// other way round. openssl runs without a shell, from fixed arguments.
#include <gtest/gtest.h>

#include "tests/platform/TempDataFolder.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "services/Save.h"
#include "services/SaveManager.h"
#include "platform/Engine.h"
#include "platform/services/Files.h"

// POSIX leaves it to the program to declare this variable; it is passed to posix_spawnp so that
// the child gets the same environment as the test.
extern char** environ;

using namespace minicade;
namespace fs = std::filesystem;

namespace {

// The characters themselves are the key bytes, although they look like hex digits: 32 characters
// make the 256 bits of AES-256, and the 16 of the IV make one cipher block. A change of length
// breaks that match.
const std::string kKeyText = "7C3E19D04B8F2A65E0D1C9B3F4A87E26";
const std::string kIvText = "5093718246602857";

// Writes two lower-case digits per byte, so "A" (0x41) becomes "41" and the 32-byte key becomes 64
// digits. The loop variable is unsigned because a negative char would shift to a negative index
// into `digits`.
std::string hexOf(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// `started` stays false when the pipe or the spawn fails. `status` is the raw value from waitpid,
// not an exit code; 0 still means a normal exit with code 0, and -1 means nothing was waited for.
struct Outcome {
    bool started = false;
    int status = -1;
    std::string output;
};

// Runs openssl with `args`, standard input from `input`, and collects its standard output.
Outcome runOpenssl(std::vector<std::string> args, const fs::path& input) {
    Outcome outcome;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return outcome;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    // The program name has to go in before the pointers are taken below: `argv` points into the
    // strings of `args`, and a later insertion could move them.
    args.insert(args.begin(), "openssl");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The error comes back as the return value, not through errno. A program that cannot be
    // executed may instead show up as a started child with exit code 127, which is why callers
    // check `status` as well as `started`.
    int spawned = posix_spawnp(&pid, "openssl", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copy of the write end before reading. While any copy is open,
    // read() never reports end of file and the loop below would hang.
    close(pipeEnds[1]);
    if (spawned == 0) {
        outcome.started = true;
        char buffer[4096];
        ssize_t n;
        while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) outcome.output.append(buffer, n);
        // Waiting comes after the pipe is drained: a child with more output than the pipe holds
        // blocks in write, and would never exit if the parent waited first.
        waitpid(pid, &outcome.status, 0);
    }
    close(pipeEnds[0]);
    return outcome;
}

std::vector<std::string> cipherArgs(bool decipher) {
    std::vector<std::string> args{"enc", "-aes-256-cbc", "-K", hexOf(kKeyText), "-iv", hexOf(kIvText), "-base64", "-A"};
    // The flag goes in at position 1, since "enc" has to remain the first argument as the
    // subcommand.
    if (decipher) args.insert(args.begin() + 1, "-d");
    return args;
}

bool opensslMissing() {
    for (std::string dir : {"/usr/bin", "/usr/local/bin", "/bin"})
        if (access((dir + "/openssl").c_str(), X_OK) == 0) return false;
    return true;
}

struct SaveInteropTest : ::testing::Test {
    testsupport::TempDataFolder data;
    // Initialised from `data`, so it must stay declared after it.
    fs::path folder = data.path();
    Engine engine;
    SaveManager* saves = nullptr;

    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so `saves` is not dereferenced
        // while it is still null.
        if (opensslMissing()) GTEST_SKIP() << "openssl is not installed (tools/install-deps)";
        saves = &engine.createObject("SaveManager").addComponent<SaveManager>();
    }
};

TEST_F(SaveInteropTest, OpensslDeciphersTheGamesFile) {
    Save profile;
    profile.pesos = 321;
    profile.levelsFinished = {1, 4};
    Skill s;
    s.skillName = "max_hp";
    s._skillDescription = "最大生命";
    s.skillDamage = 0.3f;
    s.isTalent = true;
    profile.talentSkills = {s};
    ASSERT_TRUE(saves->SaveGame(profile));

    Outcome run = runOpenssl(cipherArgs(true), saves->savePath());
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output,
              R"({"pesos":321,"experience":0,"WeaponLevel":0,"rage":0,"talentSkills":[{"skillName":"max_hp",)"
              R"("_skillDescription":"\u6700\u5927\u751f\u547d","skillLevel":1,"canOverlap":true,"skillPrice":0,)"
              R"("skillDamage":0.3,"skillRange":0,"skillSpeed":0,"skillCoolDown":0,"skillDuration":0,)"
              R"("genWeight":1.0,"skillIconPath":"","isTalent":true}],"level1Finished":false,"levelsFinished":[1,4],"tapLastTime":0.0,"tapBestTime":0.0})");
}

TEST_F(SaveInteropTest, TheGameLoadsAFileWrittenByOpenssl) {
    fs::path json = folder / "profile.json";
    // Raw UTF-8 as another tool may write it, beside an escaped text.
    std::ofstream(json, std::ios::binary)
        << R"({"pesos":77,"rage":3,"talentSkills":[{"skillName":"attack_value","_skillDescription":"攻击力",)"
        << R"("skillIconPath":"\u653b","skillDamage":2}],"levelsFinished":[2],"extra":"ignored"})";
    Outcome run = runOpenssl(cipherArgs(false), json);
    ASSERT_TRUE(run.started);
    ASSERT_EQ(run.status, 0);
    ASSERT_TRUE(writeFileAtomic(saves->savePath(), run.output));

    Save loaded = saves->LoadGame();
    EXPECT_EQ(loaded.pesos, 77);
    EXPECT_EQ(loaded.rage, 3);
    EXPECT_EQ(loaded.levelsFinished, std::vector<int>{2});
    ASSERT_EQ(loaded.talentSkills.size(), 1u);
    EXPECT_EQ(loaded.talentSkills[0]._skillDescription, "攻击力");
    EXPECT_EQ(loaded.talentSkills[0].skillIconPath, "攻");
    EXPECT_EQ(loaded.talentSkills[0].skillDamage, 2.f);
    // The written JSON has no skillLevel, so this checks that an absent field takes the default of
    // a fresh record.
    EXPECT_EQ(loaded.talentSkills[0].skillLevel, 1);
}

}  // namespace
