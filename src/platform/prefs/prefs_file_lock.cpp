/*
 * Holds an exclusive lock on the store file through an open descriptor, and remembers the file's
 * device and inode numbers. Those two numbers identify the file itself, so moved_away can later
 * compare them with whatever the path names by then.
 */
#include "platform/prefs/prefs_file_lock.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/prefs/prefs_sync.h"

namespace outpost {

PrefsFileLock::~PrefsFileLock() {
    // Closing the descriptor is what gives up the lock; -1 means there is none to close.
    if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, so only one of the two objects closes the descriptor.
PrefsFileLock::PrefsFileLock(PrefsFileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), device_(other.device_), inode_(other.inode_) {}

PrefsFileLock& PrefsFileLock::operator=(PrefsFileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        device_ = other.device_;
        inode_ = other.inode_;
    }
    return *this;
}

std::string PrefsFileLock::moved_away(const std::string& path) const {
    struct stat now {};
    if (::stat(path.c_str(), &now) != 0) {
        if (errno == ENOENT) return "the file was deleted while the game was running";
        return std::string("the file cannot be reached (") + std::strerror(errno) + ")";
    }
    if (now.st_dev != device_ || now.st_ino != inode_)
        return "the file was replaced by another while the game was running";
    return {};
}

PrefsLockResult lock_prefs_file(const std::string& path) {
    const std::string where = "prefs file '" + path + "'";
    PrefsLockResult out;
    // Creates without truncating, so an existing store keeps its contents. Close-on-exec keeps a
    // program started by the game from inheriting the descriptor, and the lock with it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        out.error = where + " cannot be opened (" + std::strerror(errno) + ")";
        return out;
    }
    // Handed over before anything else can fail, so the result closes it on every path below.
    out.lock.fd_ = fd;
    // Does not wait: a lock held elsewhere fails at once with EWOULDBLOCK.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            out.error = where + " is in use by another running copy of the game";
        else
            out.error = where + " cannot be locked (" + std::strerror(errno) + ")";
        return out;
    }
    // Where the file lock cannot tell (the browser's tabs), the page's own claim does.
    if (std::string claim = prefs_claim_error(); !claim.empty()) {
        out.error = where + " " + claim;
        return out;
    }
    struct stat info {};
    // Asks the descriptor and not the path, which might name another file by now.
    if (::fstat(fd, &info) != 0) {
        out.error = where + " cannot be read (" + std::strerror(errno) + ")";
        return out;
    }
    out.lock.device_ = info.st_dev;
    out.lock.inode_ = info.st_ino;
    return out;
}

} // namespace outpost
