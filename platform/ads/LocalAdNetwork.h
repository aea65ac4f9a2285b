#pragma once
// Our own stand-in advertising network. A load answers after `ads.local.delay` seconds of
// unscaled time; a shown video is a full-screen overlay with a countdown of `ads.local.length`
// seconds and a close button. When the countdown ends it reports the reward, then closes by
// itself a moment later (or at once on the close button); closed before the end, it pays nothing.
//
// Scripted outcomes, read from the settings:
//   ads.local.fail   the first N loads after init fail (a network error)
//   ads.local.fill   "no": every load fails for want of an advert
//   ads.local.delay  seconds a load takes (default 1)
//   ads.local.length seconds a video plays (default 5)
//   ads.local.skip   "yes": the viewer closes every video halfway, before its reward
//   ads.local.init   "fail": init reports failure
// It runs on unscaled time, so a video plays while the game is paused.
#include <optional>
#include <string>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/Ref.h"
#include "platform/ads/AdsSdk.h"

namespace minicade {

class GameObject;
class TextLabel;

class LocalAdNetwork : public EngineSystem, public AdsSdk {
public:
    explicit LocalAdNetwork(Engine& engine);
    ~LocalAdNetwork() override;

    void debugLog(bool on) override { debugLog_ = on; }
    void init(const std::string& appId, const std::string& appKey, std::shared_ptr<AdsInitListener> listener) override;
    void setRewardedVideoHandlers(RewardedVideoHandlers handlers) override { handlers_ = std::move(handlers); }
    void load(const std::string& placement, const AdsExtras& extras) override;
    void show(const std::string& placement) override;
    bool initStarted() const override { return initStarted_; }

    bool playing() const { return video_.has_value(); }
    // The close button of the playing video, as the player presses it.
    void pressClose();
    int loadsRequested() const { return loadsRequested_; }
    const AdsExtras& lastExtras() const { return lastExtras_; }

    void frameStart() override;

private:
    struct PendingLoad {
        std::string placement;
        double due;
    };
    struct Video {
        std::string placement;
        double start;
        double length;
        bool skip;
        bool rewarded = false;
        double closeAt = 0;
        Ref<GameObject> overlay;
        Ref<TextLabel> countdown;
    };

    void finishLoad(const PendingLoad& load);
    void advanceVideo(double now);
    void close();
    void buildOverlay(Video& video);
    void trace(const std::string& line) const;
    double now() const;

    Engine& engine_;
    bool debugLog_ = true;
    bool initStarted_ = false;
    bool initialised_ = false;
    int failuresLeft_ = 0;
    int loadsRequested_ = 0;
    AdsExtras lastExtras_;
    std::shared_ptr<AdsInitListener> listener_;
    std::optional<std::string> initFailure_;
    bool initReportDue_ = false;
    RewardedVideoHandlers handlers_;
    std::vector<PendingLoad> pendingLoads_;
    std::vector<std::string> immediateFailures_;
    std::optional<std::string> loadedPlacement_;
    std::optional<Video> video_;
};

}  // namespace minicade
