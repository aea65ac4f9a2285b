/*
 * Runs the file, folder and XML services against a real file system and checks what they return,
 * what they log and what is left on disk. Tests that write do so inside a ScratchFolder of their
 * own, so leftovers of one cannot reach another. Environment changes go through ScopedEnv and are
 * undone at the end of their scope, while Settings is shared state and is reset by hand. Refusals
 * are checked twice where possible: by the result, and by the captured log or the returned error
 * text.
 */
#include <gtest/gtest.h>

#include "ScopedEnv.h"
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/Log.h"
#include "platform/services/Files.h"
#include "platform/services/Settings.h"
#include "platform/services/Xml.h"

namespace minicade {
namespace {

namespace fs = std::filesystem;

// A fresh folder, removed with everything in it at the end of the test.
struct ScratchFolder {
    fs::path path;
    ScratchFolder() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer of its
        // own, not a literal.
        std::string pattern = (fs::temp_directory_path() / "minicade-files-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ec;
        // Permissions come back first: a test may have taken the write bit away, and without it an
        // ordinary user cannot delete the entries inside. The error_code overloads keep the
        // destructor from throwing.
        fs::permissions(path, fs::perms::owner_all, ec);
        fs::remove_all(path, ec);
    }
};


std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // directory_iterator gives entries in no specified order; sorting makes the result comparable
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Files, DataFolderFollowsTheEnvironmentAndIsCreated) {
    ScratchFolder scratch;
    std::string own = (scratch.path / "own").string(), xdg = (scratch.path / "xdg").string(),
                home = (scratch.path / "home").string();
    struct Case {
        const char *dataDir, *xdgHome;
        fs::path expected;
    };
    // A null clears the variable, while "" sets it to nothing, and both must fall through to the
    // next choice. A relative XDG_DATA_HOME is passed over too, so the third case lands under
    // HOME. The fourth expects the same folder again, which by then exists.
    const Case cases[] = {
        {own.c_str(), xdg.c_str(), own},
        {nullptr, xdg.c_str(), fs::path(xdg) / "minicade"},
        {"", "relative/xdg", fs::path(home) / ".local/share/minicade"},
        {nullptr, nullptr, fs::path(home) / ".local/share/minicade"},
    };
    ScopedEnv homeEnv("HOME", home.c_str());
    for (const auto& c : cases) {
        ScopedEnv a("MINICADE_DATA_DIR", c.dataDir), b("XDG_DATA_HOME", c.xdgHome);
        EXPECT_EQ(dataFolder(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.expected;
    }
}

TEST(Files, AssetFolderPrefersTheSettingThenTheEnvironment) {
    Settings::reset();
    {
        // The inner scope ends before the next ScopedEnv is made, so the source folder's assets
        // are checked with the variable surely unset.
        ScopedEnv env("MINICADE_ASSETS", nullptr);
        EXPECT_EQ(assetFolder(), fs::path(MINICADE_SOURCE_DIR) / "assets");
    }
    ScopedEnv env("MINICADE_ASSETS", "/from/env");
    EXPECT_EQ(assetFolder(), "/from/env");
    Settings::set("assets", "/from/setting");
    EXPECT_EQ(assetFolder(), "/from/setting");
    Settings::reset();
}

TEST(Files, ReadFileGivesBytesOrNothing) {
    ScratchFolder scratch;
    // The length is given because the text holds a NUL: without it the string would end after "a".
    // The six bytes also cover CR, LF and one that is not valid UTF-8.
    std::string bytes("a\0b\r\n\xff", 6);
    ASSERT_TRUE(writeFileAtomic(scratch.path / "f", bytes));
    EXPECT_EQ(readFile(scratch.path / "f"), bytes);

    LogCapture log;
    EXPECT_FALSE(readFile(scratch.path / "missing"));
    // A missing file is an ordinary answer and logs nothing. This has to be checked before the
    // folder is read, since that read does log.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(readFile(scratch.path));
    EXPECT_TRUE(log.contains("folder"));
}

// Whatever sits at the path, a read returns at once: a pipe without a writer, a device that never
// ends, a file over the limit of its kind are refused with the path and the limit named.
TEST(Files, BoundedReadRefusesWhatIsNotASmallEnoughFile) {
    ScratchFolder scratch;
    // The limit is inclusive: with 8 bytes allowed, "eight" is read whole and "nine" is refused.
    const FileKind tiny{"test record", 8};
    ASSERT_TRUE(writeFileAtomic(scratch.path / "eight", "12345678"));
    ASSERT_TRUE(writeFileAtomic(scratch.path / "nine", "123456789"));
    ASSERT_EQ(::mkfifo((scratch.path / "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", scratch.path / "zero");
    // Links are judged by what they point to: this one reads like the file itself, while "zero" is
    // refused as a device.
    std::filesystem::create_symlink(scratch.path / "eight", scratch.path / "link");
    struct Case {
        std::string name;
        std::optional<std::string> bytes;
        std::string error;  // a fragment of it
    };
    const Case cases[] = {
        {"eight", "12345678", ""},
        {"link", "12345678", ""},
        {"nine", std::nullopt, "nine: it is 9 bytes, over the limit of 8 bytes for a test record"},
        {"pipe", std::nullopt, "pipe: it is a pipe, not a file"},
        {"zero", std::nullopt, "zero: it is a device, not a file"},
        {"missing", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        FileRead read = readBoundedFile(scratch.path / c.name, tiny);
        EXPECT_EQ(read.bytes, c.bytes) << c.name;
        // An empty fragment means no error at all. It needs its own branch because find("")
        // succeeds on every string. For "missing" this tells absence, with no bytes and no error,
        // from a refusal.
        if (c.error.empty()) {
            EXPECT_EQ(read.error, "") << c.name;
        } else {
            EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
        }
    }
    // The kernel's files state no size: they are measured by what they give.
    EXPECT_NE(readBoundedFile("/proc/self/status").bytes.value_or("").find("VmRSS"), std::string::npos);
    // The size stated for this file is no help, so the limit is met only while reading. The
    // message can therefore say just "more than 8 bytes", not an exact size as for "nine".
    FileRead status = readBoundedFile("/proc/self/status", tiny);
    EXPECT_FALSE(status.bytes);
    EXPECT_NE(status.error.find("more than 8 bytes, over the limit"), std::string::npos) << status.error;
}

TEST(Files, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    ScratchFolder scratch;
    fs::path target = scratch.path / "log.txt";
    ASSERT_TRUE(writeFileAtomic(target, "first, the longer text"));
    // The mode is set between the two writes, so the second must carry it over to the new content.
    // The second text is also shorter, so a tail left from the first would show.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(writeFileAtomic(target, "second"));
    EXPECT_EQ(readFile(target), "second");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(namesIn(scratch.path), std::vector<std::string>{"log.txt"});
}

TEST(Files, AFailedWriteKeepsTheOldFile) {
    ScratchFolder scratch;
    // A file cannot be renamed over a folder, so the write has to fail at its target and still
    // clean up its temporary.
    fs::create_directory(scratch.path / "folder-in-the-way");
    fs::path inTheWay = scratch.path / "folder-in-the-way";
    ASSERT_TRUE(writeFileAtomic(inTheWay / "inside", "kept"));

    LogCapture log;
    EXPECT_FALSE(writeFileAtomic(inTheWay, "new"));
    EXPECT_EQ(readFile(inTheWay / "inside"), "kept");
    EXPECT_EQ(namesIn(scratch.path), std::vector<std::string>{"folder-in-the-way"});
    EXPECT_FALSE(writeFileAtomic(scratch.path / "no-such-folder" / "f", "new"));
    // One error for each of the two failed writes; the missing parent folder is not created on the
    // way.
    EXPECT_EQ(log.errors(), 2);
    EXPECT_TRUE(log.contains("the old file is kept"));
}

// Runs `body` where folder permissions apply: as root, in a child that gave up root.
int exitCodeUnprivileged(const std::function<int()>& body) {
    // Root passes over permission bits, so the body would prove nothing there. Any other user runs
    // it directly, without a child.
    if (::geteuid() != 0) return body();
    pid_t pid = ::fork();
    if (pid == 0) {
        // The group goes first, because after setuid the process may no longer change it. _exit
        // leaves without running the exit handlers copied from the parent. Code 100 means root
        // could not be given up.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // 101 stands for a child that did not exit by itself, such as one ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

TEST(Files, AWriteIntoAnUnwritableFolderKeepsTheOldFile) {
    ScratchFolder scratch;
    fs::path target = scratch.path / "log.txt";
    ASSERT_TRUE(writeFileAtomic(target, "old profile"));
    // Only the write bits are missing. Others keep read and search because the child runs as
    // another user, and the parent still has to read the file and list the folder.
    fs::permissions(scratch.path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The child has its own copy of memory, so the log is captured and judged inside the body and
    // only a number comes back: 0 refused with the expected message, 1 written, 2 refused without
    // it.
    int code = exitCodeUnprivileged([&] {
        LogCapture log;
        bool written = writeFileAtomic(target, "new profile");
        return written ? 1 : log.contains("cannot write") ? 0 : 2;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readFile(target), "old profile");
    EXPECT_EQ(namesIn(scratch.path), std::vector<std::string>{"log.txt"});
}

TEST(Xml, SavesAndLoadsThroughFiles) {
    ScratchFolder scratch;
    pugi::xml_document doc;
    auto item = doc.append_child("items").append_child("item");
    item.append_attribute("name") = "长剑";
    item.append_attribute("count") = 3;
    ASSERT_TRUE(saveXmlFile(scratch.path / "bag.xml", doc));

    pugi::xml_document back;
    ASSERT_TRUE(loadXmlFile(scratch.path / "bag.xml", back));
    EXPECT_STREQ(back.child("items").child("item").attribute("name").value(), "长剑");
    EXPECT_EQ(back.child("items").child("item").attribute("count").as_int(), 3);
}

TEST(Xml, AParseErrorIsLoggedWithItsOffsetAndKeepsTheDocument) {
    pugi::xml_document doc;
    ASSERT_TRUE(loadXmlText("<items><item/></items>", doc));
    LogCapture log;
    EXPECT_FALSE(loadXmlText("<items><item></items>", doc));
    ASSERT_EQ(log.lines().size(), 1u);
    // "<items>" and "<item>" take 13 characters and "</" two more, so 15 is where the name of the
    // mismatched closing tag starts.
    EXPECT_NE(log.lines()[0].text.find("at offset 15"), std::string::npos) << log.lines()[0].text;
    // pugixml's own load calls drop the old tree first, so the earlier content survives only if a
    // failed parse never touches the caller's document.
    EXPECT_TRUE(doc.child("items").child("item"));
    EXPECT_FALSE(loadXmlFile("/no/such/file.xml", doc));
    EXPECT_TRUE(log.contains("cannot read"));
}

}  // namespace
}  // namespace minicade
