// The statistics page: its numbers on both backends, its token, its markup.
#include <gtest/gtest.h>
#include <httplib.h>

#include "test_databases.h"
#include "server/GameServer.h"
#include "server/Stats.h"
#include "server/StatsAccess.h"
#include "server/StatsPage.h"

namespace minicade::server {
namespace {

using testing::Backend;
using testing::TestDatabase;

// Builds the target and the parameters from the same pairs, the device first as `id`: "/init", "A"
// and {{"v", "1.1"}} give the target "/init?id=A&v=1.1" and the parameters id=A, v=1.1. The device
// is copied into both before the last line moves it away.
RecordedRequest report(std::string time, std::string path, std::string device, QueryParams extra = {}) {
    QueryParams params{{"id", device}};
    params.insert(params.end(), extra.begin(), extra.end());
    std::string target = path + "?id=" + device;
    for (const auto& [key, value] : extra) target += "&" + key + "=" + value;
    return {std::move(time), std::move(path), std::move(device), std::move(target), std::move(params)};
}

// Three days of a small game's reports, framed by a day before and a day after the range.
std::vector<RecordedRequest> fixedReports() {
    // Nineteen reports; the tests below count on 17 of them lying between 2024-05-01 and
    // 2024-05-03, so a row added or changed here changes their expected numbers.
    return {
        report("2024-04-30T23:59:59.999Z", "/init", "A", {{"v", "1.0"}}),  // A is not new in the range
        report("2024-05-01T08:00:00.000Z", "/init", "A", {{"v", "1.1"}}),
        report("2024-05-01T08:00:01.000Z", "/gameStart", "A", {{"gameName", "arena"}}),
        report("2024-05-01T08:03:26.000Z", "/death", "A", {{"survive_time", "03:25"}, {"skills", "max_hp2,attack_speed1"}}),
        report("2024-05-01T08:03:40.000Z", "/respawn", "A"),
        report("2024-05-01T09:00:00.000Z", "/init", "B", {{"v", "1.1"}}),
        report("2024-05-01T09:00:05.000Z", "/trainroom_learn_skill", "B",
            {{"coin_balance", "120"}, {"need_coin", "100"}, {"skill", "max_hp"}, {"skill_level", "1"}}),
        report("2024-05-01T09:00:06.000Z", "/trainroom_learn_skill", "B",
            {{"coin_balance", "20"}, {"need_coin", "150"}, {"skill", "max_hp"}, {"skill_level", "2"}}),
        report("2024-05-02T10:00:00.000Z", "/gameStart", "B", {{"gameName", "tiles"}}),
        report("2024-05-02T10:00:01.000Z", "/revertAction", "B"),
        report("2024-05-02T10:00:02.000Z", "/gameStart", "B", {{"gameName", "arena"}}),
        report("2024-05-02T10:12:00.000Z", "/death", "B", {{"survive_time", "11:59"}, {"skills", "max_hp3,fire1,max_hp3"}}),
        report("2024-05-02T11:00:00.000Z", "/fetchcoin", "B", {{"coin_balance", "170"}}),
        report("2024-05-03T00:00:00.000Z", "/init", "C", {{"v", "1.2"}}),
        report("2024-05-03T00:00:10.000Z", "/death", "C", {{"survive_time", "garbled"}}),
        report("2024-05-03T00:00:20.000Z", "/gameStart", "C"),
        report("2024-05-03T00:01:00.000Z", "/gameStart", "C", {{"gameName", "tap"}}),
        report("2024-05-03T00:02:10.000Z", "/death", "C", {{"survive_time", "01:10"}, {"gameName", "tap"}}),
        report("2024-05-04T00:00:00.000Z", "/init", "D", {{"v", "9.9"}}),  // after the range
    };
}

// The statistics of `reports` as a store in memory counts them.
Stats statsOf(const DayRange& range, const std::vector<RecordedRequest>& reports) {
    // ASSERT_* returns without a value and cannot be used in a function that returns Stats.
    // EXPECT_* records the failure instead, and a failed load comes back as empty Stats.
    std::string error;
    auto store = openRequestStore("", RequestStore::Mode::ReadWrite, error);
    EXPECT_TRUE(store) << error;
    for (const auto& request : reports) EXPECT_EQ(store->add(request), "");
    auto stats = loadStats(*store, range, error);
    EXPECT_TRUE(stats) << error;
    return stats.value_or(Stats{});
}

// Runs each test once per backend, on a database of its own that already holds the fixed reports.
// Tests that change the schema or start a server reset `store` first.
class StatsBackendTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        database = std::make_unique<TestDatabase>(GetParam());
        // A SQLite location is never empty, so this skips PostgreSQL runs alone. A skip in SetUp
        // also keeps the test body from running, where `store` would be null.
        if (database->location().empty()) GTEST_SKIP() << "no test PostgreSQL server";
        std::string error;
        store = openRequestStore(database->location(), RequestStore::Mode::ReadWrite, error);
        ASSERT_TRUE(store) << error;
        for (const auto& request : fixedReports()) ASSERT_EQ(store->add(request), "");
    }
    // Members are destroyed in reverse order: `store` is closed before `database` deletes the file
    // or drops the database. Keep this order.
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<RequestStore> store;
};

