/*
 * Turns a path into a ready store through a chain of steps, each of which can stop with a message:
 * check the location, take the lock, connect, verify and load the contents, turn on the
 * write-ahead log, create a missing table, prepare the write statements. Until the last step the
 * lock, connection and statements are locals, so a failure releases whatever was gathered. On
 * success they move together into the store, along with the values already read.
 */
#include "platform/prefs/open_sqlite_prefs.h"

#include <exception>
#include <string_view>
#include <utility>

#include <sqlite3.h>

#include "platform/prefs/prefs_file_check.h"
#include "platform/prefs/prefs_file_lock.h"
#include "platform/prefs/prefs_location.h"
#include "platform/prefs/sqlite_prefs.h"

namespace outpost {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";
// ?2 appears twice but is one parameter, so a write binds just the key and the value.
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2";

struct Opener {
    const std::string& path;
    sqlite3* db = nullptr;

    std::string failure(std::string_view what) const {
        return "prefs file '" + path + "' " + std::string(what) + " (" + sqlite3_errmsg(db) + ")";
    }

    // The persistent flag tells SQLite that a statement will be kept and reused, as the four write
    // statements are.
    bool prepare(const char* sql, SqliteStatement& out) const {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        out.reset(raw);
        return rc == SQLITE_OK;
    }

    // WAL with synchronous=FULL: a commit is on disk when COMMIT returns, and the game's own
    // reads never wait on a writer.
    std::string make_durable() const {
        SqliteStatement mode;
        if (!prepare("PRAGMA journal_mode=WAL", mode)) return failure("cannot be set up");
        int rc = sqlite3_step(mode.get());
        if (rc != SQLITE_ROW) return failure("cannot be set up");
        auto got = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
        // SQLite answers with the mode now in force instead of failing when it cannot switch, so a
        // successful step alone does not prove that the log is on.
        if (got == nullptr || std::string_view(got) != "wal") {
            return "prefs file '" + path + "' cannot use a write-ahead log (journal mode is " +
                   (got ? got : "unknown") + ")";
        }
        if (sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
            return failure("cannot be set up");
        }
        return {};
    }

    PrefsOpenResult open() {
        if (std::string error = check_prefs_location(path); !error.empty()) return {{}, error};
        // Before SQLite opens the file: a second copy must not even recover the first's log.
        PrefsLockResult locked = lock_prefs_file(path);
        if (!locked.error.empty()) return {{}, std::move(locked.error)};

        int rc =
            sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // Takes the handle before rc is looked at, because SQLite usually hands one out even when
        // opening fails and it must still be closed. Being declared after `locked`, it is also
        // destroyed first, so the connection closes before the lock's descriptor does. `db` stays
        // a plain pointer for the calls below.
        SqliteDb owned(db);
        if (db == nullptr) return {{}, "prefs file '" + path + "' cannot be opened (no memory)"};
        if (rc != SQLITE_OK) return {{}, failure("cannot be opened")};
        sqlite3_extended_result_codes(db, 1);
        // Another running copy of the game may hold the write lock for a moment.
        sqlite3_busy_timeout(db, 1000);
        // SQLite may fall back to read-only on a write-protected file and still report success, so
        // the open above is not proof enough.
        if (sqlite3_db_readonly(db, "main") == 1) {
            return {{}, "prefs file '" + path + "' can only be opened read-only"};
        }

        PrefsFileContents contents = read_prefs_file(db, path);
        if (!contents.error.empty()) return {{}, std::move(contents.error)};

        // Only now that the file is known to be ours does anything write to it.
        if (std::string error = make_durable(); !error.empty()) return {{}, error};
        if (!contents.has_table &&
            sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
            return {{}, failure("cannot be written")};
        }
        SqlitePrefs::WriteStatements statements;
        if (!prepare("BEGIN IMMEDIATE", statements.begin) || !prepare(kUpsert, statements.upsert) ||
            !prepare("COMMIT", statements.commit) || !prepare("ROLLBACK", statements.rollback)) {
            return {{}, failure("cannot be set up")};
        }
        return {std::make_unique<SqlitePrefs>(path, std::move(locked.lock), std::move(owned),
                                              std::move(statements), std::move(contents.values)),
                {}};
    }
};

} // namespace

PrefsOpenResult open_sqlite_prefs(const std::string& path) {
    // The steps build strings and a map and may throw, for instance when memory runs out; this
    // turns such an exception into an ordinary refusal.
    try {
        return Opener{path}.open();
    } catch (const std::exception& e) {
        return {{}, "prefs file '" + path + "' cannot be opened (" + e.what() + ")"};
    }
}

} // namespace outpost
