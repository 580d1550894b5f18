#include <cstddef>

#include "platform/engine/block_pool.h"
#include "platform/engine/sequence.h"

namespace outpost {

// Steady-state sequence starts are allocation free: their frames come from the block pool.
void* Sequence::promise_type::operator new(std::size_t size) {
    return block_pool::take(size);
}

void Sequence::promise_type::operator delete(void* ptr, std::size_t size) {
    block_pool::give(ptr, size);
}

} // namespace outpost
