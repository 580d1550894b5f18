#include "platform/files/whole_file.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace outpost {

namespace {

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) close(fd);
    }
};

} // namespace

bool read_whole_file(const std::string& path, FileKind kind, std::string& out, std::string& why) {
    out.clear();
    // Not blocking: opening a pipe for reading would otherwise wait for a writer.
    Fd f{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    struct stat st {};
    if (f.fd < 0 || fstat(f.fd, &st) != 0) {
        why = "cannot be read";
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        why = "is a folder";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        why = "is not a regular file";
        return false;
    }
    size_t cap = size_cap(kind);
    if (static_cast<unsigned long long>(st.st_size) > cap) {
        why = size_refusal(static_cast<unsigned long long>(st.st_size), kind);
        return false;
    }
    out.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    for (;;) {
        // One byte past the end is asked for too: a file that grew since it was measured
        // is read up to its cap and no further.
        if (got == out.size()) {
            if (out.size() > cap) {
                why = size_refusal(out.size(), kind);
                out.clear();
                return false;
            }
            out.resize(out.size() + 4096);
        }
        ssize_t n = read(f.fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = "cannot be read";
            out.clear();
            return false;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    out.resize(got);
    if (got > cap) {
        why = size_refusal(got, kind);
        out.clear();
        return false;
    }
    return true;
}

} // namespace outpost
