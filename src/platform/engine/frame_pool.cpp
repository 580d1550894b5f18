#include <cstddef>

#include "platform/engine/block_pool.h"
#include "platform/engine/sequence.h"

namespace outpost {

namespace {
std::size_t last_frame_bytes = 0; // single-threaded, as the game is
}

// Steady-state sequence starts are allocation free: their frames come from the block pool.
void* Sequence::promise_type::operator new(std::size_t size) {
    last_frame_bytes = size;
    return block_pool::take(size);
}

// `s` was made just before the call, so its frame was the last one taken.
std::size_t Sequence::frame_bytes(Sequence s) {
    (void)s;
    return last_frame_bytes;
}

void Sequence::promise_type::operator delete(void* ptr, std::size_t size) {
    block_pool::give(ptr, size);
}

} // namespace outpost
