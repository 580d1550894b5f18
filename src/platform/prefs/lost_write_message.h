#pragma once
#include <span>
#include <string>

#include "platform/prefs/prefs_store.h"

namespace outpost {

// "'A', 'B'": the keys of one game action's writes, as a lost save names them.
std::string written_keys(std::span<const PrefsWrite> writes);

// What a store says of writes it could not keep: "could not save KEYS to prefs file 'PATH':
// WHY".
std::string lost_write_message(const std::string& keys, const std::string& path,
                               const std::string& why);

} // namespace outpost
