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
        std::size_t block = cls * kGranule;
        p.chunks.push_back(std::make_unique<std::byte[]>(block * kBlocksPerChunk));
        std::byte* base = p.chunks.back().get();
        list.reserve(list.size() + kBlocksPerChunk);
        for (std::size_t i = 0; i < kBlocksPerChunk; ++i) list.push_back(base + i * block);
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
