#pragma once
#include <memory>
#include <string>

#include "platform/prefs/prefs_store.h"

namespace outpost {

// Exactly one of the two is set.
struct PrefsOpenResult {
    std::unique_ptr<PrefsStore> store;
    std::string error; // names the file and what is wrong with it
};

// Opens the store at `path`, creating it (and its directories) when missing or empty. Refuses,
// leaving the file as it was, anything that is not an intact prefs store or cannot be written.
// Throws nothing.
PrefsOpenResult open_sqlite_prefs(const std::string& path);

} // namespace outpost
