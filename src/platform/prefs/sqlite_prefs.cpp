#include "platform/prefs/sqlite_prefs.h"

#include <climits>
#include <utility>

#include <sqlite3.h>

#include "platform/prefs/lost_write_message.h"
#include "platform/prefs/prefs_sync.h"

namespace outpost {

SqlitePrefs::SqlitePrefs(std::string path, PrefsFileLock lock, SqliteDb db,
                         WriteStatements statements, PrefsMap values)
    : path_(std::move(path)), lock_(std::move(lock)), db_(std::move(db)),
      statements_(std::move(statements)), values_(std::move(values)) {
    // Where a commit only lasts once copied on (the browser), a failed copy is this store's
    // lost write, told as any other.
    on_prefs_sync_loss([this](const std::string& keys, const std::string& why) {
        write_error_ = lost_write_message(keys, path_, why);
        report_lost_write();
    });
}

SqlitePrefs::~SqlitePrefs() {
    on_prefs_sync_loss({});
    // Closing checkpoints the log into the file and removes the log: the file changes once
    // more after the last commit, and must be kept as it is left. (The members would close in
    // this order anyway: statements, connection, then the lock.)
    statements_ = {};
    db_.reset();
    sync_prefs_close(path_);
}

int SqlitePrefs::get(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool SqlitePrefs::has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

bool SqlitePrefs::set(std::string_view key, int value) {
    const PrefsWrite write{key, value};
    return set_all({&write, 1});
}

// Memory changes only after the disk has the rows. Had memory taken a value the file lost,
// the game would act on it this run (a purchase, an unlock) and the player would find it
// gone after a restart; keeping the old value means what the game sees now is what the
// next run loads, and write_error() lets the owner tell the player the save failed.
bool SqlitePrefs::set_all(std::span<const PrefsWrite> writes) {
    if (unchanged(writes)) return true;
    if (!write_rows(writes)) {
        report_lost_write();
        return false;
    }
    for (const PrefsWrite& w : writes) {
        auto it = values_.find(w.key);
        if (it != values_.end()) {
            it->second = w.value;
        } else {
            values_.emplace(w.key, w.value);
        }
    }
    return true;
}

bool SqlitePrefs::unchanged(std::span<const PrefsWrite> writes) const {
    for (const PrefsWrite& w : writes) {
        auto it = values_.find(w.key);
        if (it == values_.end() || it->second != w.value) return false;
    }
    return true;
}

bool SqlitePrefs::write_rows(std::span<const PrefsWrite> writes) {
    sqlite3* db = db_.get();
    std::string detail; // filled only on failure, so a good write allocates nothing
    auto step = [&](sqlite3_stmt* statement) {
        int rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE) detail = sqlite3_errmsg(db);
        sqlite3_reset(statement);
        return rc;
    };

    int rc = step(statements_.begin.get());
    for (const PrefsWrite& w : writes) {
        if (rc != SQLITE_DONE) break;
        if (w.key.size() > static_cast<std::size_t>(INT_MAX)) {
            rc = SQLITE_TOOBIG;
            break;
        }
        sqlite3_stmt* upsert = statements_.upsert.get();
        // A null pointer would bind SQL NULL, and an empty view may have one.
        const char* text = w.key.empty() ? "" : w.key.data();
        // SQLITE_STATIC: the view outlives the step, and the binding is cleared before return.
        rc = sqlite3_bind_text(upsert, 1, text, static_cast<int>(w.key.size()), SQLITE_STATIC);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert, 2, w.value);
        if (rc == SQLITE_OK) rc = step(upsert);
        sqlite3_clear_bindings(upsert);
    }
    if (rc == SQLITE_DONE) rc = step(statements_.commit.get());
    if (rc == SQLITE_DONE) {
        // SQLite goes on writing to a file that was deleted or replaced under it, where no
        // later run will find what it wrote.
        std::string gone = lock_.moved_away(path_);
        if (gone.empty()) {
            sync_prefs_commit(path_, writes);
            return true;
        }
        record_loss(writes, gone);
        return false;
    }

    std::string why = sqlite3_errstr(rc);
    if (!detail.empty() && detail != why) why += " (" + detail + ")";
    record_loss(writes, why);
    // A failed COMMIT can leave the transaction open; close it so the next write starts clean.
    if (!sqlite3_get_autocommit(db)) {
        sqlite3_step(statements_.rollback.get());
        sqlite3_reset(statements_.rollback.get());
    }
    return false;
}

void SqlitePrefs::record_loss(std::span<const PrefsWrite> writes, const std::string& why) {
    write_error_ = lost_write_message(written_keys(writes), path_, why);
}

} // namespace outpost
