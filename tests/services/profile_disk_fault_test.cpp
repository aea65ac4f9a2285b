// Faults of the disk under the profile: a read-only data folder, a full one (a small file
// system where the machine lets the test mount one, and always an injected write failure), the
// profile replaced by a folder, a profile of 50 MB. Each gives a clear log line, the game goes
// on, and what was stored before is still there.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/platform/TempDataFolder.h"
#include "services/Save.h"
#include "services/SaveManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/services/Files.h"
#include "platform/services/Settings.h"

using namespace minicade;
namespace fs = std::filesystem;

namespace {

Save storedProfile() {
    Save s;
    s.pesos = 1234;
    s.experience = 56;
    s.levelsFinished = {1};
    return s;
}

Save newerProfile() {
    Save s = storedProfile();
    s.pesos += 50;
    return s;
}

class DiskFault : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::reset();
        saves = &engine.createObject("SaveManager").addComponent<SaveManager>();
    }
    void TearDown() override {
        if (mounted) ::umount2(mountPoint().c_str(), MNT_DETACH);
        fs::permissions(data.path(), fs::perms::owner_all);
    }
    fs::path mountPoint() const { return data.path() / "small"; }
    // A tmpfs of `bytes` over the data folder's subfolder "small", which becomes the data folder;
    // false where the machine does not allow mounting.
    bool mountSmallFolder(size_t bytes) {
        fs::create_directories(mountPoint());
        std::string options = "size=" + std::to_string(bytes);
        if (::mount("tmpfs", mountPoint().c_str(), "tmpfs", 0, options.c_str()) != 0) return false;
        mounted = true;
        setenv("MINICADE_DATA_DIR", mountPoint().c_str(), 1);
        return true;
    }
    fs::path profile() const { return saves->savePath(); }
    std::string storedJson() const {
        auto text = readFile(profile());
        auto save = text ? decodeSaveFile(*text, true) : std::nullopt;
        return save ? toJsonText(*save) : "<unreadable>";
    }
    // Saving fails with a log line that names the file, and the stored profile stays.
    void expectRefusedAndKept() {
        LogCapture log;
        EXPECT_FALSE(saves->SaveGame(newerProfile()));
        EXPECT_TRUE(log.contains("cannot write " + profile().string())) << (log.lines().empty() ? "" : log.lines()[0].text);
        EXPECT_EQ(storedJson(), toJsonText(storedProfile()));
        Save loaded = saves->LoadGame();
        EXPECT_EQ(toJsonText(loaded), toJsonText(storedProfile()));
        engine.step();  // the game goes on
    }

    testsupport::TempDataFolder data;
    Engine engine;
    SaveManager* saves = nullptr;
    bool mounted = false;
};

}  // namespace

TEST_F(DiskFault, AReadOnlyDataFolderRefusesTheWriteAndKeepsTheProfile) {
    bool root = ::geteuid() == 0;
    if (root && !mountSmallFolder(1 << 20)) GTEST_SKIP() << "root without mount rights: permissions do not bind root";
    ASSERT_TRUE(saves->SaveGame(storedProfile()));
    if (root) ASSERT_EQ(::mount(nullptr, mountPoint().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    else fs::permissions(data.path(), fs::perms::owner_read | fs::perms::owner_exec);
    expectRefusedAndKept();
}

TEST_F(DiskFault, AFullFileSystemRefusesTheWriteAndKeepsTheProfile) {
    if (!mountSmallFolder(64 * 1024)) GTEST_SKIP() << "no small file system can be mounted here";
    ASSERT_TRUE(saves->SaveGame(storedProfile()));
    {
        std::ofstream filler(mountPoint() / "filler", std::ios::binary);
        std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {
        }
    }
    expectRefusedAndKept();
}

TEST_F(DiskFault, AnInjectedWriteFailureRefusesTheWriteAndKeepsTheProfile) {
    ASSERT_TRUE(saves->SaveGame(storedProfile()));
    // In a child, files may not grow beyond 8 bytes: every write of the profile fails as on a
    // full disk. The child reports whether the save was refused with a log line.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{8, 8};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        LogCapture log;
        bool refused = !saves->SaveGame(newerProfile()) && log.contains("cannot write");
        _exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the failing write was not refused with a log line";
    EXPECT_EQ(storedJson(), toJsonText(storedProfile()));
    for (const auto& entry : fs::directory_iterator(data.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(DiskFault, AFolderWhereTheProfileShouldBeIsKeptWithItsContent) {
    fs::create_directories(profile());
    std::ofstream(profile() / "keep.txt") << "mine";
    LogCapture log;
    Save loaded = saves->LoadGame();
    EXPECT_EQ(toJsonText(loaded), toJsonText(Save{}));
    EXPECT_GE(log.errors() + log.count("warning"), 1);
    EXPECT_FALSE(log.lines().empty());
    bool kept = false;
    for (const auto& entry : fs::recursive_directory_iterator(data.path()))
        kept |= entry.path().filename() == "keep.txt" && readFile(entry.path()) == "mine";
    EXPECT_TRUE(kept) << "the folder's file is gone";
    engine.step();
}

TEST_F(DiskFault, AFiftyMegabyteProfileIsKeptAsideAndAFreshOneUsed) {
    const std::string huge(50 << 20, 'A');  // Base64 letters, but no profile under them
    ASSERT_TRUE(writeFileAtomic(profile(), huge));
    LogCapture log;
    Save loaded = saves->LoadGame();
    EXPECT_EQ(toJsonText(loaded), toJsonText(Save{}));
    EXPECT_GE(log.errors(), 1);
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(data.path()))
        kept |= entry.is_regular_file() && entry.file_size() == huge.size();
    EXPECT_TRUE(kept) << "the 50 MB file is gone";
    EXPECT_TRUE(saves->SaveGame(storedProfile()));
    EXPECT_EQ(storedJson(), toJsonText(storedProfile()));
}

// A pipe nobody writes into, a link to a device that never ends: the start neither waits nor
// reads without end. What was there is moved aside, and the fresh profile is stored.
TEST_F(DiskFault, APipeOrADeviceInPlaceOfTheProfileIsSetAsideAtOnce) {
    for (const char* kind : {"pipe", "device"}) {
        fs::remove_all(data.path());
        fs::create_directories(data.path());
        if (std::string(kind) == "pipe") {
            ASSERT_EQ(::mkfifo(profile().c_str(), 0600), 0);
        } else {
            fs::create_symlink("/dev/zero", profile());
        }
        LogCapture log;
        Save loaded = saves->LoadGame();
        EXPECT_EQ(toJsonText(loaded), toJsonText(Save{})) << kind;
        EXPECT_TRUE(log.contains(std::string("it is a ") + kind + ", not a file")) << kind;
        int aside = 0;
        for (const auto& entry : fs::directory_iterator(data.path()))
            aside += entry.path().filename().string().find(".corrupt-") != std::string::npos;
        EXPECT_EQ(aside, 1) << kind;
        EXPECT_TRUE(saves->SaveGame(storedProfile())) << kind;
        EXPECT_EQ(storedJson(), toJsonText(storedProfile())) << kind;
    }
}
