/*
 * Plays each side and seed pair of a plan as a child process and gathers the parsed runs and the
 * failure texts. runLab loops over a RunQueue: startUpToJobs fills the free slots, reapEnded polls
 * the children without blocking, and finish is the one place that stores an outcome, removes the
 * folder and reports progress. The job's folder links the two halves: the child writes out.txt and
 * log.txt there, and collect reads them after the exit, before finish deletes them. Everything
 * happens on the calling thread, the progress callback included.
 */
#include "content/lab/BalanceRunner.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/Text.h"
#include "platform/services/Files.h"
#include "platform/services/Settings.h"

// POSIX leaves this declaration to the program.
extern char** environ;

namespace minicade::content {

namespace fs = std::filesystem;

namespace {

// Lines of a failed run's log shown with its failure.
constexpr size_t kLogTailLines = 5;

// One side and seed pair, with `side` an index into the plan's sides. The folder and pid are
// filled in by start.
struct Job {
    size_t side = 0;
    uint64_t seed = 0;
    fs::path folder;
    pid_t pid = -1;
};

// The parent's environment with the data folder replaced.
std::vector<std::string> runEnvironment(const fs::path& dataFolder) {
    std::vector<std::string> env;
    // An inherited value is dropped first, because with two entries of one name it would be
    // uncertain which the child reads. The 18 covers the name and its equals sign, so a longer
    // name that begins alike is kept.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "MINICADE_DATA_DIR=", 18) != 0) env.emplace_back(*e);
    env.push_back("MINICADE_DATA_DIR=" + (dataFolder / "data").string());
    return env;
}

// posix_spawn takes arrays of mutable pointers closed by a null. These point into `texts`, which
// must stay alive and unchanged until the call is over.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& t : texts) out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

std::optional<fs::path> freshFolder() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "minicade-balance-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the pattern has to be writable and holds the
    // real path afterwards.
    if (ec || !mkdtemp(pattern.data())) return std::nullopt;
    fs::create_directories(fs::path(pattern) / "data", ec);
    if (ec) return std::nullopt;
    return fs::path(pattern);
}

// Starts the run with its output and log in files of its folder; an error text when it cannot.
std::string start(const LabPlan& plan, Job& job) {
    std::optional<fs::path> folder = freshFolder();
    if (!folder) return "no temporary folder for the run could be made";
    // Stored before the spawn, so finish can remove the folder even when the program does not
    // start.
    job.folder = *folder;
    std::vector<std::string> args = runArguments(plan, plan.sides[job.side], job.seed);
    std::vector<std::string> env = runEnvironment(job.folder);
    const std::string out = (job.folder / "out.txt").string(), log = (job.folder / "log.txt").string();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // With /dev/null as its input, a run that reads gets end of file instead of waiting on the
    // terminal. Files rather than pipes take the output, so a child cannot stall on a full pipe
    // while the parent sleeps.
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv = pointers(args), envp = pointers(env);
    // The error number is the return value, not errno, hence the strerror below. The program is
    // taken as a path, with no search through PATH.
    int failed = posix_spawn(&job.pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (failed) return "cannot start " + args[0] + ": " + std::strerror(failed);
    return {};
}

std::string logTail(const fs::path& log) {
    std::string text = readFile(log).value_or("");
    std::vector<std::string_view> lines = split(trim(text), '\n');
    std::string tail;
    // With 12 lines this starts at index 7 and shows the last five. The sizes are unsigned, so
    // with 3 lines a bare 3 - 5 would wrap around; the comparison picks 0 instead.
    for (size_t i = lines.size() > kLogTailLines ? lines.size() - kLogTailLines : 0; i < lines.size(); ++i)
        tail += "\n    " + std::string(lines[i]);
    return tail;
}

std::string exitText(int status) {
    if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "ended abnormally";
}

// The finished run's result, or why it has none.
std::optional<LabRun> collect(const Job& job, int status, std::string& error) {
    // Output is parsed only after exit code 0, since a run that broke off may have left part of
    // it.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = exitText(status) + logTail(job.folder / "log.txt");
        return std::nullopt;
    }
    std::string output = readFile(job.folder / "out.txt").value_or("");
    std::optional<LabRun> run = parseLabRun(output, error);
    if (!run) error += logTail(job.folder / "log.txt");
    return run;
}

void removeFolder(const fs::path& folder) {
    std::error_code ec;
    // The path is empty when no folder could be made. An error in the removal ends up in `ec` and
    // is dropped, so it does not turn a good run into a failed one.
    if (!folder.empty()) fs::remove_all(folder, ec);
}

}  // namespace

