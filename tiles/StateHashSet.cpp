/*
 * Probing starts at the slot given by a digest's low bits and steps on, wrapping round, until it
 * meets the key or an empty slot.
 */
#include "tiles/StateHashSet.h"

namespace minicade::ThreeTilesMatch {

namespace {
// Must be a power of two, since size - 1 serves as the index mask; doubling keeps it one.
constexpr size_t kFirstSize = 1024;
}

bool StateHashSet::contains(uint64_t hash) const {
    if (slots_.empty()) return false;
    const uint64_t key = stored(hash);
    for (size_t s = slotOf(key);; s = (s + 1) & (slots_.size() - 1)) {
        if (slots_[s] == key) return true;
        if (slots_[s] == 0) return false;
    }
}

void StateHashSet::insert(uint64_t hash) {
    // In 1024 slots the 513th entry grows the table first (1026 > 1024), so a probe always finds
    // an empty slot.
    if (2 * (count_ + 1) > slots_.size()) grow();
    const uint64_t key = stored(hash);
    size_t s = slotOf(key);
    while (slots_[s] != 0) {
        if (slots_[s] == key) return;
        s = (s + 1) & (slots_.size() - 1);
    }
    slots_[s] = key;
    ++count_;
}

void StateHashSet::grow() {
    std::vector<uint64_t> old = std::move(slots_);
    slots_.assign(old.empty() ? kFirstSize : 2 * old.size(), 0);
    count_ = 0;
    for (uint64_t key : old)
        if (key != 0) insert(key);
}

}  // namespace minicade::ThreeTilesMatch
