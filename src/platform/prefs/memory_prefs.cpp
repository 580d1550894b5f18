/*
 * Keeps prefs in a map in memory, so no write can fail for want of a file and the setters report
 * success.
 */
#include "platform/prefs/memory_prefs.h"

namespace outpost {

int MemoryPrefs::get(std::string_view key) const {
    auto it = values_.find(key);
    // A missing key reads as 0, the same as a stored 0; has() tells them apart.
    return it == values_.end() ? 0 : it->second;
}

bool MemoryPrefs::set(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace(key, value);
    }
    return true;
}

bool MemoryPrefs::set_all(std::span<const PrefsWrite> writes) {
    for (const PrefsWrite& w : writes) set(w.key, w.value);
    return true;
}

bool MemoryPrefs::has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

} // namespace outpost
