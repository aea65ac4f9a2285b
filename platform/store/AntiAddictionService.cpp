/*
 * Checks the start parameters, remembers one listener and delivers notices to it from a
 * short-lived thread. Service and launch screen share one mutex-guarded state but are independent:
 * releasing the service leaves the screen's flag alone.
 */
#include "platform/store/AntiAddictionService.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>

#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/services/Settings.h"

namespace minicade {

namespace {

struct ServiceState {
    std::mutex mutex;
    std::shared_ptr<AntiAddictionListener> listener;
    bool running = false;
    bool debug = false;
    bool launchScreen = true;
};

ServiceState& state() {
    static ServiceState s;
    return s;
}

bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Why the parameters are refused, or nullptr. The password itself never reaches the log.
const char* refusal(const AntiAddictionParams& p) {
    // "0" and "000" are refused, "007" passes. The digits are not converted, so a long id cannot
    // overflow.
    if (!allDigits(p.gameId) || p.gameId.find_first_not_of('0') == std::string::npos) return "game id is not a positive number";
    if (p.defaultPassword.size() != 4 || !allDigits(p.defaultPassword)) return "default password is not four digits";
    if (p.orientation != 0 && p.orientation != 1) return "orientation is neither 0 nor 1";
    return nullptr;
}

}  // namespace

void AntiAddictionService::initSdk(const AntiAddictionParams& params, std::shared_ptr<AntiAddictionListener> listener) {
    const char* why = refusal(params);
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        // Stored even when the parameters are refused, since the refusal is reported through this
        // listener. A second start replaces the first one's listener.
        s.listener = std::move(listener);
        s.running = !why;
    }
    if (why) {
        // Sent after the block above has released the mutex, because injectNotice locks it again.
        injectNotice(kRefused, why);
        return;
    }
    injectNotice(kStarted, "started");
    // Follows the start notice; if the listener released the service while handling that one, this
    // notice is dropped.
    if (auto code = parseInt(Settings::get("antiaddiction.local.code")))
        injectNotice(static_cast<int>(*code), "scripted notice");
}

void AntiAddictionService::setDebug(bool on) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.debug = on;
}

// Later notices find no listener and are dropped; one already being delivered keeps its own
// reference.
void AntiAddictionService::releaseSdk() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.listener.reset();
    s.running = false;
}

bool AntiAddictionService::running() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.running;
}

void AntiAddictionService::injectNotice(int code, const std::string& message) {
    std::shared_ptr<AntiAddictionListener> listener;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        // Copied so that the call runs without the lock: the listener may call running() or
        // releaseSdk() without a deadlock, and stays alive throughout. It must not wait for the
        // calling thread, which is blocked in join().
        listener = s.listener;
    }
    if (!listener) return;
    // The service's own thread; joined at once so the notice is queued when this returns.
    std::thread([listener, code, message] { listener->onNotice(code, message); }).join();
}

bool StoreLaunchScreen::present() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.launchScreen;
}

void StoreLaunchScreen::exit() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.launchScreen = false;
}

void StoreLaunchScreen::reset() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.launchScreen = true;
}

}  // namespace minicade
