#pragma once
#include <string>

#include "platform/prefs/prefs_file_lock.h"
#include "platform/prefs/prefs_map.h"
#include "platform/prefs/prefs_store.h"
#include "platform/prefs/sqlite_handle.h"

namespace outpost {

// Prefs kept in an SQLite file and mirrored in memory: reads never touch the disk, each
// write is committed before set() returns. Made by open_sqlite_prefs, which checks the file.
class SqlitePrefs final : public PrefsStore {
public:
    // The four statements a write needs, prepared once at open.
    struct WriteStatements {
        SqliteStatement begin;
        SqliteStatement upsert; // ?1 key, ?2 value
        SqliteStatement commit;
        SqliteStatement rollback;
    };

    // `values` must hold exactly the rows of the connection's prefs table, and `lock` be
    // held on the file the connection has open.
    SqlitePrefs(std::string path, PrefsFileLock lock, SqliteDb db, WriteStatements statements,
                PrefsMap values);
    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    int get(std::string_view key) const override;
    bool set(std::string_view key, int value) override;
    bool set_all(std::span<const PrefsWrite> writes) override;
    bool has(std::string_view key) const override;
    const std::string& write_error() const override { return write_error_; }

    const std::string& path() const { return path_; }

private:
    bool unchanged(std::span<const PrefsWrite> writes) const;
    bool write_rows(std::span<const PrefsWrite> writes);
    void record_loss(std::span<const PrefsWrite> writes, const std::string& why);

    std::string path_;
    // Declared before the connection, so it is let go of only after the connection closes.
    PrefsFileLock lock_;
    // Declared before the statements: they must be finalized before the connection closes.
    SqliteDb db_;
    WriteStatements statements_;
    PrefsMap values_;
    std::string write_error_;
};

} // namespace outpost
