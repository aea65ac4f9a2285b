#pragma once
// A list of listeners called in the order they were added (a button's onClick, a slider's
// onValueChanged). Listeners may add or remove listeners while being called; the change applies
// from the next invoke on. A listener keeps its own state between calls (a counting lambda counts).
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace minicade {

template <class... Args>
class EventList {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for removeListener.
    int addListener(Listener listener) {
        listeners_.push_back({nextId_, std::make_shared<Listener>(std::move(listener))});
        return nextId_++;
    }
    void removeListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    bool empty() const { return listeners_.empty(); }

    void invoke(Args... args) const {
        auto snapshot = listeners_;
        for (const Entry& e : snapshot)
            if (e.call && *e.call) (*e.call)(args...);
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> call;  // shared, so the snapshot in invoke() calls the same object
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace minicade
