// `minicade server`: runs the local game server, dumps what it has recorded, or writes the
// statistics page of a range of days to a file.
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/Commands.h"
#include "app/ExitCode.h"
#include "platform/Log.h"
#include "platform/services/Settings.h"
#include "server/DayRange.h"
#include "server/GameServer.h"
#include "server/StatsPage.h"

namespace minicade::app {

namespace {

// Parses the server command into one shared set of arguments and stores an action that picks one
// of three modes when it runs. Settings fill in the database and the statistics token first, then
// --dump is tried, then --stats-file, and with neither the server runs until a stop signal. The
// two export modes check the database location before opening it read-only and return instead of
// serving. Serving accepts an empty location, and there the order matters: signals are blocked
// before the server object exists and the old mask is put back on both ways out.
struct ServerArguments {
    server::GameServerOptions options;
    bool dump = false;
    std::string statsFile;
    std::string fromDay;
    std::string toDay;
};

bool isLoopback(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

// Guards the two export modes, which have nothing to read without a stored database. `what` is the
// option named in the message.
bool needsDatabase(const std::string& database, const char* what) {
    if (database.empty()) {
        Log::error("server {0} needs --db FILE or --db postgresql://... (or the setting server.db)", what);
        return false;
    }
    // A PostgreSQL location is not a path, so the file test is skipped for it and a bad one shows
    // up when the store is opened.
    if (!server::isPostgresLocation(database) && !std::filesystem::exists(database)) {
        Log::error("server: no request database at '{0}'", database);
        return false;
    }
    return true;
}

int dumpRequests(const std::string& database) {
    if (!needsDatabase(database, "--dump")) return exitBadInput;
    std::string error;
    auto store = server::openRequestStore(database, server::RequestStore::Mode::ReadOnly, error);
    std::vector<server::RecordedRequest> all;
    // Reading is tried only after a successful open, and both steps report through the same
    // `error`, so the one check below covers either failure before a line is printed.
    if (store) all = store->all(error);
    if (!error.empty()) {
        Log::error("server: {0}: {1}", server::printableLocation(database), error);
        return 1;
    }
    for (const auto& request : all) std::cout << server::toJsonLine(request) << '\n';
    std::cout.flush();
    return 0;
}

// The page "/stats" serves, written to a file: whoever can read the database needs no token.
int writeStatsFile(const ServerArguments& arguments) {
    const std::string& database = arguments.options.database;
    if (!needsDatabase(database, "--stats-file")) return exitBadInput;
    std::string error;
    // The days are checked before the database is opened, so a bad range ends with 2 without
    // touching the store.
    auto range = server::makeDayRange(arguments.fromDay, arguments.toDay, error);
    if (!range) {
        Log::error("server --stats-file: {0}", error);
        return 2;
    }
    auto store = server::openRequestStore(database, server::RequestStore::Mode::ReadOnly, error);
    // Stays empty if the store did not open or the statistics did not load; `error` then holds the
    // reason for the message.
    std::optional<server::Stats> stats;
    if (store) stats = server::loadStats(*store, *range, error);
    if (!stats) {
        Log::error("server: {0}: {1}", server::printableLocation(database), error);
        return 1;
    }
    // The page is written beside its target and then renamed over it, so a failed write leaves an
    // earlier page as it was.
    const std::string temporary = arguments.statsFile + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << server::renderStatsPage(*stats);
        // Flushing brings out errors still hidden in the buffer, such as a full disk; a file that
        // could not be opened fails here too. The block then closes the stream before the rename.
        if (!out.flush()) {
            Log::error("server: cannot write {0}", temporary);
            return 1;
        }
    }
    // With an error_code, rename reports failure through `ec` instead of throwing.
    std::error_code ec;
    std::filesystem::rename(temporary, arguments.statsFile, ec);
    if (ec) {
        Log::error("server: cannot write {0}: {1}", arguments.statsFile, ec.message());
        return 1;
    }
    std::cout << "statistics " << range->first << " to " << range->last << " written to " << arguments.statsFile
              << std::endl;
    return 0;
}

// The command line wins over the settings server.db and server.statsToken.
void applyServerSettings(ServerArguments& arguments) {
    // Filled in only when --db left it empty. The token has no option of its own in
    // addServerCommand, so it comes straight from the settings.
    if (arguments.options.database.empty()) arguments.options.database = Settings::get("server.db");
    arguments.options.statsToken = Settings::get("server.statsToken");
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
        // A failed start must also undo the block, or the calling thread would go on with SIGINT
        // and SIGTERM held back.
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        return 1;
    }
    std::cout << "minicade server listening on " << gameServer.baseUrl() << std::endl;
    if (!options.statsToken.empty()) std::cout << "statistics at " << gameServer.baseUrl() << "/stats" << std::endl;

    // A quarter of a second: sigtimedwait returns a negative value when it times out, so the log
    // is flushed about four times a second, and a stop signal returns its positive number and ends
    // the loop at once.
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
    command->add_option("--db", arguments->options.database,
        "SQLite file or postgresql://user@host/dbname of recorded requests (setting server.db; default: in memory)");
    command->add_option("--version-file", arguments->options.versionFile, "JSON version record served as /version.txt");
    command->add_flag("--dump", arguments->dump, "Print the requests stored in --db as JSON lines and exit");
    command->add_option("--stats-file", arguments->statsFile, "Write the statistics page of --db to this HTML file and exit");
    command->add_option("--from", arguments->fromDay, "First day of the statistics, YYYY-MM-DD (default: 29 days before --to)");
    command->add_option("--to", arguments->toDay, "Last day of the statistics, YYYY-MM-DD (default: today, UTC)");
    command->footer(std::string(exitCodeHelp) + "\nA database that cannot be opened or read, or an address that cannot be bound, is 1.");
    // The callback only stores the action, to be run later. Both lambdas hold the shared pointer,
    // which keeps the arguments alive after this function returns; `action` is held by reference
    // and must outlive parsing.
    command->callback([arguments, &action] {
        action = [arguments] {
            // Comes before the choice of mode because all three read the database location it may
            // fill in.
            applyServerSettings(*arguments);
            if (arguments->dump) return dumpRequests(arguments->options.database);
            if (!arguments->statsFile.empty()) return writeStatsFile(*arguments);
            return serveUntilSignalled(arguments->options);
        };
    });
}

}  // namespace minicade::app
