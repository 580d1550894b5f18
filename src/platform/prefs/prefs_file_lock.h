#pragma once
#include <string>

#include <sys/types.h>

namespace outpost {

struct PrefsLockResult;
PrefsLockResult lock_prefs_file(const std::string& path);

// The running game's claim on its store file: an exclusive advisory lock held while the store
// is open, so a second copy of the game on the same file is refused instead of each undoing
// the other's progress. The kernel lets go of it however the process ends, so a killed run
// never blocks the next one. It also remembers which file it locked, to tell when the path
// has stopped naming it.
class PrefsFileLock {
public:
    PrefsFileLock() = default;
    ~PrefsFileLock();
    PrefsFileLock(PrefsFileLock&& other) noexcept;
    PrefsFileLock& operator=(PrefsFileLock&& other) noexcept;
    PrefsFileLock(const PrefsFileLock&) = delete;
    PrefsFileLock& operator=(const PrefsFileLock&) = delete;

    // Empty while `path` still names the locked file; else what became of it.
    std::string moved_away(const std::string& path) const;

private:
    friend PrefsLockResult lock_prefs_file(const std::string& path);

    int fd_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

// Exactly one of the two is set (a lock holds a file descriptor).
struct PrefsLockResult {
    PrefsFileLock lock;
    std::string error; // names the file and why it cannot be had
};

// Locks the store file at `path`, creating it empty when it is missing. The descriptor stays
// open as long as the lock lives, which must outlast every SQLite connection to the file:
// closing any descriptor of a file drops the process's POSIX locks on it, SQLite's included.
PrefsLockResult lock_prefs_file(const std::string& path);

} // namespace outpost
