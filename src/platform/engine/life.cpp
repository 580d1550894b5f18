/*
 * Hands out the generation slots behind handles. A slot comes from the free list if one is there,
 * otherwise from the last chunk, and release bumps its generation before it can be reused.
 */
#include "platform/engine/life.h"

#include <memory>
#include <vector>

namespace outpost {
namespace {

constexpr size_t kChunk = 4096;

struct SlotPool {
    // Chunks are separate arrays, so slot addresses stay fixed while this vector grows.
    std::vector<std::unique_ptr<LifeSlot[]>> chunks;
    std::vector<LifeSlot*> free;
    // Starting at a full count makes the first acquire allocate a chunk.
    size_t used_in_last = kChunk;
};

SlotPool& pool() {
    static SlotPool* p = new SlotPool; // outlives every static handle
    return *p;
}

} // namespace

LifeSlot* acquire_life_slot() {
    SlotPool& p = pool();
    if (!p.free.empty()) {
        LifeSlot* s = p.free.back();
        p.free.pop_back();
        return s;
    }
    if (p.used_in_last == kChunk) {
        p.chunks.push_back(std::make_unique<LifeSlot[]>(kChunk));
        p.used_in_last = 0;
    }
    return &p.chunks.back()[p.used_in_last++];
}

void release_life_slot(LifeSlot* slot) {
    if (!slot) return;
    ++slot->generation;
    if (slot->generation == 0) slot->generation = 1; // generation 0 never matches a live thing
    pool().free.push_back(slot);
}

} // namespace outpost
