#pragma once
#include <string_view>

namespace outpost {

class Log;
class PrefsStore;

// The values a key may hold, both ends included.
struct StoredRange {
    int lo;
    int hi;
};

// A stored value as a reader uses it: held to `range`. A store edited by hand or by an older
// build may hold anything; the store keeps what it holds, and the first such read of a key
// while the store is open is told in the log. An absent key reads 0 whatever its range:
// nothing stored is wrong.
int read_in_range(PrefsStore& prefs, Log& log, std::string_view key, StoredRange range);

} // namespace outpost