// The lambda ends the test names in the backend, as in
// Backends/StatsBackendTest.CountsAFixedSetOfReports/Sqlite, where GoogleTest would put an index.
INSTANTIATE_TEST_SUITE_P(Backends, StatsBackendTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
    [](const auto& info) { return testing::backendName(info.param); });

TEST_P(StatsBackendTest, CountsAFixedSetOfReports) {
    std::string error;
    auto stats = loadStats(*store, {"2024-05-01", "2024-05-03"}, error);
    ASSERT_TRUE(stats) << error;
    EXPECT_EQ(stats->requests, 17);
    // Day, devices seen, devices new. On 2024-05-01 both A and B report but only B is new: A's
    // report of the day before counts although it lies outside the range.
    EXPECT_EQ(stats->devices,
        (std::vector<DeviceDay>{{"2024-05-01", 2, 1}, {"2024-05-02", 1, 0}, {"2024-05-03", 1, 1}}));
    // The higher count comes first, then the label in byte order, which puts "(" before the
    // letters. "(none)" is C's /gameStart without a gameName.
    EXPECT_EQ(stats->runsPerGame, (std::vector<CountRow>{{"arena", 2}, {"(none)", 1}, {"tap", 1}, {"tiles", 1}}));
    // Buckets without a death stay in the list with 0. 03:25 falls in 2-5 min, 11:59 in 10-20 min
    // and 01:10 in 1-2 min; "garbled" is counted as unreadable, not dropped.
    EXPECT_EQ(stats->surviveTimes, (std::vector<CountRow>{{"under 1 min", 0}, {"1-2 min", 1}, {"2-5 min", 1},
                                       {"5-10 min", 0}, {"10-20 min", 1}, {"20-30 min", 0}, {"30 min and more", 0},
                                       {"unreadable", 1}}));
    // A skill listed twice in one death counts once for it.
    EXPECT_EQ(stats->skillsAtDeath, (std::vector<CountRow>{{"max_hp", 2}, {"attack_speed", 1}, {"fire", 1}}));
    // One /respawn, one /fetchcoin and one /revertAction, in the order of these rows.
    EXPECT_EQ(stats->rewards,
        (std::vector<CountRow>{{"revives", 1}, {"coins from adverts", 1}, {"undos from adverts", 1}}));
    // The two counts are purchases and attempts without enough coins: level 1 needs 100 with 120
    // in hand, level 2 needs 150 with 20 in hand.
    EXPECT_EQ(stats->training, (std::vector<TrainingRow>{{"max_hp", "1", 1, 0}, {"max_hp", "2", 0, 1}}));
    EXPECT_EQ(stats->versions, (std::vector<CountRow>{{"1.1", 2}, {"1.2", 1}}));

    auto page = renderStatsPage(*stats);
    EXPECT_NE(page.find("17 requests"), std::string::npos);
    // The angle brackets pin the label as the whole text of an element.
    EXPECT_NE(page.find(">max_hp level 1<"), std::string::npos);
}

// The 150 new names join arena, (none), tap and tiles, which makes 154 labels. Fifteen keep their
// row: arena, (none) and g000 to g012. The other 139 are g013 to g149, tap and tiles with one run
// each, so the last row shows 139 both as labels folded and as runs.
TEST_P(StatsBackendTest, FoldsALongTailOfLabelsIntoOneOtherRow) {
    char name[8];
    for (int n = 0; n < 150; ++n) {
        std::snprintf(name, sizeof name, "g%03d", n);
        ASSERT_EQ(store->add(report("2024-05-02T12:00:00.000Z", "/gameStart", "F", {{"gameName", name}})), "");
    }
    std::string error;
    auto stats = loadStats(*store, {"2024-05-01", "2024-05-03"}, error);
    ASSERT_TRUE(stats) << error;
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(stats->runsPerGame.size(), maxLabelsShown + 1);
    EXPECT_EQ(stats->runsPerGame.front(), (CountRow{"arena", 2}));
    EXPECT_EQ(stats->runsPerGame[1], (CountRow{"(none)", 1}));
    EXPECT_EQ(stats->runsPerGame.back(), (CountRow{"other (139 more)", 139}));
    EXPECT_EQ(stats->versions.size(), 2u) << "a short chart is not folded";
}

