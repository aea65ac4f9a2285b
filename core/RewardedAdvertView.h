#pragma once
// What the game manager asks of the rewarded-advert coordinator: whether a video is loaded, the
// build's placement, and to show a video whose reward calls the revive it is handed, or one that
// pays what the last request asked for. The coordinator registers itself as `instance`.
#include <functional>
#include <string>

namespace minicade {

class RewardedAdvertView {
public:
    inline static RewardedAdvertView* instance = nullptr;

    virtual ~RewardedAdvertView() = default;

    virtual bool ready() const = 0;
    virtual const std::string& placement() const = 0;
    // `revive` is kept, and called again should a later video pay the revive once more.
    virtual void showForRevive(std::function<void()> revive) = 0;
    virtual void showRewardedVideo() = 0;
};

}  // namespace minicade
