#pragma once
#include <string>
#include <string_view>

namespace outpost {

// Small persisted settings and progress: a string key to a 32-bit integer. Keys are never
// deleted. Reads are cheap enough to call dozens of times a frame.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    // 0 for a key that was never written.
    virtual int get(std::string_view key) const = 0;
    // Seen by every later get/has once it returns. A store that could not persist the value
    // keeps the old one, says why in write_error() and returns false, so a caller can tell
    // its own write from an earlier one that was lost.
    virtual bool set(std::string_view key, int value) = 0;
    // Whether the key was ever written (a key set to 0 is present).
    virtual bool has(std::string_view key) const = 0;

    // Empty while every write has been kept; else why the most recent lost write was lost.
    // Stays set until the store is closed, so an owner that polls now and then still sees it.
    virtual const std::string& write_error() const = 0;
};

} // namespace outpost
