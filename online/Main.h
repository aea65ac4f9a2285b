#pragma once
// The store start-up: in builds whose store runs an anti-addiction service (the setting
// "antiaddiction.gameId" above 0) it starts that service with the build's game id, default
// password and contact, and ends the game when the service says the player's time is up (code
// 2005). The service reports from its own thread; notices are queued and handled here on the
// main thread, one frame later. The back key (Escape) ends the game from any screen.
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"

namespace minicade {

class Main : public Component {
public:
    static constexpr int kOrientation = 1;

    // Notices from the service's thread, taken over by the main thread.
    class NoticeQueue {
    public:
        void push(int code, std::string message);
        std::vector<std::pair<int, std::string>> takeAll();

    private:
        std::mutex mutex_;
        std::vector<std::pair<int, std::string>> notices_;
    };

    class ListenerProxy;

    bool serviceStarted() const { return started_; }

protected:
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

private:
    void onFcm(int code, const std::string& message);
    void endGame();

    std::shared_ptr<NoticeQueue> notices_ = std::make_shared<NoticeQueue>();
    bool started_ = false;
};

}  // namespace minicade
