#pragma once
// Private to the engine's sources.
#include <utility>
#include <vector>

namespace minicade {

// A working list for one call that reuses the storage of the last finished call. The steps it
// serves run user code that may re-enter them; a nested call finds the kept list taken and
// starts an empty one, and whichever call finishes last leaves its storage behind.
template <class T>
class ScratchList {
public:
    explicit ScratchList(std::vector<T>& kept) : kept_(kept), list(std::move(kept)) { list.clear(); }
    ~ScratchList() {
        list.clear();
        kept_ = std::move(list);
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

private:
    std::vector<T>& kept_;

public:
    std::vector<T> list;
};

}  // namespace minicade
