#pragma once
#include <string>

#include "platform/prefs/prefs_map.h"

struct sqlite3;

namespace outpost {

// What an opened prefs file holds, read without writing to it.
struct PrefsFileContents {
    PrefsMap values;
    bool has_table = false; // false: an empty database, the prefs table is still to be made
    std::string error;      // non-empty: the file is not a usable prefs store, and why
};

// Refuses anything that is not an intact prefs store: not SQLite, corrupt or truncated, other
// tables, other columns, a key that is not text or a value that is not a 32-bit integer.
PrefsFileContents read_prefs_file(sqlite3* db, const std::string& path);

} // namespace outpost
