#pragma once
// An allocator for node containers (hash maps, lists) whose nodes come and go by the thousand, such
// as per-target hit records: single nodes come from slabs and go back to a free list of their
// size, where the next node takes them, so steady use allocates nothing once the slabs have met
// the most nodes alive at once. Small arrays (a hash map's buckets) are recycled the same way,
// in blocks of a power-of-two size cut from slabs: a map that grows takes the buckets another map
// gave back when it shrank or went away, and a crowd whose maps grow together takes the blocks of
// one slab. Larger arrays go to the heap as usual.
//
// The free lists belong to the process and live until it ends (engines run on one thread; there
// are no locks). Slabs are never returned: they are the high-water mark of the nodes in use.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>

#include "platform/Assert.h"

namespace minicade {

namespace detail {

template <size_t Size, size_t Align>
class NodeFreeList {
public:
    static NodeFreeList& instance() {
        // Never destroyed, so that containers that outlive static destruction can still give back.
        static NodeFreeList* list = new NodeFreeList;
        return *list;
    }
    void* take() {
        if (!free_) grow();
        Cell* c = free_;
        free_ = c->next;
#ifndef NDEBUG
        ++outstanding_;
#endif
        return c;
    }
    void give(void* p) noexcept {
        auto* c = static_cast<Cell*>(p);
#ifndef NDEBUG
        MINICADE_ASSERT(c && outstanding_ > 0, "a node goes back once, after it was taken");
        MINICADE_ASSERT(c != free_, "a node goes back once (twice in a row here)");
        --outstanding_;
#endif
        link(c);
    }

private:
    union Cell {
        Cell* next;
        alignas(Align) unsigned char bytes[Size];
    };
    struct Slab {
        Slab* previous;
        size_t cells;
    };
    // Slabs double up to a bound, so a few serve a small game and a crowd does not take thousands.
    void grow() {
        const size_t header = (sizeof(Slab) + alignof(Cell) - 1) / alignof(Cell) * alignof(Cell);
        void* block = ::operator new(header + nextCells_ * sizeof(Cell));
        slabs_ = new (block) Slab{slabs_, nextCells_};
        auto* cells = reinterpret_cast<Cell*>(static_cast<unsigned char*>(block) + header);
        for (size_t i = nextCells_; i-- > 0;) link(&cells[i]);
        nextCells_ = std::min<size_t>(nextCells_ * 2, kMaxSlabCells);
    }
    // Onto the free list: a fresh cell, or one given back.
    void link(Cell* c) {
        c->next = free_;
        free_ = c;
    }
    static constexpr size_t kMaxSlabCells = 4096;
    Cell* free_ = nullptr;
#ifndef NDEBUG
    size_t outstanding_ = 0;  // cells taken and not given back
#endif
    Slab* slabs_ = nullptr;  // kept reachable: the slabs are the pool's, not leaks
    size_t nextCells_ = 64;
};

// Blocks of 2^k bytes (k from kMinShift to kMaxShift), each size with its free list threaded
// through the blocks given back. When a size's list is empty, a slab of several blocks is cut at
// once and kept from then on: the blocks in use at once creep up as a crowd's maps grow (a shot
// that meets a cluster, another that meets more), and one block at a time would cost an
// allocation at every new high. Slabs double per size up to kMaxSlabBytes, as node slabs do.
class ArrayFreeLists {
public:
    static constexpr size_t kMinShift = 4, kMaxShift = 14;  // 16 bytes to 16 KiB
    static constexpr size_t kClasses = kMaxShift - kMinShift + 1;
    // A first slab holds kFirstSlabBytes (or one block, if larger); each next slab of the size holds
    // twice as many blocks, within kMaxSlabBytes.
    static constexpr size_t kFirstSlabBytes = size_t{4} << 10, kMaxSlabBytes = size_t{64} << 10;
    static constexpr size_t blockBytes(int cls) { return size_t{1} << (static_cast<size_t>(cls) + kMinShift); }

    static ArrayFreeLists& instance() {
        static ArrayFreeLists* lists = new ArrayFreeLists;  // never destroyed, as above
        return *lists;
    }
    // The size class of `bytes`, or -1 where the array is too large to keep.
    static int classOf(size_t bytes) {
        size_t shift = kMinShift;
        while ((size_t{1} << shift) < bytes) ++shift;
        return shift <= kMaxShift ? static_cast<int>(shift - kMinShift) : -1;
    }
    void* take(int cls, size_t align) {
        MINICADE_ASSERT(align <= alignof(std::max_align_t), "recycled arrays have the usual alignment");
        (void)align;
        Block*& head = heads_[cls];
        if (!head) cutSlab(cls);
        Block* b = head;
        head = b->next;
        return b;
    }
    void give(void* p, int cls) noexcept { heads_[cls] = new (p) Block{heads_[cls]}; }
    // Blocks the next slab of a size will hold.
    size_t nextSlabBlocks(int cls) const { return nextBlocks_[cls] ? nextBlocks_[cls] : firstSlabBlocks(cls); }

private:
    struct Block {
        Block* next;
    };
    struct Slab {
        Slab* previous;
    };
    static constexpr size_t kSlabHeader = alignof(std::max_align_t);
    static_assert(sizeof(Slab) <= kSlabHeader);
    static size_t firstSlabBlocks(int cls) { return std::max<size_t>(1, kFirstSlabBytes / blockBytes(cls)); }
    // The blocks follow a header of the usual alignment and are cut at multiples of their size, so
    // each has that alignment too.
    void cutSlab(int cls) {
        const size_t blocks = nextSlabBlocks(cls), bytes = blockBytes(cls);
        void* memory = ::operator new(kSlabHeader + blocks * bytes);
        slabs_ = new (memory) Slab{slabs_};
        auto* first = static_cast<unsigned char*>(memory) + kSlabHeader;
        for (size_t i = blocks; i-- > 0;) give(first + i * bytes, cls);
        nextBlocks_[cls] = std::max<size_t>(1, std::min(blocks * 2, kMaxSlabBytes / bytes));
    }
    Block* heads_[kClasses] = {};
    size_t nextBlocks_[kClasses] = {};
    Slab* slabs_ = nullptr;  // kept reachable: the slabs are the lists', not leaks
};

}  // namespace detail

template <class T>
struct NodeAllocator {
    using value_type = T;
    NodeAllocator() = default;
    template <class U>
    NodeAllocator(const NodeAllocator<U>&) noexcept {}

    T* allocate(size_t n) {
        if (n == 1) return static_cast<T*>(detail::NodeFreeList<sizeof(T), alignof(T)>::instance().take());
        if (int cls = arrayClass(n); cls >= 0)
            return static_cast<T*>(detail::ArrayFreeLists::instance().take(cls, alignof(T)));
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, size_t n) noexcept {
        if (n == 1) return detail::NodeFreeList<sizeof(T), alignof(T)>::instance().give(p);
        if (int cls = arrayClass(n); cls >= 0) return detail::ArrayFreeLists::instance().give(p, cls);
        std::allocator<T>().deallocate(p, n);
    }
    friend bool operator==(const NodeAllocator&, const NodeAllocator&) { return true; }

private:
    // Over-aligned arrays and those past the largest class go to the heap.
    static int arrayClass(size_t n) {
        if (alignof(T) > alignof(std::max_align_t) || n > (size_t{1} << detail::ArrayFreeLists::kMaxShift) / sizeof(T))
            return -1;
        return detail::ArrayFreeLists::classOf(n * sizeof(T));
    }
};

}  // namespace minicade
