/*
 * Checks how Settings combines built-in defaults, a file, the environment and overrides, and what
 * it logs on the way. Its state is static and shared by the whole process, so the fixture resets
 * it before and after each test. Most tests write a temporary file or apply an override, then read
 * back through get() or describe(). The log level test also changes the global log sink and
 * minimum, and puts both back within each case.
 */
#include <gtest/gtest.h>

#include "ScopedEnv.h"
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/Log.h"
#include "platform/services/Files.h"
#include "platform/services/LogLevelSetting.h"
#include "platform/services/Settings.h"

namespace minicade {
namespace {

namespace fs = std::filesystem;


class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::reset(); }
    void TearDown() override {
        Settings::reset();
        // Also runs after tests that wrote nothing; removing a file that is not there is no error.
        fs::remove(file);
    }
    // A failed ASSERT here leaves only this helper, and the calling test goes on.
    void writeSettings(std::string_view text) { ASSERT_TRUE(writeFileAtomic(file, text)); }

    // The process id keeps test processes running side by side from sharing a file.
    fs::path file = fs::temp_directory_path() / ("minicade-settings-" + std::to_string(::getpid()) + ".conf");
};

TEST_F(SettingsTest, BuiltInDefaultsMatchTheShippedFile) {
    EXPECT_EQ(Settings::get("server"), "http://127.0.0.1:8765");
    EXPECT_EQ(Settings::get("save.key").size(), 32u);
    EXPECT_EQ(Settings::get("save.iv").size(), 16u);
    // Loading the shipped file must leave this description as it is, so a default changed in the
    // code has to be changed in assets/settings.conf as well.
    std::string defaults = Settings::describe();

    ASSERT_TRUE(Settings::loadFile(fs::path(MINICADE_SOURCE_DIR) / "assets" / "settings.conf"));
    EXPECT_EQ(Settings::describe(), defaults);
    Settings::reset();
    LogCapture log;
    // Loaded a second time with a capture in place, to show that the shipped file causes no log
    // lines.
    Settings::loadFile(fs::path(MINICADE_SOURCE_DIR) / "assets" / "settings.conf");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsTest, TheLogLevelSettingSetsTheMinimumAndABadOneFallsBackToInfo) {
    struct Case {
        const char* value;
        LogLevel minimum;
        bool reported;
    };
    // A null value leaves the setting untouched. " DEBUG " and "Error" show that surrounding
    // spaces and letter case do not matter.
    const Case cases[] = {
        {nullptr, LogLevel::Info, false},  // the built-in default
        {"warning", LogLevel::Warning, false},
        {" DEBUG ", LogLevel::Debug, false},
        {"Error", LogLevel::Error, false},
        {"loud", LogLevel::Info, true},
        {"", LogLevel::Info, true},
    };
    const LogLevel before = Log::minimumLevel();
    for (const Case& c : cases) {
        Settings::reset();
        if (c.value) Settings::set("log.level", c.value);
        std::vector<LogCapture::Line> lines;
        Log::Sink previous = Log::setSink([&](LogLevel l, const std::string& t) { lines.push_back({l, t}); });
        // Debug lets each line through to the sink. It also differs from Info, so a bad value has
        // to set Info actively and cannot pass by leaving the level alone.
        Log::minimumLevel(LogLevel::Debug);
        applyLogLevelSetting();
        LogLevel applied = Log::minimumLevel();
        // The sink refers to the local lines, so it has to be replaced before they go out of
        // scope. Restoring ahead of the checks also keeps a failed case from affecting the next
        // one.
        Log::setSink(std::move(previous));
        Log::minimumLevel(before);
        EXPECT_EQ(applied, c.minimum) << (c.value ? c.value : "(default)");
        // Exactly one line, a warning that names the key, counts as reported; silence or a second
        // line does not.
        bool reported = lines.size() == 1 && lines[0].level == LogLevel::Warning &&
                        lines[0].text.find("log.level") != std::string::npos;
        EXPECT_EQ(reported, c.reported) << (c.value ? c.value : "(default)");
    }
}

