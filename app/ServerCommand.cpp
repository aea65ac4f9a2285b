// `minicade server`: runs the local game server, or dumps what it has recorded.
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/Commands.h"
#include "platform/Log.h"
#include "server/GameServer.h"

namespace minicade::app {

namespace {

struct ServerArguments {
    server::GameServerOptions options;
    bool dump = false;
};

bool isLoopback(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

int dumpRequests(const std::string& dbPath) {
    if (dbPath.empty()) {
        Log::error("server --dump needs --db FILE");
        return 1;
    }
    if (!std::filesystem::exists(dbPath)) {
        Log::error("server: no request database at '{0}'", dbPath);
        return 1;
    }
    for (const auto& request : server::GameServer::readAll(dbPath)) std::cout << server::toJsonLine(request) << '\n';
    std::cout.flush();
    return 0;
}

// Blocks SIGINT and SIGTERM before the server's threads exist, so they inherit the mask and
// only this thread ever receives the signal, through sigtimedwait.
int serveUntilSignalled(const server::GameServerOptions& options) {
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &stopSignals, &previous);

    if (!isLoopback(options.host))
        Log::warning("server: listening on {0}, which other machines can reach", options.host);
    server::GameServer gameServer(options);
    if (!gameServer.start()) {
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        return 1;
    }
    std::cout << "minicade server listening on " << gameServer.baseUrl() << std::endl;

    const timespec tick{0, 250'000'000};
    while (sigtimedwait(&stopSignals, nullptr, &tick) < 0) gameServer.flushLog();
    gameServer.stop();
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return 0;
}

}  // namespace

void addServerCommand(CLI::App& root, Action& action) {
    auto arguments = std::make_shared<ServerArguments>();
    CLI::App* command = root.add_subcommand("server", "Run the local game server that records every report");
    command->add_option("--port", arguments->options.port, "Port to listen on (0 picks a free one)")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    command->add_option("--host", arguments->options.host, "Address to listen on")->capture_default_str();
    command->add_option("--db", arguments->options.dbPath, "SQLite file of recorded requests (default: in memory)");
    command->add_option("--version-file", arguments->options.versionFile, "JSON version record served as /version.txt");
    command->add_flag("--dump", arguments->dump, "Print the requests stored in --db as JSON lines and exit");
    command->callback([arguments, &action] {
        action = [arguments] {
            return arguments->dump ? dumpRequests(arguments->options.dbPath) : serveUntilSignalled(arguments->options);
        };
    });
}

}  // namespace minicade::app
