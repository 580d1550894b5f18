/*
 * Decides whether an open database is a prefs store and loads its values if so. The checks go from
 * coarse to fine: the database's structure, the length of the file, the schema, then each row. The
 * first one to fail supplies the error, and the later ones, which count on its result, are
 * skipped. A database without objects passes with no table and no values, which leaves the caller
 * to create the table.
 */
#include "platform/prefs/prefs_file_check.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include <sqlite3.h>
#include <sys/stat.h>

#include "platform/prefs/sqlite_handle.h"

namespace outpost {

namespace {

class FileCheck {
public:
    FileCheck(sqlite3* db, const std::string& path) : db_(db), path_(path) {}

    // A failure partway through load_rows leaves the rows read so far in `values`, so a caller
    // must look at `error` before using them.
    PrefsFileContents run() {
        PrefsFileContents out;
        out.error = check_integrity();
        if (out.error.empty()) out.error = check_whole_pages();
        if (out.error.empty()) out.error = check_schema(out.has_table);
        if (out.error.empty() && out.has_table) out.error = load_rows(out.values);
        return out;
    }

private:
    std::string where() const { return "prefs file '" + path_ + "'"; }

    std::string sql_failure(int rc) const {
        // The connection reports extended codes, which keep the basic code in their low byte:
        // SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11, SQLITE_CORRUPT. Without the mask such
        // codes would fall to the default case.
        switch (rc & 0xff) {
        case SQLITE_NOTADB:
            return where() + " is not an SQLite database";
        case SQLITE_CORRUPT:
            return where() + " is corrupt (" + sqlite3_errmsg(db_) + ")";
        default:
            return where() + " cannot be read (" + sqlite3_errmsg(db_) + ")";
        }
    }

    // `sql` is always a fixed query: nothing from the file or the game is spliced into it.
    int prepare(const char* sql, SqliteStatement& out) const {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr);
        out.reset(raw);
        return rc;
    }

    std::string check_integrity() const {
        SqliteStatement check;
        // Opening a database does not yet read it, so a file that is not SQLite at all shows up
        // here, as an error code. Damage inside a real database comes back as result rows instead;
        // an intact one gives the single row "ok", so the first row is enough.
        int rc = prepare("PRAGMA quick_check", check);
        if (rc != SQLITE_OK) return sql_failure(rc);
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return sql_failure(rc);
        auto verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (verdict == nullptr || std::string_view(verdict) != "ok") {
            return where() + " is corrupt (" + (verdict ? verdict : "no verdict") + ")";
        }
        return {};
    }

    // SQLite reads the missing tail of a cut-off page as zeros, which can pass every check
    // above while changing a stored value; an intact file is always whole pages.
    std::string check_whole_pages() const {
        SqliteStatement query;
        int rc = prepare("PRAGMA page_size", query);
        if (rc != SQLITE_OK) return sql_failure(rc);
        rc = sqlite3_step(query.get());
        if (rc != SQLITE_ROW) return sql_failure(rc);
        sqlite3_int64 page_size = sqlite3_column_int64(query.get(), 0);
        struct stat info {};
        if (stat(path_.c_str(), &info) != 0) return where() + " vanished while being opened";
        // With 4096-byte pages a file of 8192 bytes passes, while one of 10000 leaves a remainder
        // of 1808 and is refused. A file of 0 bytes passes too, as a new store must. The test on
        // page_size keeps the remainder from dividing by zero.
        if (page_size > 0 && info.st_size % page_size != 0) {
            return where() + " is truncated (" + std::to_string(info.st_size) +
                   " bytes is not a whole number of " + std::to_string(page_size) + "-byte pages)";
        }
        return {};
    }

    std::string check_schema(bool& has_table) const {
        SqliteStatement objects;
        int rc = prepare("SELECT type, name FROM sqlite_schema", objects);
        if (rc != SQLITE_OK) return sql_failure(rc);
        std::string unexpected;
        // An empty database yields no rows, so has_table keeps the false it came in with.
        while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
            std::string type = text_at(objects.get(), 0);
            std::string name = text_at(objects.get(), 1);
            if (type == "table" && name == "prefs") {
                has_table = true;
            } else if (!(type == "index" && name == "sqlite_autoindex_prefs_1")) {
                unexpected += (unexpected.empty() ? "" : ", ") + type + " '" + name + "'";
            }
        }
        // The loop ends on an error as well as after the last row; without this test a read that
        // broke off would pass for a complete one.
        if (rc != SQLITE_DONE) return sql_failure(rc);
        if (!unexpected.empty()) return where() + " has a different schema (" + unexpected + ")";
        return has_table ? check_columns() : std::string();
    }

