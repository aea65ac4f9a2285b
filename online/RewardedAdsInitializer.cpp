/*
 * Runs the rewarded video cycle: load, show, pay, load again. The layer's events arrive through
 * static handlers that look up the current instance; loading sets adsReady, closing clears it and
 * requests the next video, and a reward is dispatched by currentAdsIntention. A request must
 * therefore store its intention, and for a revive its callback, before the video is shown. Rewards
 * act on whichever save manager, page or game is registered when they arrive, and are skipped with
 * a log line when the needed one is absent.
 */
#include "online/RewardedAdsInitializer.h"

#include <array>
#include <climits>

#include "services/SaveManager.h"
#include "services/ServerApi.h"
#include "online/CoinBalancePage.h"
#include "online/HintReceiver.h"
#include "online/RevertActionReceiver.h"
#include "online/ScrambledText.h"
#include "platform/ads/AdsSdk.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/services/Application.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventRouter.h"

namespace minicade {

RewardedAdsInitializer* RewardedAdsInitializer::instance = nullptr;
std::string RewardedAdsInitializer::PlacementId = "b0000000000000";

namespace {

// Seconds to wait before each retry, indexed by retryTimes. Six failed retries after a failed
// first load use up the list, 42 seconds of waiting in all.
constexpr std::array<float, 6> kRetryDelays{2, 4, 6, 8, 10, 12};
constexpr int kBuilds = 4;

// Build 2 and field "placementId" give "ads.build2.placementId".
std::string buildKey(int build, const char* field) { return "ads.build" + std::to_string(build) + "." + field; }

// "b" and 13 lower-case hexadecimal digits.
bool validPlacement(const std::string& id) {
    if (id.size() != 14 || id[0] != 'b') return false;
    for (size_t i = 1; i < id.size(); ++i)
        if (!((id[i] >= '0' && id[i] <= '9') || (id[i] >= 'a' && id[i] <= 'f'))) return false;
    return true;
}

std::string defaultPlacement() {
    std::string id = Settings::get("ads.placementId");
    if (validPlacement(id)) return id;
    Log::warning("the setting ads.placementId is not a placement id; b0000000000000 is used");
    return "b0000000000000";
}

class InitListener : public AdsInitListener {
public:
    void initSuccess() override { Log::info("Init Success"); }
    void initFail(const std::string& message) override { Log::error("Init Failed: {0}", message); }
};

// Profiles are written back whole, so a reward must never write over a profile that was not
// read yet: an untouched (default) profile is read from the file first.
void ensureProfileLoaded(SaveManager& saves) {
    // The profiles are compared by their JSON text. A loaded profile that happens to equal the
    // default is just read again.
    if (toJsonText(saves.loadedSaveData) == toJsonText(Save{})) saves.LoadGame();
}

}  // namespace

RewardedAdsInitializer::BuildAccount RewardedAdsInitializer::accountFor(const std::string& applicationIdentifier) {
    for (int build = 1; build <= kBuilds; ++build) {
        // An empty identifier matches no build, even one whose identifier setting is empty too.
        if (applicationIdentifier.empty() || Settings::get(buildKey(build, "identifier")) != applicationIdentifier)
            continue;
        std::string placement = Settings::get(buildKey(build, "placementId"));
        if (!validPlacement(placement)) {
            Log::warning("the placement of build {0} is not a placement id; the default is used", build);
            placement = defaultPlacement();
        }
        return {placement, buildKey(build, "appIdSecret")};
    }
    // An unknown application gets the default placement together with the app id key of build 1.
    return {defaultPlacement(), buildKey(1, "appIdSecret")};
}

void RewardedAdsInitializer::onCreate() {
    // The first coordinator keeps both pointers; a later one returns here and so never becomes the
    // target of the layer's events.
    if (instance) return;
    instance = this;
    RewardedAdvertView::instance = this;
}

void RewardedAdsInitializer::showForRevive(std::function<void()> revive) {
    revive_ = std::move(revive);
    // Callback and intention are both in place before the video is shown, so the reward finds them
    // however soon it comes.
    currentAdsIntention = AdsIntention::Revive;
    showRewardedVideo();
}

void RewardedAdsInitializer::onDestroy() {
    if (instance == this) instance = nullptr;
    // The idle copy passes through here as well, and the comparisons keep it from unregistering
    // the active coordinator.
    if (RewardedAdvertView::instance == this) RewardedAdvertView::instance = nullptr;
}

void RewardedAdsInitializer::onStart() {
    if (instance != this) {
        Log::info("an advert coordinator is already running; this one stays idle");
        return;
    }
    std::string identifier = applicationId();
    // Chosen before InitializeAds, which loads a video for this placement.
    PlacementId = accountFor(identifier).placementId;
    Log::info("place:{0}, {1}", PlacementId, identifier);
    InitializeAds();
}

void RewardedAdsInitializer::InitializeAds() {
    if (instance != this) return;
    AdsSdk& sdk = adsSdk(engine());
    // The events go to whichever coordinator is the instance when they arrive.
    sdk.setRewardedVideoHandlers({
        .loaded = [](const std::string&) { if (instance) instance->onLoaded(); },
        .loadFailed = [](const std::string&, const std::string& e) { if (instance) instance->onLoadFailed(e); },
        .rewarded = [](const std::string&) { if (instance) instance->onRewarded(); },
        .closed = [](const std::string&) { if (instance) instance->onClosed(); },
    });
    // The layer can outlive a coordinator. A new one has just set its handlers, so it only needs
    // to request a video when it has none ready, without a second init.
    if (sdk.initStarted()) {
        Log::info("the advertising layer is already started");
        if (!adsReady) sdk.load(PlacementId, {});
        return;
    }
    // Every value other than exactly "false" switches the game's log off from here on.
    if (Settings::get("ads.muteLog") != "false") Log::enabled(false);
    sdk.debugLog(false);
    auto account = accountFor(applicationId());
    auto appId = Util::decode(Settings::get(account.appIdKey));
    auto appKey = Util::decode(Settings::get("ads.appKey"));
    sdk.init(appId.value_or(""), appKey.value_or(""), std::make_shared<InitListener>());
    sdk.load(PlacementId, {{"UserId", "test_user_id"}, {"UserExtraData", "test_user_extra_data"}});
}

void RewardedAdsInitializer::showRewardedVideo() { adsSdk(engine()).show(PlacementId); }

void RewardedAdsInitializer::onLoaded() {
    Log::info("onAdLoadEvent");
    adsReady = true;
    // A success gives the next run of failures the full list of delays again.
    retryTimes = 0;
}

void RewardedAdsInitializer::onLoadFailed(const std::string& error) {
    Log::info("onAdLoadFailureEvent: {0}", error);
    // With the delays used up no further retry is scheduled. Otherwise the delay is read before
    // the count goes up: the first failure waits 2 seconds, the second 4.
    if (retryTimes >= static_cast<int>(kRetryDelays.size())) return;
    float delay = kRetryDelays[static_cast<size_t>(retryTimes)];
    ++retryTimes;
    startRoutine(delayLoadVideoAd(delay));
}

Routine RewardedAdsInitializer::delayLoadVideoAd(float delay) {
    co_await wait(delay);
    adsSdk(engine()).load(PlacementId, {});
}

void RewardedAdsInitializer::onRewarded() {
    Log::info("onRewardEvent");
    switch (currentAdsIntention) {
        case AdsIntention::FetchCoin: payCoins(); break;
        case AdsIntention::RevertAction: revertLastPick(); break;
        case AdsIntention::Hint: showHint(); break;
        case AdsIntention::Revive: revive(); break;
        case AdsIntention::None: break;
    }
}

void RewardedAdsInitializer::onClosed() {
    // The shown video is used up, so waitPlayAds has to wait until onLoaded reports the next one.
    adsReady = false;
    adsSdk(engine()).load(PlacementId, {});
}

void RewardedAdsInitializer::payCoins() {
    SaveManager* saves = SaveManager::Instance;
    if (!saves) {
        Log::warning("no save manager in this scene; the coin reward is skipped");
        return;
    }
    ensureProfileLoaded(*saves);
    int& pesos = saves->loadedSaveData.pesos;
    // Stops at INT_MAX instead of overflowing; the test subtracts because adding first could
    // already overflow. With a reward of 50, a balance of 2147483600 is above 2147483597 and
    // becomes 2147483647.
    pesos = pesos > INT_MAX - kCoinReward ? INT_MAX : pesos + kCoinReward;
    // The profile is saved before the server is told and the page redrawn, and all three use the
    // new balance.
    saves->SaveGame(saves->loadedSaveData);
    startRoutine(Util::callApi("/fetchcoin", OrderedStringMap{{"coin_balance", std::to_string(pesos)}}));
    if (CoinBalancePage::shown) CoinBalancePage::shown->UpdateUI();
    else Log::info("no training room page is shown; its coin text is not refreshed");
}

void RewardedAdsInitializer::revertLastPick() {
    if (!RevertActionReceiver::current) {
        Log::warning("no tile game in this scene; the undo reward is skipped");
        return;
    }
    // Waits half a second, then moves the pick back over 0.8 seconds. The routine belongs to this
    // coordinator, not to the game.
    startRoutine(RevertActionReceiver::current->delayRevertAction(0.5f, 0.8f));
}

void RewardedAdsInitializer::showHint() {
    if (!HintReceiver::current) {
        Log::warning("no tile game in this scene; the hint reward is skipped");
        return;
    }
    HintReceiver::current->showHint();
}

void RewardedAdsInitializer::revive() {
    if (!revive_) {
        Log::warning("no revive was asked for; the revive reward is skipped");
        return;
    }
    revive_();
}

void RewardedAdsInitializer::tryFetchCoin() {
    // Forgets the button of an earlier request, so that waitPlayAds does not enable that one when
    // nothing is selected now.
    lastWatchAdsButton.reset();
    if (auto* router = engine().findSystem<EventRouter>(); router && router->selected()) {
        Selectable* pressed = router->selected();
        lastWatchAdsButton = &pressed->gameObject();
        pressed->interactable(false);
    }
    currentAdsIntention = AdsIntention::FetchCoin;
    startRoutine(waitPlayAds());
}

Routine RewardedAdsInitializer::waitPlayAds() {
    if (adsLoadingDialog) adsLoadingDialog->setActive(true);
    // Looks at once and then after each of three one-second waits, so a video that becomes ready
    // after 1.5 seconds is noticed at 2. The instance is asked, since an idle copy's own adsReady
    // is not updated by the layer's events.
    for (int i = 0; i < 3 && !(instance && instance->adsReady); ++i) co_await wait(1);
    if (adsLoadingDialog) adsLoadingDialog->setActive(false);
    if (instance && instance->adsReady) {
        Log::info("play ads: {0}", PlacementId);
        showRewardedVideo();
        // Keeps the button disabled for another second after the video was requested, so a quick
        // second press does not ask again.
        co_await wait(1);
    } else if (adsNotWorkingConfirmDialog) {
        adsNotWorkingConfirmDialog->setActive(true);
    }
    // Reached with and without a video; otherwise the button disabled by tryFetchCoin would stay
    // disabled.
    if (lastWatchAdsButton)
        if (auto* button = lastWatchAdsButton->component<Selectable>()) button->interactable(true);
}

}  // namespace minicade
