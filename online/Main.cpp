/*
 * Starts the anti-addiction service when configured and turns its notices into actions on the
 * game. Notices travel from the service's thread through ListenerProxy into NoticeQueue, and
 * onFrame drains the queue into onFcm. The queue is the only state the two threads share here, and
 * its mutex guards each access. started_ pairs the start with the release in onDestroy.
 */
#include "online/Main.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/input/Input.h"
#include "platform/services/Settings.h"
#include "platform/store/AntiAddictionService.h"

namespace minicade {

namespace {

// A service message as it may stand in one log line.
std::string loggable(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, 200)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? ' ' : c;
    return out;
}

bool serviceConfigured() {
    // A setting that does not parse as a number counts as not configured, just like 0 or a
    // negative id.
    auto id = parseInt(Settings::get("antiaddiction.gameId"));
    return id && *id > 0;
}

}  // namespace

void Main::NoticeQueue::push(int code, std::string message) {
    std::lock_guard lock(mutex_);
    notices_.emplace_back(code, std::move(message));
}

std::vector<std::pair<int, std::string>> Main::NoticeQueue::takeAll() {
    std::lock_guard lock(mutex_);
    // The whole list is swapped out under the lock and handled after it is released, so onFcm
    // never holds up a push from the service's thread.
    return std::exchange(notices_, {});
}

// Runs on the service's thread: it only queues.
class Main::ListenerProxy : public AntiAddictionListener {
public:
    explicit ListenerProxy(std::shared_ptr<NoticeQueue> queue) : queue_(std::move(queue)) {}
    void onNotice(int code, const std::string& message) override { queue_->push(code, message); }

private:
    // Shared with Main, so a notice that arrives after Main is destroyed still finds a live queue.
    std::shared_ptr<NoticeQueue> queue_;
};

void Main::onStart() {
    if (!serviceConfigured()) {
        Log::info("this build starts no anti-addiction service");
        return;
    }
    AntiAddictionParams params = AntiAddictionParams::Builder()
                                     .setGameId(Settings::get("antiaddiction.gameId"))
                                     .setDefaultPassword(Settings::get("antiaddiction.password"))
                                     .setContact(Settings::get("antiaddiction.contact"))
                                     .setOrientation(kOrientation)
                                     .build();
    AntiAddictionService::initSdk(params, std::make_shared<ListenerProxy>(notices_));
    AntiAddictionService::setDebug(true);
    started_ = true;
}

void Main::onFrame() {
    // Runs without a started service too; the queue is then simply empty.
    for (auto& [code, message] : notices_->takeAll()) onFcm(code, message);
    if (engine().system<Input>().keyDown(Key::Escape)) {
        Log::info("back key: the game ends");
        StoreLaunchScreen::exit();
        endGame();
    }
}

void Main::onFcm(int code, const std::string& message) {
    Log::info("code = {0},msg = {1}", code, loggable(message));
    // Other codes are only logged.
    if (code != AntiAddictionService::kTimeUp) return;
    // Read before exit() so that the log line tells what was found, not what exit() left behind.
    bool launchScreen = StoreLaunchScreen::present();
    StoreLaunchScreen::exit();
    Log::info(launchScreen ? "launchobject 不为空" : "launchobject 为空");
    // Closing the game's own screen ends it whether or not the launch screen was still there.
    endGame();
}

void Main::endGame() { engine().quit(); }

void Main::onDestroy() {
    // Without a started service there is nothing to release.
    if (!started_) return;
    AntiAddictionService::releaseSdk();
    Log::info("destroy : 游戏对象被销毁了");
}

}  // namespace minicade