// The reports stored before the database kept their facts count as if stored now.
TEST_P(StatsBackendTest, AnUpgradedDatabaseCountsTheReportsStoredBeforeIt) {
    std::string error;
    // Wide enough for all 19 reports, including the two outside the range of the other tests.
    const DayRange range{"2024-04-30", "2024-05-04"};
    auto before = loadStats(*store, range, error);
    ASSERT_TRUE(before) << error;
    // Closed first, so that the store has no connection open on the tables while they are changed.
    store.reset();
    // Takes the schema back to version 2: what was derived from the reports goes, the requests
    // stay, and an upgrade can derive it again from them. The indexes are dropped before the
    // columns because SQLite refuses to drop a column that an index uses.
    ASSERT_TRUE(database->execute(
        "DROP TABLE held_skills; DROP TABLE devices; DROP TABLE device_days; DROP INDEX requests_by_kind; "
        "DROP INDEX requests_by_day; ALTER TABLE requests DROP COLUMN day; ALTER TABLE requests DROP COLUMN "
        "chart_label; ALTER TABLE requests DROP COLUMN chart_level; ALTER TABLE requests DROP COLUMN chart_bought; "
        "UPDATE schema_version SET version = 2"));
    // Opening read-only succeeds but does not upgrade. The load then fails with an error naming
    // the version instead of returning wrong counts.
    auto readOnly = openRequestStore(database->location(), RequestStore::Mode::ReadOnly, error);
    ASSERT_TRUE(readOnly) << error;
    EXPECT_FALSE(loadStats(*readOnly, range, error));
    EXPECT_NE(error.find("schema version 2"), std::string::npos) << error;
    readOnly.reset();

    // Opening for writing brings the schema up to date, after which the same range must give the
    // same numbers in every list.
    store = openRequestStore(database->location(), RequestStore::Mode::ReadWrite, error);
    ASSERT_TRUE(store) << error;
    auto after = loadStats(*store, range, error);
    ASSERT_TRUE(after) << error;
    EXPECT_EQ(after->requests, before->requests);
    EXPECT_EQ(after->devices, before->devices);
    EXPECT_EQ(after->runsPerGame, before->runsPerGame);
    EXPECT_EQ(after->surviveTimes, before->surviveTimes);
    EXPECT_EQ(after->skillsAtDeath, before->skillsAtDeath);
    EXPECT_EQ(after->rewards, before->rewards);
    EXPECT_EQ(after->training, before->training);
    EXPECT_EQ(after->versions, before->versions);
}

TEST_P(StatsBackendTest, PageIsShownOnlyWithTheToken) {
    store.reset();
    // Port 0 lets the system choose a free port, which server.port() then tells.
    GameServer server({.port = 0, .database = database->location(), .statsToken = "open-sesame"});
    ASSERT_TRUE(server.start());
    httplib::Client client("127.0.0.1", server.port());
    struct Case {
        std::string target;
        httplib::Headers headers;
        int status;
    };
    // The refused tokens include near misses: one letter in the other case, and the right token
    // with more text behind it. The right one is accepted from the query or from a Bearer header.
    // The last two requests carry it too, so their 400 is about the range: reversed, and a 30
    // February.
    const Case cases[] = {
        {"/stats", {}, 401},
        {"/stats?token=open-sesamE", {}, 401},
        {"/stats?token=open-sesame-and-more", {}, 401},
        {"/stats", {{"Authorization", "Bearer wrong"}}, 401},
        {"/stats?token=open-sesame&from=2024-05-01&to=2024-05-03", {}, 200},
        {"/stats?from=2024-05-01&to=2024-05-03", {{"Authorization", "Bearer open-sesame"}}, 200},
        {"/stats?token=open-sesame&from=2024-05-03&to=2024-05-01", {}, 400},
        {"/stats?token=open-sesame&from=2024-02-30", {}, 400},
    };
    for (const auto& c : cases) {
        auto reply = client.Get(c.target, c.headers);
        ASSERT_TRUE(reply) << c.target;
        EXPECT_EQ(reply->status, c.status) << c.target;
        if (c.status == 200) {
            EXPECT_NE(reply->body.find("<svg"), std::string::npos);
            EXPECT_NE(reply->body.find("17 requests"), std::string::npos);
        }
    }
    EXPECT_EQ(server.requests().size(), fixedReports().size()) << "the page's requests (and tokens) are not stored";

    // The request's empty token equals the unset one, and still no page may be shown.
    GameServer withoutToken({.port = 0, .database = database->location()});
    ASSERT_TRUE(withoutToken.start());
    auto reply = httplib::Client("127.0.0.1", withoutToken.port()).Get("/stats?token=");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 404) << "no token configured, no page";
}

