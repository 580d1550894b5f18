#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "platform/engine/sequence.h"

namespace outpost {
namespace {

// Size classes of 64 bytes up to 4 KiB; larger frames go to the heap. Blocks are never
// returned to the system, only reused, which keeps steady-state sequence starts allocation
// free.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;
constexpr std::size_t kBlocksPerChunk = 64;

struct FramePool {
    std::vector<void*> free[kClasses];
    std::size_t blocks[kClasses] = {}; // made so far, per class
    std::vector<std::unique_ptr<std::byte[]>> chunks;
};

FramePool& frame_pool() {
    static FramePool* p = new FramePool; // lives as long as any coroutine might
    return *p;
}

} // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
    std::size_t cls = (size + kGranule - 1) / kGranule;
    if (cls >= kClasses) return ::operator new(size);
    FramePool& p = frame_pool();
    auto& list = p.free[cls];
    if (list.empty()) {
        // Each chunk as large as the class so far: a crowd that keeps starting more
        // sequences at once than before allocates a handful of times, not every 64th start.
        std::size_t block = cls * kGranule;
        std::size_t n = std::max(kBlocksPerChunk, p.blocks[cls]);
        p.chunks.push_back(std::make_unique<std::byte[]>(block * n));
        std::byte* base = p.chunks.back().get();
        p.blocks[cls] += n;
        list.reserve(p.blocks[cls]); // the free list never holds more than every block
        for (std::size_t i = 0; i < n; ++i) list.push_back(base + i * block);
    }
    void* m = list.back();
    list.pop_back();
    return m;
}

void Sequence::promise_type::operator delete(void* ptr, std::size_t size) {
    std::size_t cls = (size + kGranule - 1) / kGranule;
    if (cls >= kClasses) {
        ::operator delete(ptr);
        return;
    }
    frame_pool().free[cls].push_back(ptr);
}

} // namespace outpost
