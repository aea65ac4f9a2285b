// The game server on both storage backends: what is stored, upgrades of older databases,
// failures of the store, several servers writing into one PostgreSQL database.
#include <gtest/gtest.h>
#include <httplib.h>

#include <set>
#include <thread>

#include "test_databases.h"
#include "throwaway_postgres.h"
#include "platform/Log.h"
#include "server/GameServer.h"
#include "server/RequestStore.h"

namespace minicade::server {
namespace {

using testing::Backend;
using testing::TestDatabase;

class StoreBackendTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        database = std::make_unique<TestDatabase>(GetParam());
        if (database->location().empty())
            GTEST_SKIP() << "no test PostgreSQL server (tools/test-postgres starts one; ctest does it itself)";
    }
    std::unique_ptr<RequestStore> open(RequestStore::Mode mode = RequestStore::Mode::ReadWrite) {
        std::string error;
        auto store = openRequestStore(database->location(), mode, error);
        EXPECT_TRUE(store) << error;
        return store;
    }
    std::unique_ptr<GameServer> startServer() {
        auto server = std::make_unique<GameServer>(GameServerOptions{.port = 0, .database = database->location()});
        EXPECT_TRUE(server->start());
        return server;
    }

    std::unique_ptr<TestDatabase> database;
};

INSTANTIATE_TEST_SUITE_P(Backends, StoreBackendTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
    [](const auto& info) { return testing::backendName(info.param); });

httplib::Result get(int port, const std::string& target) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10, 0);
    client.set_url_encode(false);  // the target goes out exactly as written
    return client.Get(target);
}

struct EndpointCase {
    std::string target;
    QueryParams params;
};

TEST_P(StoreBackendTest, StoresEveryEndpointWithItsParametersInOrder) {
    const EndpointCase cases[] = {
        {"/init?platform=TapTap&id=D&dm=Pixel%207&dn=Tom%20%26%20Jerry&dt=Handheld&os=Android%2014&v=1.2",
            {{"platform", "TapTap"}, {"id", "D"}, {"dm", "Pixel 7"}, {"dn", "Tom & Jerry"}, {"dt", "Handheld"},
                {"os", "Android 14"}, {"v", "1.2"}}},
        {"/version.txt?platform=P4399&id=D", {{"platform", "P4399"}, {"id", "D"}}},
        {"/trainroom?id=D&coin_balance=120", {{"id", "D"}, {"coin_balance", "120"}}},
        {"/trainroom_learn_skill?id=D&coin_balance=120&need_coin=100&skill=max_hp&skill_level=2",
            {{"id", "D"}, {"coin_balance", "120"}, {"need_coin", "100"}, {"skill", "max_hp"}, {"skill_level", "2"}}},
        {"/fetchcoin?id=D&coin_balance=170", {{"id", "D"}, {"coin_balance", "170"}}},
        {"/gameStart?id=D&gameName=arena", {{"id", "D"}, {"gameName", "arena"}}},
        {"/heartbeat?id=D&survive_time=00:05", {{"id", "D"}, {"survive_time", "00:05"}}},
        {"/death?id=D&survive_time=03:25&skills=max_hp2,attack_speed1",
            {{"id", "D"}, {"survive_time", "03:25"}, {"skills", "max_hp2,attack_speed1"}}},
        {"/respawn?id=D", {{"id", "D"}}},
        {"/revertAction?id=D", {{"id", "D"}}},
        {"/levelFinished?id=D&level=0", {{"id", "D"}, {"level", "0"}}},
        // Bytes a text column of a database would refuse are kept as they came.
        {"/death?id=%E4%B8%AD&z=%00%FF&z=2", {{"id", "\xE4\xB8\xAD"}, {"z", std::string("\0\xFF", 2)}, {"z", "2"}}},
        {"/gameStart", {}},
    };
    auto server = startServer();
    for (const auto& c : cases) {
        auto reply = get(server->port(), c.target);
        ASSERT_TRUE(reply) << c.target;
        // No version record is configured here; the request is stored all the same.
        EXPECT_EQ(reply->status, c.target.rfind("/version.txt", 0) == 0 ? 404 : 200) << c.target;
    }
    server->stop();

    auto stored = GameServer::readAll(database->location());
    ASSERT_EQ(stored.size(), std::size(cases));
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(stored[i].target, cases[i].target);
        EXPECT_EQ(stored[i].path, cases[i].target.substr(0, cases[i].target.find('?')));
        EXPECT_EQ(stored[i].params, cases[i].params) << cases[i].target;
    }
    EXPECT_EQ(stored[11].deviceId, "\xE4\xB8\xAD");
    EXPECT_EQ(stored[12].deviceId, "");
}

