// `minicade play ruler`: the ruler simulator in the window, or headless with the arena bot at the
// controls and the situations answered from --answers (or by the bot), and one summary line.
#include <cstdio>

#include "app/PlayArguments.h"
#include "content/bot/ArenaRun.h"
#include "content/hub/BuildList.h"
#include "content/ruler/RulerRun.h"
#include "content/ruler/RulerScene.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/sdl/Window.h"
#include "platform/services/Files.h"

namespace minicade::app {

namespace {

int playHeadless(const PlayArguments& a) {
    content::ParsedAnswers answers = content::parseAnswerList(a.answers);
    if (!answers.error.empty()) {
        Log::error("play ruler: --answers: {0}", answers.error);
        return 2;
    }
    content::RulerRunOptions options;
    options.arena.addScenes = content::addBuildList;
    options.arena.seconds = a.seconds;
    options.arena.seed = a.seed;
    options.arena.bot = a.bot;
    options.answers = answers.answers;
    content::RulerRunOutcome outcome = content::runRuler(options);
    if (!outcome.arena.error.empty()) Log::error("play ruler: {0}", outcome.arena.error);
    if (!outcome.summary.empty()) std::printf("%s\n", outcome.summary.c_str());
    return outcome.arena.exitCode;
}

int playInWindow(const PlayArguments& a) {
    if (!a.answers.empty()) {
        Log::error("play ruler: --answers is for headless runs; in the window the player answers");
        return 2;
    }
    Engine engine(EngineOptions{.realClock = true, .seed = a.seed});
    window::loadAssetOverrides(engine, assetFolder());
    engine.system<Input>();
    content::prepareArenaStart(engine, content::addBuildList, a.bot, a.seed, content::kRulerSceneName);
    return window::run(engine);
}

}  // namespace

int playRuler(const PlayArguments& a) { return headlessOrWindow(a, playHeadless, playInWindow); }

}  // namespace minicade::app
