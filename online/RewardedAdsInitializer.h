#pragma once
// The one coordinator between the game and the advertising layer: it starts the layer, keeps
// one rewarded video loaded (retrying failed loads after 2, 4, ... 12 seconds), remembers what
// the next reward is for (its intention) and carries that out when the layer reports the
// reward. Requesters set currentAdsIntention and call showRewardedVideo().
//
// Only the first coordinator (instance) talks to the layer; a later one, such as the copy in a
// start menu that is loaded again, stays idle, so the layer is never started twice and a reward
// is never paid twice. The layer's events reach the coordinator through `instance`.
#include <functional>
#include <string>

#include "core/RewardedAdvertView.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade {

class GameObject;

class RewardedAdsInitializer : public Component, public RewardedAdvertView {
public:
    enum class AdsIntention { None = 0, FetchCoin = 1, RevertAction = 2, Revive = 3, Hint = 4 };

    static RewardedAdsInitializer* instance;
    // This build's placement; the default placement until start-up picked the build's own.
    static std::string PlacementId;

    static constexpr int kCoinReward = 50;

    bool adsReady = false;
    int retryTimes = 0;
    Ref<GameObject> adsLoadingDialog;
    Ref<GameObject> adsNotWorkingConfirmDialog;
    Ref<GameObject> lastWatchAdsButton;
    // Set by the requester and never reset, so a later video shown without a new intention pays
    // the same reward again.
    AdsIntention currentAdsIntention = AdsIntention::None;

    // The coin advert of a button: waits up to 3 s for a video, then shows it or the not-working
    // dialog. The selected (just pressed) button is disabled meanwhile.
    void tryFetchCoin();
    Routine waitPlayAds();
    Routine delayLoadVideoAd(float delay);
    void InitializeAds();
    // Shows the loaded video of PlacementId; with none loaded the layer does nothing.
    void showRewardedVideo() override;
    bool ready() const override { return adsReady; }
    const std::string& placement() const override { return PlacementId; }
    // Shows a video whose reward calls `revive`.
    void showForRevive(std::function<void()> revive) override;

    // The build's placement and scrambled app id setting from the application identifier.
    struct BuildAccount {
        std::string placementId;
        std::string appIdKey;  // the settings key of the scrambled app id
    };
    static BuildAccount accountFor(const std::string& applicationIdentifier);

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void onLoaded();
    void onLoadFailed(const std::string& error);
    void onRewarded();
    void onClosed();
    void payCoins();
    void revertLastPick();
    void showHint();
    void revive();

    // What the last revive request asked to be called on its reward.
    std::function<void()> revive_;
};

}  // namespace minicade
