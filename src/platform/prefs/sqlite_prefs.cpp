#include "platform/prefs/sqlite_prefs.h"

#include <climits>
#include <utility>

#include <sqlite3.h>

namespace outpost {

SqlitePrefs::SqlitePrefs(std::string path, SqliteDb db, WriteStatements statements, PrefsMap values)
    : path_(std::move(path)), db_(std::move(db)), statements_(std::move(statements)),
      values_(std::move(values)) {}

int SqlitePrefs::get(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool SqlitePrefs::has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// Memory changes only after the disk has the row. Had memory taken a value the file lost,
// the game would act on it this run (a purchase, an unlock) and the player would find it
// gone after a restart; keeping the old value means what the game sees now is what the
// next run loads, and write_error() lets the owner tell the player the save failed.
bool SqlitePrefs::set(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return true;
    if (!write_row(key, value)) {
        report_lost_write();
        return false;
    }
    if (it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace(key, value);
    }
    return true;
}

bool SqlitePrefs::write_row(std::string_view key, int value) {
    sqlite3* db = db_.get();
    std::string detail; // filled only on failure, so a good write allocates nothing
    auto step = [&](sqlite3_stmt* statement) {
        int rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE) detail = sqlite3_errmsg(db);
        sqlite3_reset(statement);
        return rc;
    };

    int rc = SQLITE_TOOBIG;
    if (key.size() <= static_cast<std::size_t>(INT_MAX)) rc = step(statements_.begin.get());
    if (rc == SQLITE_DONE) {
        sqlite3_stmt* upsert = statements_.upsert.get();
        // A null pointer would bind SQL NULL, and an empty view may have one.
        const char* text = key.empty() ? "" : key.data();
        // SQLITE_STATIC: the view outlives the step, and the binding is cleared before return.
        rc = sqlite3_bind_text(upsert, 1, text, static_cast<int>(key.size()), SQLITE_STATIC);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert, 2, value);
        if (rc == SQLITE_OK) rc = step(upsert);
        sqlite3_clear_bindings(upsert);
    }
    if (rc == SQLITE_DONE) rc = step(statements_.commit.get());
    if (rc == SQLITE_DONE) return true;

    write_error_ = "could not save '" + std::string(key) + "' to prefs file '" + path_ +
                   "': " + sqlite3_errstr(rc);
    if (!detail.empty() && detail != sqlite3_errstr(rc)) write_error_ += " (" + detail + ")";
    // A failed COMMIT can leave the transaction open; close it so the next write starts clean.
    if (!sqlite3_get_autocommit(db)) {
        sqlite3_step(statements_.rollback.get());
        sqlite3_reset(statements_.rollback.get());
    }
    return false;
}

} // namespace outpost
