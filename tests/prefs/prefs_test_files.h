#pragma once
#include <string>

namespace outpost::test {

std::string read_bytes(const std::string& path);
void write_bytes(const std::string& path, const std::string& bytes);

// Builds a database by hand, in SQLite's default journal mode, for files the store did not
// write itself. Fails the current test on any SQL error.
void make_database(const std::string& path, const std::string& sql);

// Whether this process can write `path` despite its permission bits (root can).
bool can_write_anyway(const std::string& path);
// Whether this process can make a file in `dir` despite its permission bits.
bool can_create_in_anyway(const std::string& dir);

} // namespace outpost::test
