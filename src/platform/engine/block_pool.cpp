/*
 * Hands out blocks from one free list per size class and takes them back by the same class. An
 * empty list grows by a new chunk, which stays allocated. No header is kept in a block, so give
 * must get a size of the same class as the one taken.
 */
#include "platform/engine/block_pool.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define OUTPOST_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define OUTPOST_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define OUTPOST_POISON(p, n) ((void)(p), (void)(n))
#define OUTPOST_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace outpost::block_pool {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 257; // class c holds blocks of c x 64 bytes; 0 is unused
constexpr std::size_t kBlocksPerChunk = 64;

// Free lists hold bare pointers into chunks, which own the memory.
struct Pool {
    std::vector<void*> free[kClasses];
    std::size_t blocks[kClasses] = {}; // made so far, per class
    std::vector<std::unique_ptr<std::byte[]>> chunks;
};

Pool& pool() {
    static Pool* p = new Pool; // lives as long as anything taken from it might
    return *p;
}

// Rounds up: 64 bytes give class 1, 65 give class 2, and 16384 give 256, the last pooled class.
std::size_t class_of(std::size_t size) {
    return (size + kGranule - 1) / kGranule;
}

void grow(Pool& p, std::size_t cls, std::size_t n) {
    std::size_t block = cls * kGranule;
    p.chunks.push_back(std::make_unique<std::byte[]>(block * n));
    std::byte* base = p.chunks.back().get();
    p.blocks[cls] += n;
    auto& list = p.free[cls];
    // Reserving here means the push_back in give needs no allocation.
    list.reserve(p.blocks[cls]); // the free list never holds more than every block
    for (std::size_t i = 0; i < n; ++i) {
        OUTPOST_POISON(base + i * block, block);
        list.push_back(base + i * block);
    }
}

} // namespace

void* take(std::size_t size) {
    std::size_t cls = class_of(size);
    if (cls >= kClasses) return ::operator new(size);
    if (cls == 0) cls = 1;
    Pool& p = pool();
    auto& list = p.free[cls];
    // Growth follows the blocks already made: chunks of 64, 64, 128, then 256.
    if (list.empty()) grow(p, cls, std::max(kBlocksPerChunk, p.blocks[cls]));
    void* m = list.back();
    list.pop_back();
    OUTPOST_UNPOISON(m, cls * kGranule);
    return m;
}

void give(void* ptr, std::size_t size) {
    if (!ptr) return;
    std::size_t cls = class_of(size);
    if (cls >= kClasses) {
        ::operator delete(ptr);
        return;
    }
    if (cls == 0) cls = 1;
    OUTPOST_POISON(ptr, cls * kGranule);
    pool().free[cls].push_back(ptr);
}

void reserve(std::size_t size, std::size_t count) {
    std::size_t cls = class_of(size);
    if (cls >= kClasses || count == 0) return;
    if (cls == 0) cls = 1;
    Pool& p = pool();
    std::size_t have = p.free[cls].size();
    // Counts free blocks only: with 10 free, asking for 100 adds 90, while asking for 30 adds the
    // minimum of 64.
    if (have < count) grow(p, cls, std::max(count - have, kBlocksPerChunk));
}

} // namespace outpost::block_pool