TEST(StatsPage, IsSelfContainedAndShowsReportedTextAsText) {
    auto reports = fixedReports();
    // A game name is text sent by a client. This one is dated inside the range so that it reaches
    // a chart, where it must appear escaped.
    reports.push_back(report("2024-05-02T12:00:00.000Z", "/gameStart", "E", {{"gameName", "<script>alert(1)</script>"}}));
    auto page = renderStatsPage(statsOf({"2024-05-01", "2024-05-03"}, reports));
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;"), std::string::npos);
    EXPECT_EQ(page.find("http://"), page.find("http://www.w3.org/2000/svg")) << "nothing is loaded from elsewhere";
    EXPECT_EQ(page.find("src="), std::string::npos);
    EXPECT_GE(std::count(page.begin(), page.end(), '\n'), 10);
    std::size_t charts = 0;
    // Searching from at + 1 moves past the match just counted. Seven is one chart for each list in
    // Stats, from devices to versions.
    for (std::size_t at = page.find("<svg"); at != std::string::npos; at = page.find("<svg", at + 1)) ++charts;
    EXPECT_EQ(charts, 7u);

    auto empty = renderStatsPage(statsOf({"2024-06-01", "2024-06-02"}, {}));
    EXPECT_NE(empty.find("no reports in this range"), std::string::npos);
}

TEST(StatsParsing, SurviveTimesSkillNamesDayRangesAndTokens) {
    // Minutes may have one digit or three (120:01 is 120 * 60 + 1 = 7201), but seconds need
    // exactly two digits and stay below 60. Signs are refused on either side.
    const std::pair<std::string, std::optional<int>> times[] = {
        {"03:25", 205}, {"00:00", 0}, {"120:01", 7201}, {"3:25", 205}, {"03:60", std::nullopt},
        {"03:5", std::nullopt}, {":25", std::nullopt}, {"-1:25", std::nullopt}, {"03:+5", std::nullopt},
        {"", std::nullopt}, {"ab:cd", std::nullopt},
    };
    for (const auto& [text, seconds] : times) EXPECT_EQ(parseSurviveTime(text), seconds) << text;

    // All digits at the end are the level and are cut off, so "attack_speed10" loses both; a name
    // without digits stays whole.
    EXPECT_EQ(skillNameOf("max_hp2"), "max_hp");
    EXPECT_EQ(skillNameOf("attack_speed10"), "attack_speed");
    EXPECT_EQ(skillNameOf("fire"), "fire");

    std::string error;
    // 2024 is a leap year, so the days run through 29 February. end() is the day after the last
    // one, an exclusive bound.
    auto range = makeDayRange("2024-02-27", "2024-03-01", error);
    ASSERT_TRUE(range) << error;
    EXPECT_EQ(range->days(), (std::vector<std::string>{"2024-02-27", "2024-02-28", "2024-02-29", "2024-03-01"}));
    EXPECT_EQ(range->end(), "2024-03-02");
    // Without a first day the range is the 30 days that end on the last day, here 1 to 30 January.
    EXPECT_EQ(makeDayRange("", "2024-01-30", error)->first, "2024-01-01");
    // In order: no leap year, a month without its zero, reversed, too long at four years, not a
    // date. The first pair names its type so that the list's element type can be deduced.
    for (auto [first, last] : {std::pair{"2023-02-29", "2023-03-01"}, {"2024-1-01", "2024-01-02"},
             {"2024-01-02", "2024-01-01"}, {"2020-01-01", "2024-01-01"}, {"2024-01-01", "x"}})
        EXPECT_FALSE(makeDayRange(first, last, error)) << first << " " << last;

    EXPECT_TRUE(statsTokenMatches("t0k", "t0k"));
    EXPECT_FALSE(statsTokenMatches("t0K", "t0k"));
    // Two empty tokens do not match, so an unset token cannot be met by sending none.
    EXPECT_FALSE(statsTokenMatches("", ""));
    // The header's token goes before the one in the query, which counts when the header is empty.
    EXPECT_EQ(presentedToken("Bearer abc", "q"), "abc");
    EXPECT_EQ(presentedToken("", "q"), "q");
}

}  // namespace
}  // namespace minicade::server
