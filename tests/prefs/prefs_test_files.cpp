/*
 * Helpers that put files of chosen content on disk, read them back byte for byte, and probe
 * whether permission bits really bind this process. The probes try the operation itself instead of
 * reading the mode.
 */
#include "prefs_test_files.h"

#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

namespace outpost::test {

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void make_database(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in: " << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

bool can_write_anyway(const std::string& path) {
    // Neither O_CREAT nor O_TRUNC is given, so probing leaves the file's bytes alone.
    int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool can_create_in_anyway(const std::string& dir) {
    std::string probe = dir + "/.write-probe";
    // O_EXCL refuses a name already taken, so the unlink below removes only the probe made here.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

} // namespace outpost::test
