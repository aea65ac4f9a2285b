#include "online/RewardedAdsInitializer.h"

#include "platform/Log.h"

namespace minicade {

RewardedAdsInitializer* RewardedAdsInitializer::instance = nullptr;

void RewardedAdsInitializer::onCreate() {
    if (!instance) instance = this;
}

void RewardedAdsInitializer::onDestroy() {
    if (instance == this) instance = nullptr;
}

void RewardedAdsInitializer::showRewardedVideo() {
    Log::info("rewarded video requested for {0}; no advertising layer in this build", PlacementId);
}

}  // namespace minicade
