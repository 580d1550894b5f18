#pragma once
#include <string>
#include <vector>

#include "platform/engine/block_pool.h"

namespace outpost {

// Lists and texts of components that are made and removed in play (spawned agents): their
// memory comes from the block pool, so a spawn once the level has reached its peak costs no
// heap allocation. Scene files and the console read and write them as any list or text.
template <class T>
using PoolVector = std::vector<T, PoolAllocator<T>>;
using PoolString = std::basic_string<char, std::char_traits<char>, PoolAllocator<char>>;

} // namespace outpost