TEST_P(StoreBackendTest, UpgradesADatabaseOfTheFirstSchemaInPlace) {
    // The schema as the first release wrote it: the two tables, no version table, no indexes.
    const std::string text = GetParam() == Backend::Sqlite ? "TEXT" : "BYTEA";
    const std::string id = GetParam() == Backend::Sqlite ? "INTEGER PRIMARY KEY AUTOINCREMENT" : "BIGSERIAL PRIMARY KEY";
    const std::string received = GetParam() == Backend::Sqlite ? "TEXT" : "TEXT COLLATE \"C\"";
    const std::string bytes = GetParam() == Backend::Sqlite ? "'D'" : "'D'::bytea";
    ASSERT_TRUE(database->execute(
        "CREATE TABLE requests (id " + id + ", received " + received + " NOT NULL, path " + text +
        " NOT NULL, device_id " + text + " NOT NULL, target " + text + " NOT NULL);"
        "CREATE TABLE request_params (request_id BIGINT NOT NULL REFERENCES requests(id), position INTEGER NOT NULL, "
        "key " + text + " NOT NULL, value " + text + " NOT NULL, PRIMARY KEY (request_id, position));"
        "INSERT INTO requests (received, path, device_id, target) VALUES ('2024-05-01T10:00:00.000Z', " +
        (GetParam() == Backend::Sqlite ? "'/respawn', 'D', '/respawn?id=D'" : "'/respawn'::bytea, 'D'::bytea, '/respawn?id=D'::bytea") +
        ");"
        "INSERT INTO request_params VALUES (1, 0, 'id', " + bytes + ");"));

    auto readOnly = open(RequestStore::Mode::ReadOnly);
    ASSERT_TRUE(readOnly);
    EXPECT_EQ(readOnly->schemaVersion(), 1);  // a dump reads an old database without changing it
    readOnly.reset();

    auto store = open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->schemaVersion(), currentSchemaVersion);
    EXPECT_EQ(store->add({"2024-05-02T10:00:00.000Z", "/death", "E", "/death?id=E", {{"id", "E"}}}), "");
    std::string error;
    auto all = store->all(error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].target, "/respawn?id=D");
    EXPECT_EQ(all[0].params, (QueryParams{{"id", "D"}}));
    EXPECT_EQ(all[1].deviceId, "E");
    auto counts = store->countReports("2024-05-01", "2024-05-03", error);
    ASSERT_TRUE(counts) << error;
    EXPECT_EQ(counts->requests, 2);
    EXPECT_EQ(counts->newDevices, (std::map<std::string, int>{{"2024-05-01", 1}, {"2024-05-02", 1}}));
    store.reset();

    // Opening again finds the current version and changes nothing.
    store = open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->schemaVersion(), currentSchemaVersion);
    EXPECT_EQ(store->all(error).size(), 2u);
}

TEST_P(StoreBackendTest, RefusesADatabaseOfANewerSchema) {
    open().reset();
    ASSERT_TRUE(database->execute("UPDATE schema_version SET version = 99"));
    std::string error;
    EXPECT_FALSE(openRequestStore(database->location(), RequestStore::Mode::ReadWrite, error));
    EXPECT_NE(error.find("newer"), std::string::npos) << error;
}

TEST_P(StoreBackendTest, AFailedStoreAnswers503AndTheServerGoesOn) {
    auto server = startServer();
    ASSERT_EQ(get(server->port(), "/death?id=D&n=1")->status, 200);
    LogCapture log;
    ASSERT_TRUE(database->execute("ALTER TABLE request_params RENAME TO request_params_away"));
    auto failed = get(server->port(), "/death?id=D&n=2");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 503);
    server->flushLog();
    EXPECT_TRUE(log.contains("not stored")) << "the failure is logged";

    ASSERT_TRUE(database->execute("ALTER TABLE request_params_away RENAME TO request_params"));
    EXPECT_EQ(get(server->port(), "/death?id=D&n=3")->status, 200);
    auto stored = server->requests();
    ASSERT_EQ(stored.size(), 2u) << "the failed request left nothing half stored";
    EXPECT_EQ(stored[0].params.back().second, "1");
    EXPECT_EQ(stored[1].params.back().second, "3");
}

