// The SQLite file under a running server: removed, replaced, left in the write-ahead mode by an
// older server. A request is answered 200 only when it is in the file at the database's path.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>

#include "test_databases.h"
#include "platform/Log.h"
#include "server/GameServer.h"

namespace minicade::server {
namespace {

namespace fs = std::filesystem;
using testing::Backend;
using testing::TestDatabase;

int statusOf(const GameServer& server, const std::string& target) {
    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(10, 0);
    auto reply = client.Get(target);
    return reply ? reply->status : -1;
}

std::vector<std::string> targetsIn(const std::string& database) {
    std::vector<std::string> targets;
    for (const auto& request : GameServer::readAll(database)) targets.push_back(request.target);
    return targets;
}

TEST(SqliteFile, RemovedOrReplacedUnderTheServerIsNeverAcknowledgedInto) {
    TestDatabase database(Backend::Sqlite);
    const std::string path = database.location();
    GameServer server({.port = 0, .database = path});
    ASSERT_TRUE(server.start());
    ASSERT_EQ(statusOf(server, "/death?n=1"), 200);

    LogCapture log;
    const std::string kept = path + ".kept";
    fs::rename(path, kept);
    for (int n = 2; n <= 4; ++n) EXPECT_EQ(statusOf(server, "/death?n=" + std::to_string(n)), 503) << n;
    server.flushLog();
    EXPECT_TRUE(log.contains("was removed while the server ran"));
    EXPECT_FALSE(fs::exists(path)) << "a removed database is not created again";

    // The old file put back is the same file: the server goes on with it.
    fs::rename(kept, path);
    EXPECT_EQ(statusOf(server, "/death?n=5"), 200);

    // Another database put in its place is the database from then on.
    const std::string other = path + ".other";
    {
        std::string error;
        auto store = openRequestStore(other, RequestStore::Mode::ReadWrite, error);
        ASSERT_TRUE(store) << error;
        ASSERT_EQ(store->add({"2024-05-01T00:00:00.000Z", "/init", "", "/init?n=0", {{"n", "0"}}}), "");
    }
    fs::rename(other, path);
    EXPECT_EQ(statusOf(server, "/death?n=6"), 200);
    server.stop();
    EXPECT_EQ(targetsIn(path), (std::vector<std::string>{"/init?n=0", "/death?n=6"}));
    EXPECT_FALSE(fs::exists(other));
}

// The write-ahead log maps a shared-memory file into the server; a fault on that file ends the
// process with SIGBUS. The server keeps no such file, also for a database an older one left in
// that mode, and a dump reads the file while the server runs.
TEST(SqliteFile, KeepsNoSharedMemoryFileBesideTheDatabase) {
    TestDatabase database(Backend::Sqlite);
    const std::string path = database.location();
    {
        std::string error;
        ASSERT_TRUE(openRequestStore(path, RequestStore::Mode::ReadWrite, error)) << error;
    }
    ASSERT_TRUE(database.execute("PRAGMA journal_mode=WAL"));
    GameServer server({.port = 0, .database = path});
    ASSERT_TRUE(server.start());
    for (int n = 1; n <= 3; ++n) ASSERT_EQ(statusOf(server, "/heartbeat?n=" + std::to_string(n)), 200);
    EXPECT_FALSE(fs::exists(path + "-shm"));
    EXPECT_FALSE(fs::exists(path + "-wal"));
    EXPECT_EQ(targetsIn(path).size(), 3u);
    EXPECT_EQ(statusOf(server, "/heartbeat?n=4"), 200) << "the dump left the server able to write";
}

}  // namespace
}  // namespace minicade::server
