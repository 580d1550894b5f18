#pragma once
#include <cstddef>

namespace outpost {

// Memory in size classes of 64 bytes up to 16 KiB, cut from chunks that are never given
// back to the system, only reused: what a level makes and removes over and over (timed
// sequences' frames, spawned objects and their components) then costs no heap allocation
// once the level has reached its peak. A class that runs dry grows by a chunk as large as
// the class so far, so a crowd that keeps making more at once than before allocates a
// handful of times, not every 64th time. Larger sizes go to the heap. Single-threaded, as
// the game is.
namespace block_pool {

void* take(std::size_t size);
void give(void* p, std::size_t size);
// Makes sure `count` blocks of `size` bytes can be taken without allocating (a scene load
// sizes the pools of what its level will make).
void reserve(std::size_t size, std::size_t count);

} // namespace block_pool

// Allocation through the pool for classes made and removed in play: derive from this (a
// class with a virtual destructor gets its true size on removal).
struct Pooled {
    static void* operator new(std::size_t size) { return block_pool::take(size); }
    static void operator delete(void* p, std::size_t size) { block_pool::give(p, size); }
};

// The same for the lists such objects hold (their children, their components).
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(block_pool::take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { block_pool::give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

} // namespace outpost
