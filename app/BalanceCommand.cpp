// `minicade balance`: the balance lab. The bot plays the arena headless over many seeds, each run
// a process of its own, and the runs are reported per minute of game time (a terminal table,
// JSON, an HTML page); with --vs a second wave script or set of settings plays the same seeds
// and the two are shown side by side.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/Commands.h"
#include "content/arena/ArenaEnemies.h"
#include "content/arena/ArenaSpawner.h"
#include "content/lab/BalanceJson.h"
#include "content/lab/BalancePage.h"
#include "content/lab/BalanceReport.h"
#include "content/lab/BalanceRunner.h"
#include "content/lab/BalanceTable.h"
#include "content/lab/SeedList.h"
#include "platform/Log.h"
#include "platform/services/Files.h"
#include "platform/services/Settings.h"

namespace minicade::app {

namespace {

namespace fs = std::filesystem;

// Turns the command line into a plan of one or two sides, has the lab run it and reports the
// outcome. addBalanceCommand binds the options and stores an action; when that runs, runBalance
// parses the seeds, builds the sides with sidesOf and lets inputProblem refuse bad input before
// the first run starts. The results go to writeReports, which prints to standard output and then
// writes the page if one was asked for. A side is a label and a list of key=value settings, and
// their order matters: wavesOf takes the last matching entry.
constexpr const char* kFooter =
    "Every run is `minicade play arena --headless --bot --seconds S --seed N --minutes` with the side's\n"
    "settings, in a fresh data folder: the same seed gives the same run there.\n"
    "--vs FILE and --vs-set key=value make a second side: the first side's settings, then those.\n"
    "Per minute, over the runs still in play: the crowd, its peak in the minute, hit points, level,\n"
    "kills, coins, deaths, revives (median, quartiles, extremes), the weapons carried and the skills\n"
    "held; per run: the end (won, died, still playing), its time, the first level-up, the boss's\n"
    "time to die, the largest crowd. A change marked with '*' is larger than the seeds' spread.\n"
    "--json prints one object (see content/lab/BalanceJson.h) in place of the table.\n"
    "Exit code 0; 1 when a run failed or the page could not be written; 2 for bad input.";

struct BalanceArguments {
    std::string seeds = "1-50";
    double seconds = 720;
    // hardware_concurrency may return 0 when the count is unknown; the floor of 1 still leaves one
    // run at a time.
    int jobs = std::max(1u, std::thread::hardware_concurrency());
    std::string waves, vs, html;
    std::vector<std::string> vsSettings;
    bool json = false;
};

// Resolves against the folder the command was started in, so the path still names the same file
// for a run with another working folder. If that fails, the text is kept as typed.
std::string absolute(const std::string& path) {
    std::error_code ec;
    fs::path full = fs::absolute(path, ec);
    return ec ? path : full.string();
}

// The wave script a side plays: its own arena.waves setting, else the program's.
std::string wavesOf(const content::LabSide& side) {
    std::string file = Settings::get(content::kArenaWavesSetting);
    // The '=' is part of the prefix, so a longer key that merely begins with the same name does
    // not match. The loop goes on after a match: with two entries for the key, the later one wins.
    const std::string key = std::string(content::kArenaWavesSetting) + "=";
    for (const std::string& s : side.settings)
        if (s.starts_with(key)) file = s.substr(key.size());
    return file;
}

// A script the runs could not play would leave them on the built-in waves: refused first.
std::optional<std::string> wavesProblem(const std::string& file) {
    if (file.empty()) return std::nullopt;
    std::optional<std::string> text = readFile(file, fileKinds::script);
    if (!text) return "cannot read the wave script " + file;
    const int templates = static_cast<int>(content::arenaEnemyTemplates().size());
    if (auto problem = content::waveScriptProblem(*text, templates)) return "wave script " + file + ": " + *problem;
    return std::nullopt;
}

std::string fileName(const std::string& path) { return fs::path(path).filename().string(); }

std::vector<content::LabSide> sidesOf(const BalanceArguments& a, const std::vector<std::string>& forwarded) {
    const std::string wavesKey = std::string(content::kArenaWavesSetting) + "=";
    content::LabSide first{"", forwarded};
    if (!a.waves.empty()) first.settings.push_back(wavesKey + absolute(a.waves));
    const std::string firstWaves = wavesOf(first);
    first.label = firstWaves.empty() ? "shipped waves" : fileName(firstWaves);
    if (a.vs.empty() && a.vsSettings.empty()) return {first};
    // The second side starts from a copy of the first one's settings and adds its own at the end,
    // where they come after earlier entries for the same key.
    content::LabSide second{"", first.settings};
    if (!a.vs.empty()) second.settings.push_back(wavesKey + absolute(a.vs));
    second.settings.insert(second.settings.end(), a.vsSettings.begin(), a.vsSettings.end());
    for (const std::string& s : a.vsSettings) second.label += (second.label.empty() ? "" : ", ") + content::shownSetting(s);
    if (!a.vs.empty()) second.label = fileName(a.vs) + (second.label.empty() ? "" : ", " + second.label);
    // Labels tell the sides apart in the report. Two scripts of the same name, as with --waves
    // a/w.txt --vs b/w.txt, would both read w.txt, so the second becomes "w.txt (--vs)".
    if (second.label == first.label) second.label += " (--vs)";
    return {first, second};
}

std::optional<std::string> inputProblem(const BalanceArguments& a, const std::vector<content::LabSide>& sides) {
    // An empty entry has no '=' and is refused by the first test, so front() is not called on an
    // empty string. A value may be empty: "key=" passes, "=5" does not.
    for (const std::string& s : a.vsSettings)
        if (s.find('=') == std::string::npos || s.front() == '=') return "--vs-set '" + s + "' is not key=value";
    for (const content::LabSide& side : sides)
        if (auto problem = wavesProblem(wavesOf(side))) return problem;
    if (!a.html.empty()) {
        std::error_code ec;
        // Made absolute first because a bare name such as out.html has no parent path; this way
        // its folder is the current one. Checking here spares a whole set of runs whose page could
        // not be written.
        fs::path folder = fs::absolute(a.html, ec).parent_path();
        if (ec || !fs::is_directory(folder)) return "--html " + a.html + ": no folder " + folder.string() + " to write it in";
    }
    return std::nullopt;
}

void showProgress(int done, int total) {
    constexpr int width = 40;
    // 25 of 50 runs fill 20 of the 40 cells. A total of 0 shows a full bar and avoids dividing by
    // zero.
    const int filled = total ? done * width / total : width;
    std::fprintf(stderr, "\rbalance [%s%s] %d/%d runs", std::string(filled, '#').c_str(),
                 std::string(width - filled, '.').c_str(), done, total);
    if (done == total) std::fprintf(stderr, "\n");
    std::fflush(stderr);
}

int writeReports(const BalanceArguments& a, const content::LabPlan& plan, const content::LabResults& results) {
    std::vector<content::BalanceReport> reports;
    for (size_t i = 0; i < plan.sides.size(); ++i)
        reports.push_back(content::buildReport(plan.sides[i].label, plan.seconds, results.sides[i]));
    std::optional<content::ReportComparison> changes;
    if (reports.size() == 2) changes = content::compareReports(reports[0], reports[1]);
    const content::ReportComparison* comparison = changes ? &*changes : nullptr;
    if (a.json) std::cout << content::balanceJson(plan.seeds, plan.seconds, reports, comparison) << std::endl;
    else std::cout << (changes ? content::comparisonTable(reports[0], reports[1], *changes) : content::balanceTable(reports[0]));
    if (a.html.empty()) return 0;
    content::PageSetup setup{plan.seeds, plan.seconds, {}};
    for (const content::LabSide& side : plan.sides) setup.settings.push_back(side.settings);
    // The table or JSON is already printed by now, so a failed page changes the exit code but does
    // not lose the report.
    if (!writeFileAtomic(a.html, content::balancePage(setup, reports, comparison))) {
        Log::error("balance: cannot write the page {0}", a.html);
        return 1;
    }
    Log::info("balance: the report written to {0}", a.html);
    return 0;
}

int runBalance(const BalanceArguments& a, const std::vector<std::string>& forwarded) {
    std::string error;
    std::optional<std::vector<uint64_t>> seeds = content::parseSeedList(a.seeds, error);
    if (!seeds) {
        Log::error("balance: --seeds {0}: {1}", a.seeds, error);
        return 2;
    }
    // /proc/self/exe links to the running executable, so the plan names this same program. The
    // sides are still unchecked here; inputProblem looks at them before runLab.
    content::LabPlan plan{fs::read_symlink("/proc/self/exe"), *seeds, a.seconds, a.jobs, sidesOf(a, forwarded), {}};
    if (auto problem = inputProblem(a, plan.sides)) {
        Log::error("balance: {0}", *problem);
        return 2;
    }
    // Only for a terminal: in a redirected stderr the redrawn bar would pile up as carriage
    // returns.
    if (isatty(STDERR_FILENO)) plan.progress = showProgress;
    content::LabResults results = content::runLab(plan);
    for (const std::string& failure : results.failures) Log::error("balance: {0}", failure);
    int written = writeReports(a, plan, results);
    // A failed run does not keep the report from being written, but it makes the exit code 1 even
    // if the page succeeded.
    return results.failures.empty() ? written : 1;
}

}  // namespace

void addBalanceCommand(CLI::App& root, Action& action, const std::vector<std::string>& forwarded) {
    auto args = std::make_shared<BalanceArguments>();
    CLI::App* cmd = root.add_subcommand("balance", "The balance lab: the bot over many seeds, per minute of game time");
    cmd->add_option("--seeds", args->seeds, "Seeds to play: 1-50, 7, or a list such as 1-10,20")->capture_default_str();
    cmd->add_option("--seconds", args->seconds, "Seconds of game time a run")->check(CLI::Range(1.0, 36000.0))->capture_default_str();
    cmd->add_option("--jobs", args->jobs, "Runs at once (default: every core)")->check(CLI::Range(1, 1024));
    cmd->add_option("--waves", args->waves, "Wave script the runs play in place of the shipped one");
    cmd->add_option("--vs", args->vs, "Second side: this wave script, on the same seeds");
    cmd->add_option("--vs-set", args->vsSettings, "Second side: a setting key=value over the first side's (repeatable)");
    cmd->add_option("--html", args->html, "Write the report as one self-contained HTML page");
    cmd->add_flag("--json", args->json, "Print the report as one JSON object in place of the table");
    cmd->footer(kFooter);
    // Choosing the subcommand stores the action without running it. args is shared, so the parsed
    // options live on after this function returns; forwarded is held by reference and must outlive
    // the action.
    cmd->callback([args, &action, &forwarded] { action = [args, &forwarded] { return runBalance(*args, forwarded); }; });
}

}  // namespace minicade::app
