/*
 * Checks the machine's description with its stored install id, the application's identity, and
 * which web addresses may be opened. The device tests run against a temporary data folder, and
 * deviceInfo() keeps its answer until it is reset, so a reset must follow each change of folder or
 * file. The settings and the URL opener are shared by the whole process too, so the tests that
 * change them put them back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/Log.h"
#include "platform/services/Application.h"
#include "platform/services/Device.h"
#include "platform/services/Files.h"
#include "platform/services/Settings.h"

namespace minicade {
namespace {

namespace fs = std::filesystem;

// Points the data folder at a fresh folder for one test.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* v = std::getenv("MINICADE_DATA_DIR")) oldDataDir = v;
        // mkdtemp writes the folder's final name over the X's, so it needs a string of its own
        // that it may change.
        std::string pattern = (fs::temp_directory_path() / "minicade-device-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        ::setenv("MINICADE_DATA_DIR", folder.c_str(), 1);
        // Comes after the variable is set, so that the next deviceInfo() looks in the new folder.
        resetDeviceInfoForTests();
    }
    void TearDown() override {
        // An empty oldDataDir means the variable was not set before, and it is then removed again
        // rather than set to an empty value.
        oldDataDir ? ::setenv("MINICADE_DATA_DIR", oldDataDir->c_str(), 1) : ::unsetenv("MINICADE_DATA_DIR");
        resetDeviceInfoForTests();
        fs::remove_all(folder);
    }
    fs::path folder;
    std::optional<std::string> oldDataDir;
};

TEST_F(DeviceTest, InstallIdIsCreatedOnceAndKept) {
    std::string id = deviceInfo().id;
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(readFile(folder / "device-id"), id + "\n");

    // Stands in for a restart: the id must now come from the file, not from memory.
    resetDeviceInfoForTests();
    EXPECT_EQ(deviceInfo().id, id);

    // A damaged file is replaced by a new id rather than sent as it is.
    ASSERT_TRUE(writeFileAtomic(folder / "device-id", "not an id"));
    resetDeviceInfoForTests();
    LogCapture log;
    EXPECT_NE(deviceInfo().id, id);
    EXPECT_EQ(deviceInfo().id.size(), 32u);
    EXPECT_TRUE(log.contains("damaged"));
}

TEST_F(DeviceTest, DescribesTheMachine) {
    const DeviceInfo& d = deviceInfo();
    EXPECT_FALSE(d.model.empty());
    EXPECT_FALSE(d.name.empty());
    EXPECT_EQ(d.type, "Desktop");
    EXPECT_EQ(d.os.rfind("Linux ", 0), 0u) << d.os;
    // Two spaces make three words, so no part may be missing or contain a space itself.
    EXPECT_EQ(std::count(d.os.begin(), d.os.end(), ' '), 2) << d.os;
}

TEST(Application, IdentityComesFromTheSettings) {
    Settings::reset();
    EXPECT_EQ(applicationId(), "com.minicade.game");
    EXPECT_EQ(applicationVersion(), "1.0.0");
    // Set after the version has already been read once, so this also shows that the first answer
    // is not kept.
    Settings::set("app.version", "1.2.3");
    EXPECT_EQ(applicationVersion(), "1.2.3");
    Settings::reset();
}

TEST(Application, OpenUrlRefusesAnythingButPlainWebAddresses) {
    std::vector<std::string> opened;
    // The opener records instead of starting a browser. It refers to the local list, so it must be
    // replaced before the test ends.
    auto previous = setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The rows cover other schemes, missing hosts, characters that are not printable ASCII, spaces
    // and length. The prefix of the last row has 20 characters, so it comes to 2049, one over the
    // 2048 still accepted below.
    const std::string refused[] = {
        "ftp://example.com/file",
        "javascript:alert(1)",
        "file:///etc/passwd",
        "http://",
        "https:///path-only",
        "http://user@/x",
        "http://:80/",
        "https://example.com/a\nb",
        "https://example.com/a\x7f",
        "https://example.com/a b",
        "https://example.com/\xe5\x89\x91",
        "example.com",
        "",
        "https://example.com/" + std::string(2049 - 20, 'a'),
    };
    for (const auto& url : refused) {
        LogCapture log;
        EXPECT_FALSE(openUrl(url)) << url;
        EXPECT_TRUE(log.contains("refused to open")) << url;
        EXPECT_EQ(log.count("\n"), 0) << "a log line must not be split by the address";
    }
    // Refusal comes before the opener is asked, not from its answer.
    EXPECT_TRUE(opened.empty());

    const std::string accepted[] = {"https://example.com/page?q=1&r=2#top", "HTTP://127.0.0.1:8765",
                                    "https://[::1]:8080/", "https://example.com/" + std::string(2048 - 20, 'a')};
    for (const auto& url : accepted) EXPECT_TRUE(openUrl(url)) << url;
    // The addresses must reach the opener unchanged and in order, the capitals of the scheme
    // included.
    EXPECT_EQ(opened, std::vector<std::string>(std::begin(accepted), std::end(accepted)));

    setUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(openUrl("https://example.com"));
    setUrlOpener(previous);
}

}  // namespace
}  // namespace minicade