TEST(PostgresStore, TwoServersWriteIntoOneDatabaseWithNothingLostOrDoubled) {
    TestDatabase database(Backend::Postgres);
    if (database.location().empty()) GTEST_SKIP() << "no test PostgreSQL server";
    GameServer first({.port = 0, .database = database.location()});
    GameServer second({.port = 0, .database = database.location()});
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(second.start());

    constexpr int clients = 8, perClient = 60;
    std::atomic<int> answered{0};
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            for (int i = 0; i < perClient; ++i) {
                int port = (c + i) % 2 ? first.port() : second.port();
                auto reply = get(port, "/heartbeat?id=C" + std::to_string(c) + "&n=" + std::to_string(i));
                if (reply && reply->status == 200) ++answered;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(answered.load(), clients * perClient);

    auto stored = GameServer::readAll(database.location());
    std::set<std::string> targets;
    for (const auto& request : stored) targets.insert(request.target);
    EXPECT_EQ(stored.size(), static_cast<std::size_t>(clients * perClient));
    EXPECT_EQ(targets.size(), static_cast<std::size_t>(clients * perClient)) << "a request was stored twice";
}

// A database restart or an administrator ends the server's connections under it.
TEST(PostgresStore, OpensFreshConnectionsAfterTheDatabaseDroppedItsOwn) {
    TestDatabase database(Backend::Postgres);
    if (database.location().empty()) GTEST_SKIP() << "no test PostgreSQL server";
    GameServer server({.port = 0, .database = database.location()});
    ASSERT_TRUE(server.start());
    ASSERT_EQ(get(server.port(), "/respawn?id=D&n=1")->status, 200);
    ASSERT_TRUE(database.execute("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                 "WHERE datname = current_database() AND pid <> pg_backend_pid()"));
    for (int n = 2; n <= 4; ++n) EXPECT_EQ(get(server.port(), "/respawn?id=D&n=" + std::to_string(n))->status, 200);
    EXPECT_EQ(server.requests().size(), 4u);
    server.flushLog();
}

// Two servers on one database, one of them idle, across a real restart of the database: every
// report after it is stored, and the idle server's first report and first page too.
TEST(PostgresStore, ARestartOfTheDatabaseLosesNoReport) {
    testing::ThrowawayPostgres postgres;
    if (postgres.address().empty()) GTEST_SKIP() << "no PostgreSQL package";
    GameServer busy({.port = 0, .database = postgres.address()});
    GameServer idle({.port = 0, .database = postgres.address(), .statsToken = "t"});
    ASSERT_TRUE(busy.start());
    ASSERT_TRUE(idle.start());
    // Several pooled connections on each, all ended by the restart.
    std::vector<std::thread> burst;
    for (int c = 0; c < 4; ++c)
        burst.emplace_back([&, c] { get((c % 2 ? busy : idle).port(), "/init?id=before" + std::to_string(c)); });
    for (auto& thread : burst) thread.join();
    ASSERT_TRUE(postgres.restart());

    EXPECT_EQ(get(idle.port(), "/stats?token=t")->status, 200) << "the idle server's first page";
    EXPECT_EQ(get(idle.port(), "/heartbeat?id=idle")->status, 200) << "the idle server's first report";
    for (int n = 0; n < 20; ++n) EXPECT_EQ(get(busy.port(), "/heartbeat?n=" + std::to_string(n))->status, 200) << n;
    EXPECT_EQ(GameServer::readAll(postgres.address()).size(), 4u + 1 + 20);
    busy.flushLog();
    idle.flushLog();
}

TEST(PostgresStore, HidesThePasswordOfAnAddress) {
    EXPECT_EQ(printableLocation("postgresql://reports:s3cret@db.example:5432/minicade"),
        "postgresql://reports:***@db.example:5432/minicade");
    EXPECT_EQ(printableLocation("postgres://db/minicade?user=r&password=s3cret&sslmode=require"),
        "postgres://db/minicade?user=r&password=***&sslmode=require");
    EXPECT_EQ(printableLocation("reports.sqlite"), "reports.sqlite");

    LogCapture log;
    GameServer server({.port = 0, .database = "postgresql://reports:s3cret@127.0.0.1:1/minicade"});
    EXPECT_FALSE(server.start());
    EXPECT_FALSE(log.contains("s3cret"));
    EXPECT_TRUE(log.contains("cannot connect"));
}

}  // namespace
}  // namespace minicade::server
