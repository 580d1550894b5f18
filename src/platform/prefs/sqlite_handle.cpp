/*
 * Deleters for the owning handles; sqlite3_close_v2 puts off the close while statements remain
 * unfinalized.
 */
#include "platform/prefs/sqlite_handle.h"

#include <sqlite3.h>

namespace outpost {

void SqliteDbCloser::operator()(sqlite3* db) const noexcept {
    sqlite3_close_v2(db);
}

void SqliteStatementFinalizer::operator()(sqlite3_stmt* statement) const noexcept {
    sqlite3_finalize(statement);
}

} // namespace outpost