    // Rebuilds the column list as text and compares it as a whole, so a missing, extra or
    // reordered column fails just as a wrong type does. The NOT NULL flags are not compared;
    // load_rows refuses a NULL by its type anyway.
    std::string check_columns() const {
        SqliteStatement columns;
        int rc = prepare("PRAGMA table_info(prefs)", columns);
        if (rc != SQLITE_OK) return sql_failure(rc);
        // cid, name, type, notnull, dflt_value, pk
        std::string found;
        while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
            found += (found.empty() ? "" : ", ") + text_at(columns.get(), 1) + " " +
                     text_at(columns.get(), 2) +
                     (sqlite3_column_int(columns.get(), 5) != 0 ? " PRIMARY KEY" : "");
        }
        if (rc != SQLITE_DONE) return sql_failure(rc);
        // SQLite keeps names and types as they were spelled when the table was made, so "key text"
        // has to match as well.
        if (!equal_ignoring_case(found, "key TEXT PRIMARY KEY, value INTEGER")) {
            return where() + " has a different schema (prefs table has columns " + found +
                   "; expected key TEXT PRIMARY KEY, value INTEGER)";
        }
        return {};
    }

    std::string load_rows(PrefsMap& values) const {
        SqliteStatement rows;
        int rc = prepare("SELECT key, value FROM prefs", rows);
        if (rc != SQLITE_OK) return sql_failure(rc);
        while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
            sqlite3_stmt* row = rows.get();
            // A column's declared type does not bind its rows in SQLite: a TEXT column can still
            // hold a blob, so each value's own type is tested.
            if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
                return where() + " holds a key that is not text (" + describe(row, 0) + ")";
            }
            std::string key = text_at(row, 0);
            sqlite3_int64 value = sqlite3_column_int64(row, 1);
            // The range is tested on the 64-bit value, before the cast below: 2147483648 is
            // refused here, where the cast would have changed it to another number.
            if (sqlite3_column_type(row, 1) != SQLITE_INTEGER ||
                value < std::numeric_limits<int32_t>::min() ||
                value > std::numeric_limits<int32_t>::max()) {
                return where() + ": key '" + key + "' holds " + describe(row, 1) +
                       ", not a 32-bit integer";
            }
            values.emplace(std::move(key), static_cast<int>(value));
        }
        if (rc != SQLITE_DONE) return sql_failure(rc);
        return {};
    }

    // Text columns may hold any bytes, NUL included; take them all.
    static std::string text_at(sqlite3_stmt* row, int column) {
        // The text is fetched before its length, since the fetch may convert the value and the
        // byte count must be that of the converted text. NULL gives an empty string.
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
        if (text == nullptr) return {};
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
    }

    static std::string describe(sqlite3_stmt* row, int column) {
        switch (sqlite3_column_type(row, column)) {
        case SQLITE_NULL:
            return "NULL";
        case SQLITE_BLOB:
            return "a blob";
        case SQLITE_TEXT:
            return "text '" + text_at(row, column) + "'";
        // Integers and floating-point numbers end up here, and SQLite turns them into digits when
        // asked for text.
        default:
            return text_at(row, column);
        }
    }

    static bool equal_ignoring_case(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            // Folds ASCII letters only, whatever the locale; other bytes must match exactly.
            auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
            if (lower(a[i]) != lower(b[i])) return false;
        }
        return true;
    }

    sqlite3* db_;
    // A reference, so the path must outlive the checker; read_prefs_file uses it only within one
    // call.
    const std::string& path_;
};

} // namespace

PrefsFileContents read_prefs_file(sqlite3* db, const std::string& path) {
    return FileCheck(db, path).run();
}

} // namespace outpost
