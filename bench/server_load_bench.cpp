// The game server under load: concurrent clients on loopback send 20,000 mixed reports in total
// (the requests of a player's day, each on its own connection as the game sends them) to one
// server, on each storage backend, with 50 and 200 connections at once.
//
// Each scenario reports:
//   requests_per_s      answered requests over the wall time of the run
//   p50_ms, p99_ms      latency of one request, connect to answer
//   sent, stored        requests answered 200 and rows stored afterwards: must be equal
//   failed              requests not answered 200 (a stored count short of sent fails the run)
// PostgreSQL: $MINICADE_TEST_POSTGRES, else a throw-away server that tools/test-postgres starts
// and stops; without the package those scenarios are skipped.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "server/GameServer.h"
#include "support/TestPostgres.h"

using namespace minicade;

namespace {

namespace fs = std::filesystem;
constexpr int totalRequests = 20000;

// The reports of a player's day; %d becomes the device number.
const char* const reportTemplates[] = {
    "/init?platform=TapTap&id=dev%d&dm=Pixel%%207&dn=Tom%%20%%26%%20Jerry&dt=Handheld&os=Android%%2014&v=1.0.0",
    "/gameStart?id=dev%d&gameName=arena",
    "/heartbeat?id=dev%d&survive_time=00:05",
    "/heartbeat?id=dev%d&survive_time=00:15",
    "/death?id=dev%d&survive_time=03:25&skills=max_hp2,attack_speed1,fire1",
    "/respawn?id=dev%d",
    "/fetchcoin?id=dev%d&coin_balance=170",
    "/trainroom?id=dev%d&coin_balance=120",
    "/trainroom_learn_skill?id=dev%d&coin_balance=120&need_coin=100&skill=max_hp&skill_level=2",
    "/levelFinished?id=dev%d&level=3",
};

struct LoadResult {
    std::vector<double> latenciesMs;
    int sent = 0;
    int failed = 0;
    double seconds = 0;
};

LoadResult sendLoad(int port, int connections) {
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(connections));
    std::atomic<int> sent{0}, failed{0};
    auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> clients;
    for (int c = 0; c < connections; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_url_encode(false);
            client.set_read_timeout(30, 0);
            char target[512];
            for (int i = c; i < totalRequests; i += connections) {
                std::snprintf(target, sizeof target, reportTemplates[i % std::size(reportTemplates)], i / 10);
                auto begin = std::chrono::steady_clock::now();
                auto reply = client.Get(target);
                auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin);
                latencies[static_cast<std::size_t>(c)].push_back(took.count());
                ++(reply && reply->status == 200 ? sent : failed);
            }
        });
    }
    for (auto& client : clients) client.join();
    LoadResult result;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (auto& own : latencies) result.latenciesMs.insert(result.latenciesMs.end(), own.begin(), own.end());
    std::sort(result.latenciesMs.begin(), result.latenciesMs.end());
    result.sent = sent;
    result.failed = failed;
    return result;
}

double percentile(const std::vector<double>& sorted, double fraction) {
    if (sorted.empty()) return 0;
    auto at = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return sorted[at];
}

void runLoad(benchmark::State& state, const std::string& database) {
    server::GameServer gameServer({.port = 0, .database = database});
    if (!gameServer.start()) {
        state.SkipWithError("the server did not start");
        return;
    }
    LoadResult result;
    for (auto _ : state) result = sendLoad(gameServer.port(), static_cast<int>(state.range(0)));
    gameServer.stop();
    auto stored = static_cast<int>(gameServer.requests().size());
    state.counters["requests_per_s"] = result.sent / result.seconds;
    state.counters["p50_ms"] = percentile(result.latenciesMs, 0.50);
    state.counters["p99_ms"] = percentile(result.latenciesMs, 0.99);
    state.counters["sent"] = result.sent;
    state.counters["stored"] = stored;
    state.counters["failed"] = result.failed;
    if (stored != result.sent) state.SkipWithError("the stored count differs from the answered count");
}

void BM_ServerLoad_Sqlite(benchmark::State& state) {
    fs::path folder = fs::temp_directory_path() / ("minicade-bench-sqlite-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    runLoad(state, (folder / "requests.db").string());
    fs::remove_all(folder);
}

void BM_ServerLoad_Postgres(benchmark::State& state) {
    auto database = testPostgres().freshDatabase("minicade_bench_" + std::to_string(state.range(0)));
    if (!database) {
        state.SkipWithError("no PostgreSQL server (Debian package postgresql): skipped");
        return;
    }
    runLoad(state, *database);
}

}  // namespace

BENCHMARK(BM_ServerLoad_Sqlite)->Arg(50)->Arg(200)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServerLoad_Postgres)->Arg(50)->Arg(200)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
