/*
 * Builds the text that tells the player's log which keys a failed save has lost.
 */
#include "platform/prefs/lost_write_message.h"

namespace outpost {

std::string written_keys(std::span<const PrefsWrite> writes) {
    std::string keys;
    // Only the first key goes without a leading comma; no writes at all give an empty string.
    for (const PrefsWrite& w : writes)
        keys += (keys.empty() ? "'" : ", '") + std::string(w.key) + "'";
    return keys;
}

std::string lost_write_message(const std::string& keys, const std::string& path,
                               const std::string& why) {
    return "could not save " + keys + " to prefs file '" + path + "': " + why;
}

} // namespace outpost
