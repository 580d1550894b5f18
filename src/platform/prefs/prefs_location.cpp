#include "platform/prefs/prefs_location.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/file_kind.h"

namespace outpost {

namespace {

bool may_access(const std::string& path, int mode) {
    return faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

std::string last_os_error() {
    return std::strerror(errno);
}

// An existing file at `file` must be a regular file this process may read and write; `what`
// names it in the answer. A missing one is fine.
std::string check_file(const std::string& file, const std::string& what) {
    struct stat info {};
    if (stat(file.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return what + " is a directory";
        if (!S_ISREG(info.st_mode)) return what + " is not a regular file";
        // Its rows are all read at the start: a huge file would be read into memory.
        if (static_cast<unsigned long long>(info.st_size) > size_cap(FileKind::Store))
            return what + " " +
                   size_refusal(static_cast<unsigned long long>(info.st_size), FileKind::Store);
        if (!may_access(file, R_OK)) return what + " cannot be read (" + last_os_error() + ")";
        // Found now rather than at the first purchase, which would then be lost.
        if (!may_access(file, W_OK)) return what + " is read-only (" + last_os_error() + ")";
    } else if (errno != ENOENT) {
        return what + " cannot be reached (" + last_os_error() + ")";
    }
    return {};
}

} // namespace

std::string check_prefs_location(const std::string& path) {
    if (path.empty()) return "no prefs file path (neither XDG_DATA_HOME nor HOME is set)";
    const std::string where = "prefs file '" + path + "'";

    if (std::string error = check_file(path, where); !error.empty()) return error;
    // SQLite writes every save through these two first, so either one read-only loses
    // the saves as surely as a read-only store does.
    if (std::string error =
            check_file(path + "-wal", where + ": its write-ahead log '" + path + "-wal'");
        !error.empty())
        return error;
    if (std::string error = check_file(path + "-shm", where + ": its log index '" + path + "-shm'");
        !error.empty())
        return error;

    std::filesystem::path dir = std::filesystem::path(path).parent_path();
    if (dir.empty()) dir = ".";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec)
        return where + ": cannot create directory '" + dir.string() + "' (" + ec.message() + ")";
    // The write-ahead log and its index are files next to the store, made at every open.
    if (!may_access(dir.string(), W_OK | X_OK)) {
        return where + ": directory '" + dir.string() + "' is not writable (" + last_os_error() +
               ")";
    }
    return {};
}

} // namespace outpost
