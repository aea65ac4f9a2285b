/*
 * Serves version records from a local server and checks which of them the upgrader announces, how
 * it cleans their texts and which addresses it will open. The server answers from a file in the
 * data folder, so a test changes the next answer by rewriting that file. Fetches run beside the
 * frames, so tests wait until the request is recorded and nothing is in flight before they look at
 * the outcome. Opened addresses go into a list through a replaced opener, and no browser is
 * started.
 */
#include "tests/online/online_fixture.h"

#include <fstream>

#include "online/AutoUpgrader.h"
#include "online/UpgradeConfirmDialog.h"
#include "platform/services/Application.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widgets.h"

using namespace minicade;

namespace {

struct VersionCheckTest : testsupport::OnlineTest {
    std::filesystem::path recordFile;
    std::vector<std::string> opened;
    UrlOpener previousOpener;

    void SetUp() override {
        // The path must be set before the base set-up, which passes it to the server when it
        // creates it.
        recordFile = data.path() / "version.json";
        versionFile = recordFile.string();
        testsupport::OnlineTest::SetUp();
        Settings::set("app.version", "1.9");
        previousOpener = setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The replacement opener refers to this fixture, so the previous one is put back before
        // the fixture goes away.
        setUrlOpener(previousOpener);
        testsupport::OnlineTest::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the whole record is on disk
    // before the next request.
    void serve(const std::string& body) { std::ofstream(recordFile, std::ios::trunc) << body; }

    // Runs a checker against the record; how many times it announced a newer version.
    int check(AutoUpgrader& upgrader) {
        int raised = 0;
        upgrader.newVersionDetected.addListener([&](const VersionInfo&) { ++raised; });
        // Earlier fetches stay in the server's record, so the wait below looks for one more than
        // there were.
        size_t before = requestsTo("/version.txt").size();
        upgrader.checkUpdates();
        stepUntil([&] { return requestsTo("/version.txt").size() > before && HttpClient::instance().inFlight() == 0; });
        // Gives the answered request two more frames to reach the listener before the count is
        // read.
        engine->runFrames(2);
        // The listener refers to the local counter, so it must not outlast this call. Leaving it
        // would also let later checks call it.
        upgrader.newVersionDetected.removeAllListeners();
        return raised;
    }
};

TEST_F(VersionCheckTest, StartRegistersTheDeviceAndFetchesTheRecord) {
    serve(R"({"version":"2.0","description":"新关卡","url":"https://example.com/get"})");
    auto& canvas = createCanvas(*engine, "Canvas");
    auto& upgrader = engine->createObject("AutoUpgrader").addComponent<AutoUpgrader>();
    auto& dialog = createUpgradeConfirmDialog(canvas, upgrader);
    // The registration and the version fetch travel side by side: wait for both.
    stepUntil([&] { return dialog.gameObject().activeSelf() && requestsTo("/init").size() == 1; });
    ASSERT_TRUE(dialog.gameObject().activeSelf());
    EXPECT_EQ(requestsTo("/init").size(), 1u);
    auto fetches = requestsTo("/version.txt");
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_EQ(fetches[0].params[0], (std::pair<std::string, std::string>{"platform", "TapTap"}));
    EXPECT_EQ(dialog.versionText->text(), "2.0");
    EXPECT_EQ(dialog.descriptionText->text(), "新关卡");
    dialog.confirm();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/get"});
}

TEST_F(VersionCheckTest, OnlyAVersionThatSortsAfterTheInstalledOneIsAnnounced) {
    auto& upgrader = engine->createObject("AutoUpgrader").addComponent<AutoUpgrader>();
    engine->step();
    // Lets the fetch made at the start finish first, so that it cannot be mistaken for the first
    // case's own.
    stepUntil([&] { return requestsTo("/version.txt").size() == 1 && HttpClient::instance().inFlight() == 0; });
    struct Case { const char* installed; const char* body; int raised; };
    // Versions are compared as text: "1.10" and "1.9" differ at the third character, where 1 sorts
    // before 9. "1.9.1" sorts after "1.9" because it continues it. A version that is missing or
    // not a string announces nothing.
    for (auto c : {Case{"1.9", R"({"version":"1.9"})", 0},        // equal
                   Case{"1.9", R"({"version":"1.10"})", 0},       // text order: older
                   Case{"1.9", R"({"version":"1.9.1"})", 1},
                   Case{"1.2", R"({"version":"1.2.1","url":"https://x.example"})", 1},
                   Case{"1.9", R"({"version":"2.0"})", 1},
                   Case{"1.9", "not json at all", 0},
                   Case{"1.9", R"({"description":"no version"})", 0},
                   Case{"1.9", R"({"version":2})", 0},
                   Case{"1.9", "[]", 0}}) {
        // The installed version is read anew at every check. Against a leftover "1.9", the record
        // "1.2.1" would count as older and its case would fail.
        Settings::set("app.version", c.installed);
        serve(c.body);
        EXPECT_EQ(check(upgrader), c.raised) << c.installed << " vs " << c.body;
    }
    std::filesystem::remove(recordFile);  // 404
    EXPECT_EQ(check(upgrader), 0);
    EXPECT_TRUE(log->contains("Error: HTTP 404"));
}

TEST_F(VersionCheckTest, ServerTextsArePlainAndBadAddressesAreRefused) {
    serve("{\"version\":\"9\\u0007.0\",\"description\":\"line one\\nline\\u001b[31m two\",\"url\":\"http://evil.example/x\"}");
    auto& upgrader = engine->createObject("AutoUpgrader").addComponent<AutoUpgrader>();
    engine->step();
    stepUntil([&] { return requestsTo("/version.txt").size() == 1 && HttpClient::instance().inFlight() == 0; });
    engine->runFrames(2);
    EXPECT_EQ(upgrader.versionInfo.version, "9.0");
    // Control characters are dropped but the line break stays. What followed the escape character
    // remains as ordinary text.
    EXPECT_EQ(upgrader.versionInfo.description, "line one\nline[31m two");
    EXPECT_FALSE(upgrader.startUpdate());

    // Covers plain http to another host, other schemes, a missing host, a space, a control
    // character and an empty address.
    for (const char* url : {"http://evil.example/x", "javascript:alert(1)", "file:///etc/passwd", "https://",
                            "https://host/a b", "https://host/\x01", "ftp://host/file", ""}) {
        upgrader.versionInfo.url = url;
        EXPECT_FALSE(upgrader.startUpdate()) << url;
    }
    // Acceptable in form and refused for its length of 2120 characters.
    upgrader.versionInfo.url = "https://example.com/" + std::string(2100, 'a');
    EXPECT_FALSE(upgrader.startUpdate());
    // Checked before the accepted addresses below, so the list shows that no refused one reached
    // the opener.
    EXPECT_TRUE(opened.empty());

    upgrader.versionInfo.url = server->baseUrl() + "/download/minicade.apk";  // the development server
    EXPECT_TRUE(upgrader.startUpdate());
    // The scheme is matched without regard to case.
    upgrader.versionInfo.url = "HTTPS://store.example/app";
    EXPECT_TRUE(upgrader.startUpdate());
    EXPECT_EQ(opened.size(), 2u);
}

}  // namespace
