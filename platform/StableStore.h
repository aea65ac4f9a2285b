#pragma once
// A growing array whose elements never move: they live in chunks of a fixed size, so pointers to
// them stay valid as it grows, and reaching element i costs one look into the (small) list of
// chunks. For records that others point at, such as the routine scheduler's states.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/Assert.h"

namespace minicade {

template <class T, size_t kChunk = 1024>
class StableStore {
public:
    size_t size() const { return size_; }
    T& operator[](size_t i) {
        MINICADE_ASSERT(i < size_, "a store is read within its size");
        return chunks_[i / kChunk][i % kChunk];
    }
    const T& operator[](size_t i) const {
        MINICADE_ASSERT(i < size_, "a store is read within its size");
        return chunks_[i / kChunk][i % kChunk];
    }
    // A default-made element at the end.
    T& emplace_back() {
        if (size_ % kChunk == 0 && size_ / kChunk == chunks_.size()) chunks_.push_back(std::make_unique<T[]>(kChunk));
        return (*this)[size_++];
    }
    template <class Each>
    void forEach(Each&& each) {
        for (size_t i = 0; i < size_; ++i) each((*this)[i]);
    }

private:
    std::vector<std::unique_ptr<T[]>> chunks_;
    size_t size_ = 0;
};

}  // namespace minicade
