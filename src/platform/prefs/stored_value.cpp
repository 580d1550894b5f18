/*
 * Clamps an out-of-range stored integer for the caller without writing the correction back.
 */
#include "platform/prefs/stored_value.h"

#include <string>

#include "platform/engine/log.h"
#include "platform/prefs/prefs_store.h"

namespace outpost {

int read_in_range(PrefsStore& prefs, Log& log, std::string_view key, StoredRange range) {
    int stored = prefs.get(key);
    if (stored >= range.lo && stored <= range.hi) return stored;
    // Tells a missing key's 0 from a stored 0, which is clamped.
    if (!prefs.has(key)) return stored;
    // With 1 to 5, a stored 9 gives 5 and a stored 0 gives 1.
    int used = stored < range.lo ? range.lo : range.hi;
    if (prefs.first_notice(key))
        log.write("stored " + std::string(key) + " " + std::to_string(stored) + " is outside " +
                  std::to_string(range.lo) + " to " + std::to_string(range.hi) +
                  "; the game uses " + std::to_string(used));
    return used;
}

} // namespace outpost
