#pragma once
// The rewarded-advert coordinator: what a watched advert should pay for, and the request to show
// one. The advertising layer behind it is built out separately; until then no advert is ready
// and a show request is only logged.
#include <string>

#include "platform/Component.h"

namespace minicade {

class RewardedAdsInitializer : public Component {
public:
    enum class AdsIntention { FetchCoin, RevertAction, Revive };

    static RewardedAdsInitializer* instance;

    bool adsReady = false;
    std::string PlacementId;
    AdsIntention currentAdsIntention = AdsIntention::FetchCoin;

    void showRewardedVideo();

protected:
    void onCreate() override;
    void onDestroy() override;
};

}  // namespace minicade
