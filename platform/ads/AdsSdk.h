#pragma once
// The rewarded-video advertising layer as the game sees it: switch the debug log, initialise
// with an app id, an app key and a listener, set the handlers of the four rewarded-video events,
// load a video for a placement with extra strings, and show the loaded one. Every outcome is
// reported on the main thread, inside a frame.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace minicade {

class Engine;

class AdsInitListener {
public:
    virtual ~AdsInitListener() = default;
    virtual void initSuccess() = 0;
    virtual void initFail(const std::string& message) = 0;
};

struct RewardedVideoHandlers {
    std::function<void(const std::string& placement)> loaded;
    std::function<void(const std::string& placement, const std::string& error)> loadFailed;
    std::function<void(const std::string& placement)> rewarded;
    std::function<void(const std::string& placement)> closed;
};

using AdsExtras = std::map<std::string, std::string>;

class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    virtual void debugLog(bool on) = 0;
    virtual void init(const std::string& appId, const std::string& appKey, std::shared_ptr<AdsInitListener> listener) = 0;
    // Replaces the handlers set before, so one coordinator at a time hears the events.
    virtual void setRewardedVideoHandlers(RewardedVideoHandlers handlers) = 0;
    virtual void load(const std::string& placement, const AdsExtras& extras) = 0;
    // Shows the video loaded for the placement; with none loaded it does nothing.
    virtual void show(const std::string& placement) = 0;
    // True once init was called, whatever its outcome: a second caller must not start it again.
    virtual bool initStarted() const = 0;
};

// The advertising layer of this engine (the local network; see LocalAdNetwork.h).
AdsSdk& adsSdk(Engine& engine);

}  // namespace minicade
