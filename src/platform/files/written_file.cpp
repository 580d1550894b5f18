#include "platform/files/written_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace outpost {

bool write_whole_file(const std::string& path, std::string_view bytes, std::string& why) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    // Only a file of our own making is removed after a failure, never a device it named.
    struct stat st {};
    bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    size_t done = 0;
    int failure = 0;
    while (done < bytes.size() && !failure) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            failure = n < 0 ? errno : ENOSPC;
        else
            done += static_cast<size_t>(n);
    }
    // Some file systems only say at the close that the data did not fit.
    if (close(fd) != 0 && !failure) failure = errno;
    if (failure) {
        why = std::strerror(failure);
        if (regular) unlink(path.c_str());
        return false;
    }
    return true;
}

} // namespace outpost
