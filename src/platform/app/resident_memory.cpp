#include "platform/app/resident_memory.h"

#include <cstdio>
#include <cstring>

namespace outpost {

int64_t resident_memory_kib() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    // A fixed buffer: the figure is read between frames of runs that count allocations.
    char line[256];
    long long kib = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            if (std::sscanf(line + 6, "%lld", &kib) != 1) kib = -1;
            break;
        }
    std::fclose(f);
    return kib;
}

} // namespace outpost