// The key ends at the first equals sign, so a value may hold further ones.
std::string shownSetting(std::string_view assignment) {
    const size_t equals = assignment.find('=');
    if (equals == std::string_view::npos || !Settings::isSecret(assignment.substr(0, equals))) return std::string(assignment);
    return std::string(assignment.substr(0, equals)) + "=(set)";
}

std::vector<std::string> runArguments(const LabPlan& plan, const LabSide& side, uint64_t seed) {
    std::vector<std::string> args{plan.program.string(), "play",      "arena",
                                  "--headless",          "--bot",     "--seconds",
                                  numberText(plan.seconds), "--seed", std::to_string(seed),
                                  "--minutes"};
    // Each setting stays one argument, so spaces or quotes in a value need no escaping.
    for (const std::string& s : side.settings) {
        args.push_back("--set");
        args.push_back(s);
    }
    return args;
}

namespace {

// The runs of a plan: those waiting (taken from the back, so in plan order), those under way,
// and what came of those done.
class RunQueue {
public:
    explicit RunQueue(const LabPlan& plan) : plan_(plan) {
        // Each side gets its list up front, because finish indexes by side and a side whose runs
        // all fail still needs an empty one.
        results_.sides.resize(plan.sides.size());
        for (size_t side = 0; side < plan.sides.size(); ++side)
            for (uint64_t seed : plan.seeds) waiting_.push_back({side, seed, {}, -1});
        total_ = static_cast<int>(waiting_.size());
        // Sides 0 and 1 with seeds 7 and 8 start as (0,7), (0,8), (1,7), (1,8).
        std::reverse(waiting_.begin(), waiting_.end());
    }

    bool busy() const { return !waiting_.empty() || !running_.empty(); }

    void startUpToJobs() {
        // At least one slot: with `jobs` at 0 nothing would start, busy would stay true and runLab
        // would never return.
        while (!waiting_.empty() && static_cast<int>(running_.size()) < std::max(1, plan_.jobs)) {
            Job job = waiting_.back();
            waiting_.pop_back();
            // A run that cannot start is finished at once and takes no slot, so the loop goes on
            // to the next one.
            if (std::string error = start(plan_, job); !error.empty()) finish(job, std::nullopt, error);
            else running_.push_back(job);
        }
    }

    // False when no run had ended.
    bool reapEnded() {
        bool reaped = false;
        for (auto it = running_.begin(); it != running_.end();) {
            int status = 0;
            // WNOHANG makes this return 0 while the child still runs. Asking for one pid at a time
            // leaves other children of the process alone.
            if (waitpid(it->pid, &status, WNOHANG) != it->pid) {
                ++it;
                continue;
            }
            std::string error;
            std::optional<LabRun> run = collect(*it, status, error);
            finish(*it, std::move(run), error);
            // erase already gives the next element, so the iterator is not advanced as well.
            it = running_.erase(it);
            reaped = true;
        }
        return reaped;
    }

    // Moves the results out, so call it once, after busy has turned false.
    LabResults take() { return std::move(results_); }

private:
    // Runs are stored in the order they end, so with several jobs a side's list need not follow
    // the seeds. Failures count as done too, which lets progress reach the total.
    void finish(const Job& job, std::optional<LabRun> run, const std::string& error) {
        if (run) results_.sides[job.side].push_back(std::move(*run));
        else results_.failures.push_back(plan_.sides[job.side].label + ", seed " + std::to_string(job.seed) + ": " + error);
        removeFolder(job.folder);
        if (plan_.progress) plan_.progress(++done_, total_);
    }

    // Held by reference: the plan must outlive the queue.
    const LabPlan& plan_;
    std::vector<Job> waiting_, running_;
    LabResults results_;
    int total_ = 0, done_ = 0;
};

}  // namespace

LabResults runLab(const LabPlan& plan) {
    RunQueue queue(plan);
    while (queue.busy()) {
        queue.startUpToJobs();
        // Runs take seconds; looking in on them every few milliseconds costs nothing.
        if (!queue.reapEnded()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return queue.take();
}

}  // namespace minicade::content
