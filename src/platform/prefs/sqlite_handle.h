#pragma once
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace outpost {

// Owning handles, so every early return on the open path closes what it opened.
struct SqliteDbCloser {
    void operator()(sqlite3* db) const noexcept;
};
struct SqliteStatementFinalizer {
    void operator()(sqlite3_stmt* statement) const noexcept;
};

using SqliteDb = std::unique_ptr<sqlite3, SqliteDbCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteStatementFinalizer>;

} // namespace outpost
