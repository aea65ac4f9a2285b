/*
 * Keeps clips by name, with a separate list for the order in which names first arrived. An
 * engine's library runs the stock function, if set, while it is being constructed.
 */
#include "platform/audio/AudioLibrary.h"

#include "platform/Log.h"

namespace minicade {

AudioLibrary::AudioLibrary(Engine&) {
    if (stock_) stock_(*this);
}

void AudioLibrary::registerClip(AudioClipPtr clip) {
    if (!clip || clip->name().empty()) {
        Log::warning("audio library: a sound without a name was not registered");
        return;
    }
    // A clip with a known name replaces the old one and keeps its place in order_.
    auto [it, added] = clips_.insert_or_assign(clip->name(), clip);
    if (added) order_.push_back(it->first);
}

AudioClipPtr AudioLibrary::find(std::string_view name) const {
    auto it = clips_.find(std::string(name));
    return it == clips_.end() ? nullptr : it->second;
}

AudioClipPtr AudioLibrary::get(std::string_view name) const {
    if (AudioClipPtr c = find(name)) return c;
    if (reportedMissing_.insert(std::string(name)).second) Log::warning("sound '{0}' not found", name);
    return nullptr;
}

std::vector<std::string> AudioLibrary::names() const { return order_; }

}  // namespace minicade
