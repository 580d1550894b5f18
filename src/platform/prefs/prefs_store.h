#pragma once
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace outpost {

// One key and the value it is to hold, for PrefsStore::set_all.
struct PrefsWrite {
    std::string_view key;
    int value;
};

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
    // Every write of one game action at once: after a crash or a lost write the store holds
    // all of them or none, so a reward is never kept without its unlock, nor a purchase
    // without its price. Returns as set() does; on false none of them is seen. A key named
    // twice takes its last value.
    virtual bool set_all(std::span<const PrefsWrite> writes) = 0;
    // Whether the key was ever written (a key set to 0 is present).
    virtual bool has(std::string_view key) const = 0;

    // Empty while every write has been kept; else why the most recent lost write was lost.
    // Stays set until the store is closed, so an owner that polls now and then still sees it.
    virtual const std::string& write_error() const = 0;

    // Called with write_error() each time a write is lost, as it is lost: for an owner that
    // does not look at what every set() returns. An empty one ends that.
    void on_lost_write(std::function<void(const std::string& why)> handler) {
        on_lost_write_ = std::move(handler);
    }

    // True the first time it is asked about `key` while this store is open: lets a reader
    // that corrects a stored value say so once, not in every frame that reads it.
    bool first_notice(std::string_view key) const {
        if (noticed_.contains(key)) return false;
        noticed_.emplace(key);
        return true;
    }

protected:
    // For a store's set() that is about to return false.
    void report_lost_write() const {
        if (on_lost_write_) on_lost_write_(write_error());
    }

private:
    std::function<void(const std::string&)> on_lost_write_;
    mutable std::set<std::string, std::less<>> noticed_;
};

} // namespace outpost
