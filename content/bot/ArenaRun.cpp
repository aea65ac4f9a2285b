#include "content/bot/ArenaRun.h"

#include <chrono>
#include <thread>

#include "content/bot/ArenaBot.h"
#include "online/RewardedAdsInitializer.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/net/HttpClient.h"
#include "platform/services/Files.h"

namespace minicade::content {

namespace {

// Frames the bot (or the recording) gets after the run to reach the menu.
constexpr int kLeaveFrames = 3600;
// Frames a replay runs past its last event, for a click's effect (a scene load) to show.
constexpr int kReplayTailFrames = 30;
// Pauses (menus, the advert) stop game time; past this much unscaled time the run is cut short,
// so a screen nobody can leave never hangs it.
double unscaledLimit(double seconds) { return seconds * 2 + 120; }

constexpr std::string_view kHeader = "# minicade play arena input: seed ";

std::string recordingText(const ArenaRunOptions& o, const InputScript& script) {
    return std::string(kHeader) + numberText(o.seed) + ", " + numberText(o.seconds) +
           " seconds\n# <frame> <event> <arguments>\n" + script.toText();
}

// A recording replays its run only with the seed and length it was made with; its first line
// names them. A different choice is allowed (it plays another run) but is pointed out.
void warnOfOtherRun(const std::string& file, std::string_view text, const ArenaRunOptions& o) {
    if (!text.starts_with(kHeader)) return;
    std::string_view line = text.substr(kHeader.size(), text.find('\n') - kHeader.size());
    std::string expected = numberText(o.seed) + ", " + numberText(o.seconds) + " seconds";
    if (trim(line) != expected)
        Log::warning("replay {0} was recorded with seed {1}; this run has seed {2}, so it plays another game", file,
                     trim(line), expected);
}

struct ReplayScript {
    std::optional<InputScript> script;
    std::string error;
};

ReplayScript readReplay(const std::string& file, const ArenaRunOptions& options) {
    auto text = readFile(file, fileKinds::replay);
    if (!text) return {std::nullopt, "replay " + file + ": cannot read the file"};
    auto parsed = InputScript::parse(*text);
    if (!parsed) {
        std::string error;
        for (std::string_view line : split(parsed.error, '\n')) error += "replay " + file + ": " + std::string(line) + "\n";
        error.pop_back();
        return {std::nullopt, error};
    }
    warnOfOtherRun(file, *text, options);
    return {std::move(*parsed.script), {}};
}

// Real seconds at most spent finishing the transfers under way when the run is left.
constexpr double kTransferSeconds = 3;

void finishTransfers(double seconds) {
    HttpClient& http = HttpClient::instance();
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (http.inFlight() > 0 && std::chrono::steady_clock::now() < until) {
        http.poll();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
}

// Steps frames until every request to the server is answered or `maxFrames` passed, with the
// game frozen so that no new report is started meanwhile.
void settleRequests(Engine& engine, int maxFrames) {
    engine.time().timeScale(0);
    for (int i = 0; i < maxFrames && HttpClient::instance().inFlight() > 0; ++i) {
        engine.step();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
}

}  // namespace

void prepareArenaStart(Engine& engine, const SceneList& addScenes, bool bot, uint64_t seed,
                       const std::string& scene) {
    if (addScenes) addScenes(engine);
    else Log::error("an arena start without a scene list; {0} cannot be loaded", scene);
    GameObject& ads = engine.createObject("AdsManager");
    ads.addComponent<RewardedAdsInitializer>();
    engine.keepAcrossLoads(ads);
    GameObject& hands = engine.createObject("ArenaBot");
    engine.keepAcrossLoads(hands);
    if (bot) hands.addComponent<ArenaBot>().seed = seed;
    engine.loadScene(scene);
}

namespace {

// Steps the engine and lets the observer see every frame.
struct RunDriver {
    Engine& engine;
    RunObserver observer;
    std::function<void(Engine&)> everyFrame;

    void step() {
        engine.step();
        observer.observe(engine);
        if (everyFrame) everyFrame(engine);
    }
    // Game seconds of play, cut short when the run ends or pauses hold it too long.
    void playFor(double seconds) {
        Time& time = engine.time();
        while (time.time() < seconds && time.unscaledTime() < unscaledLimit(seconds) && !observer.runEnded()) step();
    }
    // The bot goes on until it is back at the menu; a recording goes on to its last event and
    // what that event set off.
    void leave(ArenaBot* bot, std::optional<int64_t> replayEnd) {
        // Leaving ends the run's objects and with them the routines of requests still under way;
        // those requests are carried to their end first, outside any frame, so the game is the same.
        finishTransfers(kTransferSeconds);
        if (bot) bot->finishRun();
        else if (!replayEnd) return;
        for (int i = 0; i < kLeaveFrames && !observer.runEnded(); ++i) {
            if (replayEnd && engine.time().frameCount() >= *replayEnd) break;
            step();
        }
        if (bot && !observer.runEnded()) Log::warning("the bot did not get back to the menu ({0})", bot->lastAction());
    }
};

}  // namespace

ArenaRunOutcome runArena(const ArenaRunOptions& o) {
    ArenaRunOutcome outcome;
    std::optional<InputScript> replay;
    if (!o.replayFile.empty()) {
        ReplayScript r = readReplay(o.replayFile, o);
        if (!r.script) {
            outcome.exitCode = 2;
            outcome.error = r.error;
            return outcome;
        }
        replay = std::move(r.script);
    }

    Engine engine(EngineOptions{.realClock = false, .seed = o.seed});
    // The same systems in the same order in every mode, so a replay runs the frames the recorded
    // run ran.
    engine.system<Input>();
    auto& recorder = engine.system<InputRecorder>();
    auto& player = engine.system<InputScriptPlayer>();
    prepareArenaStart(engine, o.addScenes, o.bot && !replay, o.seed, o.scene);
    std::optional<int64_t> replayEnd;
    if (replay) {
        replayEnd = (replay->empty() ? 0 : replay->entries().back().frame) + kReplayTailFrames;
        player.play(std::move(*replay));
    }

    RunDriver run{engine, RunObserver(o.seed), o.everyFrame};
    run.playFor(o.seconds);
    GameObject* hands = engine.find("ArenaBot");
    ArenaBot* bot = hands ? hands->component<ArenaBot>() : nullptr;
    run.leave(bot, replayEnd);

    recorder.stop();
    if (bot) bot->enabled(false);
    outcome.backAtMenu = run.observer.runEnded();
    settleRequests(engine, o.settleFrames);
    outcome.figures = run.observer.figures();
    outcome.figures.errors = run.observer.errorsSinceStart();
    outcome.summary = summaryLine(outcome.figures);

    if (!o.recordFile.empty() && !writeFileAtomic(o.recordFile, recordingText(o, recorder.script()))) {
        outcome.exitCode = 1;
        outcome.error = "cannot write the recording " + o.recordFile;
    }
    return outcome;
}

}  // namespace minicade::content