TEST_F(SettingsTest, OverrideBeatsEnvironmentBeatsFileBeatsDefault) {
    writeSettings("server = http://file:1\napp.version=2.0\nextra = from file\n");
    // A key becomes its variable name in capitals, with dots turned into underscores and a prefix:
    // app.version is read from MINICADE_APP_VERSION.
    ScopedEnv server("MINICADE_SERVER", "http://env:2"), version("MINICADE_APP_VERSION", "3.0");
    ScopedEnv extra("MINICADE_EXTRA", nullptr), platform("MINICADE_PLATFORM", nullptr);

    ASSERT_TRUE(Settings::loadFile(file));
    // The variable is already set, but the environment counts only once applyEnvironment() has
    // been called.
    EXPECT_EQ(Settings::get("server"), "http://file:1");
    Settings::applyEnvironment();
    // app.version now has three values, 2.0 from the file, 3.0 from the environment and 4.0 from
    // here, and the last one wins.
    ASSERT_TRUE(Settings::applyOverride("app.version = 4.0"));

    EXPECT_EQ(Settings::get("app.version"), "4.0");        // override
    EXPECT_EQ(Settings::get("server"), "http://env:2");    // environment
    EXPECT_EQ(Settings::get("extra"), "from file");        // file
    EXPECT_EQ(Settings::get("platform"), "TapTap");        // built-in
    EXPECT_EQ(Settings::get("no.such.key"), "");
    EXPECT_EQ(Settings::getOr("no.such.key", "fallback"), "fallback");

    // A file loaded after the environment still sits below it.
    writeSettings("server = http://file:5\n");
    // Each source keeps its own rank, so the order of loading does not decide which value wins.
    ASSERT_TRUE(Settings::loadFile(file));
    EXPECT_EQ(Settings::get("server"), "http://env:2");
    EXPECT_EQ(Settings::get("extra"), "");  // the new file replaced the old one's values
}

TEST_F(SettingsTest, ABadLineIsLoggedWithItsNumberAndSkipped) {
    // Comments and blank lines count in the numbering, so the three bad lines are 4, 5 and 6. In
    // the last line only the first "=" divides key from value: a later "=" and a "#" belong to the
    // value, and the carriage return is dropped.
    writeSettings("# comment\n\n  platform = P4399  \nno equals sign\n= no key\nbad key = 1\nurl = a=b#c\r\n");
    LogCapture log;
    // Bad lines do not make the load fail; a file that is not there does, as checked further down.
    ASSERT_TRUE(Settings::loadFile(file));
    EXPECT_EQ(Settings::get("platform"), "P4399");
    EXPECT_EQ(Settings::get("url"), "a=b#c");
    EXPECT_EQ(log.count("expected 'key = value'"), 3);
    EXPECT_TRUE(log.contains(":4:"));
    EXPECT_TRUE(log.contains(":5:"));
    EXPECT_TRUE(log.contains(":6:"));

    EXPECT_FALSE(Settings::loadFile(file.string() + ".missing"));
    EXPECT_FALSE(Settings::applyOverride("no-assignment"));
    EXPECT_FALSE(Settings::applyOverride("=value"));
}

TEST_F(SettingsTest, AnUnknownOverrideIsWarnedWithTheNearestKnownKeyAndKept) {
    LogCapture log;
    ASSERT_TRUE(Settings::applyOverride("sever=http://typo"));
    EXPECT_TRUE(log.contains("'sever' is not a known setting (the nearest is 'server')"));
    EXPECT_EQ(Settings::get("sever"), "http://typo");
    // Without this the warning about 'sever' would still be in the capture and fail the last
    // check.
    log.clear();
    // Known: a default, a key only some reader takes, a key of the settings file.
    writeSettings("extra = 1\n");
    ASSERT_TRUE(Settings::loadFile(file));
    for (const char* known : {"server=x", "font=/tmp/a.ttf", "ads.local.fail=2", "extra=2"})
        ASSERT_TRUE(Settings::applyOverride(known));
    EXPECT_FALSE(log.contains("not a known setting"));
}

TEST_F(SettingsTest, SecretsNeverReachTheLog) {
    LogCapture log;
    ASSERT_TRUE(Settings::applyOverride("save.key=0123456789ABCDEF0123456789ABCDEF"));
    ASSERT_TRUE(Settings::applyOverride("save.iv=IVIVIVIVIVIVIVIV"));
    ASSERT_TRUE(Settings::applyOverride("ads.appKey=APPKEYTEXT"));
    ASSERT_TRUE(Settings::applyOverride("store.password=hunter2"));
    ASSERT_TRUE(Settings::applyOverride("server=http://visible"));
    std::string help = Settings::describe();
    // Pieces of the longer values are searched for, so printing only part of one would fail too.
    for (const char* secret : {"0123456789ABCDEF", "IVIVIVIV", "APPKEYTEXT", "hunter2"}) {
        EXPECT_FALSE(log.contains(secret)) << secret;
        EXPECT_EQ(help.find(secret), std::string::npos) << secret;
    }
    // A secret shows up as present without its value, so a reader can still tell that it was
    // given.
    EXPECT_NE(help.find("save.key = (set)"), std::string::npos) << help;
    EXPECT_NE(help.find("server = http://visible"), std::string::npos) << help;
    // Shows that overrides are logged at all; otherwise the missing secrets above would prove
    // nothing.
    EXPECT_TRUE(log.contains("server = http://visible"));
    EXPECT_EQ(Settings::environmentName("save.key"), "MINICADE_SAVE_KEY");
}

}  // namespace
}  // namespace minicade
