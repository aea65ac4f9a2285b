/*
 * Plays out the rewarded-video flow inside the engine with no outside network. Calls such as
 * init() and load() only record work; frameStart() then reports the init result, the refused loads
 * and the loads that have come due, and last advances the running video. One loaded placement is
 * held at a time, and show() uses it up to start the one video that can run. Timing uses unscaled
 * engine time, and the scripted outcomes are read from Settings when they are needed, except the
 * failure count, which init() takes once.
 */
#include "platform/ads/LocalAdNetwork.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widgets.h"

namespace minicade {

namespace {

constexpr double kLingerAfterReward = 2.0;

// A missing, unreadable, negative or NaN value, or one of 3600 and above, gives the fallback; "0"
// is accepted and makes a load due at the next frameStart().
double secondsSetting(std::string_view key, double fallback) {
    auto v = parseDouble(Settings::get(key));
    return v && *v >= 0 && *v < 3600 ? *v : fallback;
}

bool yes(std::string_view key) {
    std::string v = Settings::get(key);
    return v == "yes" || v == "true" || v == "1";
}

}  // namespace

AdsSdk& adsSdk(Engine& engine) { return engine.system<LocalAdNetwork>(); }

LocalAdNetwork::LocalAdNetwork(Engine& engine) : engine_(engine) {}
LocalAdNetwork::~LocalAdNetwork() = default;

double LocalAdNetwork::now() const { return engine_.time().unscaledTime(); }

void LocalAdNetwork::trace(const std::string& line) const {
    if (debugLog_) Log::info("local ads: {0}", line);
}

// The outcome is settled here but told later, so a load() made straight after a good init() is
// queued even though the listener has not heard yet.
void LocalAdNetwork::init(const std::string& appId, const std::string& appKey,
                          std::shared_ptr<AdsInitListener> listener) {
    initStarted_ = true;
    listener_ = std::move(listener);
    initReportDue_ = true;
    if (appId.empty() || appKey.empty()) initFailure_ = "app id or app key missing";
    else if (Settings::get("ads.local.init") == "fail") initFailure_ = "the app was refused";
    else initFailure_.reset();
    initialised_ = !initFailure_;
    // Text that is not a number counts as 0 and negatives are raised to 0. Each init() refills the
    // count.
    failuresLeft_ = static_cast<int>(std::clamp(parseInt(Settings::get("ads.local.fail")).value_or(0), 0LL, 1000000LL));
}

void LocalAdNetwork::load(const std::string& placement, const AdsExtras& extras) {
    ++loadsRequested_;
    lastExtras_ = extras;
    if (!initialised_) {
        // Held until the next frameStart(), so the caller never hears loadFailed from inside its
        // own load() call.
        immediateFailures_.push_back(placement);
        return;
    }
    pendingLoads_.push_back({placement, now() + secondsSetting("ads.local.delay", 1.0)});
}

void LocalAdNetwork::show(const std::string& placement) {
    // An empty loadedPlacement_ is unequal to every string, even "", so this one comparison covers
    // both nothing loaded and a different placement loaded.
    if (video_ || loadedPlacement_ != placement) {
        trace("show " + placement + ": nothing loaded, nothing shown");
        return;
    }
    loadedPlacement_.reset();
    video_ = Video{};  // not emplace(): clang cannot default-construct a nested class with member initializers here
    video_->placement = placement;
    video_->start = now();
    video_->length = secondsSetting("ads.local.length", 5.0);
    video_->skip = yes("ads.local.skip");
    buildOverlay(*video_);
}

void LocalAdNetwork::pressClose() {
    if (video_) close();
}

void LocalAdNetwork::frameStart() {
    if (initReportDue_ && listener_) {
        // Cleared before the callback, so an init() called from the listener gets its own report;
        // the local copy keeps this listener alive if that call replaces listener_.
        initReportDue_ = false;
        auto listener = listener_;
        if (initFailure_) listener->initFail(*initFailure_);
        else listener->initSuccess();
    }
    // The list is swapped out first, so a handler that calls load() again adds to a fresh list and
    // is answered next frame.
    for (auto failures = std::exchange(immediateFailures_, {}); auto& placement : failures)
        if (handlers_.loadFailed) handlers_.loadFailed(placement, "not initialised");
    double t = now();
    // Moves due loads to the back, keeping request order. With due times 1, 3 and 2 at t = 2, the
    // load due at 3 stays and those due at 1 and 2 finish. They leave pendingLoads_ before any
    // handler runs, because a handler may call load() and grow that vector.
    auto due = std::stable_partition(pendingLoads_.begin(), pendingLoads_.end(),
                                     [t](const PendingLoad& l) { return l.due > t; });
    std::vector<PendingLoad> finished(due, pendingLoads_.end());
    pendingLoads_.erase(due, pendingLoads_.end());
    for (auto& load : finished) finishLoad(load);
    if (video_) advanceVideo(t);
}

void LocalAdNetwork::finishLoad(const PendingLoad& load) {
    std::string error;
    // Counted failures come before the fill setting: with 2 failures left and fill "no", two loads
    // report a network error and later ones "no fill".
    if (failuresLeft_ > 0) {
        --failuresLeft_;
        error = "network error";
    } else if (Settings::get("ads.local.fill") == "no") {
        error = "no fill";
    }
    if (!error.empty()) {
        trace("load " + load.placement + " failed: " + error);
        if (handlers_.loadFailed) handlers_.loadFailed(load.placement, error);
        return;
    }
    // Overwrites a placement loaded earlier and not yet shown, which then can no longer be shown.
    loadedPlacement_ = load.placement;
    trace("loaded " + load.placement);
    if (handlers_.loaded) handlers_.loaded(load.placement);
}

void LocalAdNetwork::advanceVideo(double t) {
    Video& v = *video_;
    double elapsed = t - v.start;
    // Tested before the reward, so a 5 second video closes at 2.5 seconds unpaid.
    if (v.skip && elapsed >= v.length / 2) {
        close();
        return;
    }
    if (!v.rewarded && elapsed >= v.length) {
        v.rewarded = true;
        v.closeAt = t + kLingerAfterReward;
        if (v.countdown) v.countdown->text("奖励已获得");
        // The handler may close the video, which would destroy v, so it gets a copy of the
        // placement and nothing touches v afterwards.
        std::string placement = v.placement;
        if (handlers_.rewarded) handlers_.rewarded(placement);
        return;
    }
    if (v.rewarded && t >= v.closeAt) {
        close();
        return;
    }
    // Rounds the remaining time up: 4.8 seconds left shows 5 and 0.1 shows 1. The reward branch
    // has already returned by the end, so 0 is not shown.
    if (!v.rewarded && v.countdown) v.countdown->text(numberText(static_cast<int>(v.length - elapsed) + 1) + " 秒");
}

void LocalAdNetwork::close() {
    // The video is moved out and video_ emptied before the handler runs, so playing() is already
    // false there and the handler may show another video.
    Video v = std::move(*video_);
    video_.reset();
    if (v.overlay) engine_.destroy(*v.overlay);
    trace(std::string("closed ") + v.placement + (v.rewarded ? "" : " before its reward"));
    if (handlers_.closed) handlers_.closed(v.placement);
}

void LocalAdNetwork::buildOverlay(Video& video) {
    GameObject& canvas = createCanvas(engine_, "LocalAdVideo", 1000);
    engine_.keepAcrossLoads(canvas);
    Image& screen = createImage(canvas, "Screen", "", {}, {}, Color{0.05f, 0.05f, 0.08f, 1});
    screen.gameObject().component<RectTransform>()->stretchToParent();
    createText(canvas, "Title", "广告（本地演示视频）", 48, {0, 60}, {900, 80});
    video.countdown = &createText(canvas, "Countdown", "", 36, {0, -40}, {600, 60});
    Button& closeButton = createButton(canvas, "Close", "关闭", {-110, -60}, {160, 64}, [this] { pressClose(); });
    // Both anchors sit at the corner (1, 1), so the negative offset given above counts inward from
    // it.
    closeButton.gameObject().component<RectTransform>()->anchors({1, 1}, {1, 1});
    video.overlay = &canvas;
}

}  // namespace minicade
