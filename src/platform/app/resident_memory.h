#pragma once
#include <cstdint>

namespace outpost {

// The process's resident memory in KiB (VmRSS of /proc/self/status), or -1 where the
// system does not tell it. For long runs that watch their memory stay flat.
int64_t resident_memory_kib();

} // namespace outpost
