// The file behind SqlitePrefs: what survives a restart and what happens when a write fails.
#include <climits>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include "platform/prefs/open_sqlite_prefs.h"
#include "prefs_test_files.h"
#include "support/temp_dir.h"

namespace outpost {
namespace {

std::unique_ptr<PrefsStore> open_or_fail(const std::string& path) {
    PrefsOpenResult opened = open_sqlite_prefs(path);
    EXPECT_EQ(opened.error, "");
    EXPECT_NE(opened.store, nullptr);
    return std::move(opened.store);
}

TEST(SqlitePrefsFile, EveryWriteSurvivesAReopen) {
    test::TempDir dir;
    // Parents that do not exist yet are made.
    const std::string path = dir.file("data/outpost/prefs.sqlite");
    const std::string odd_key = "x'); DROP TABLE prefs; --";
    {
        auto store = open_or_fail(path);
        ASSERT_NE(store, nullptr);
        store->set("LockedGun10", 1);
        store->set("Coins", 10);
        store->set("Coins", 725);
        store->set("Max", INT_MAX);
        store->set("Min", INT_MIN);
        store->set("Zero", 0);
        store->set(odd_key, 3);
    }
    auto store = open_or_fail(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->get("LockedGun10"), 1);
    EXPECT_EQ(store->get("Coins"), 725);
    EXPECT_EQ(store->get("Max"), INT_MAX);
    EXPECT_EQ(store->get("Min"), INT_MIN);
    EXPECT_TRUE(store->has("Zero"));
    EXPECT_EQ(store->get(odd_key), 3);
    EXPECT_FALSE(store->has("LockedGun1"));
    EXPECT_EQ(store->get("LockedGun1"), 0);
    // And it is still writable after the reopen.
    store->set("Coins", 726);
    EXPECT_EQ(store->get("Coins"), 726);
    EXPECT_EQ(store->write_error(), "");
}

TEST(SqlitePrefsFile, AWriteIsCommittedWhenSetReturns) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.sqlite");
    auto store = open_or_fail(path);
    ASSERT_NE(store, nullptr);
    store->set("LockedGun10", 42);

    // A second connection sees only committed data.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT value FROM prefs WHERE key = 'LockedGun10'", -1,
                                 &query, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(query, 0), 42);
    sqlite3_finalize(query);
    sqlite3_close(other);
}

TEST(SqlitePrefsFile, AnEmptyFileIsANewStore) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.sqlite");
    test::write_bytes(path, "");
    {
        auto store = open_or_fail(path);
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->has("Coins"));
        store->set("Coins", 7);
    }
    auto store = open_or_fail(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->get("Coins"), 7);
}

// Caps the size of any file this process writes, as a full disk would, until restore().
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN); // else the kernel ends the process
        rlimit cap = saved_;
        cap.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &cap);
    }
    ~FileSizeCap() { restore(); }
    void restore() {
        if (restored_) return;
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_handler_);
        restored_ = true;
    }

private:
    rlimit saved_{};
    void (*old_handler_)(int) = nullptr;
    bool restored_ = false;
};

TEST(SqlitePrefsFile, AFailedWriteIsReportedAndNotPretended) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.sqlite");
    {
        auto store = open_or_fail(path);
        ASSERT_NE(store, nullptr);
        store->set("Coins", 10);

        // The log only grows within a run, so no further byte of it can be written.
        FileSizeCap cap(std::filesystem::file_size(path + "-wal"));
        EXPECT_FALSE(store->set("Coins", 20));
        // One action's keys are lost together: none of them is seen.
        const PrefsWrite win[] = {{"level1", 1}, {"Coins", 40}, {"LockedGun3", 1}};
        EXPECT_FALSE(store->set_all(win));
        EXPECT_FALSE(store->has("level1"));
        EXPECT_NE(store->write_error().find("'level1', 'Coins', 'LockedGun3'"), std::string::npos)
            << store->write_error();
        EXPECT_FALSE(store->set("LockedGun10", 1));
        cap.restore();

        EXPECT_EQ(store->get("Coins"), 10);
        EXPECT_FALSE(store->has("LockedGun10"));
        EXPECT_NE(store->write_error().find("LockedGun10"), std::string::npos)
            << store->write_error();
        EXPECT_NE(store->write_error().find(path), std::string::npos);

        // Once there is room again, writing works again; the report stays for the owner.
        EXPECT_TRUE(store->set("Coins", 30));
        EXPECT_EQ(store->get("Coins"), 30);
        EXPECT_FALSE(store->write_error().empty());
        const PrefsWrite twice[] = {{"level1", 1}, {"level1", 2}}; // the last one counts
        EXPECT_TRUE(store->set_all(twice));
    }
    auto store = open_or_fail(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->get("Coins"), 30);
    EXPECT_FALSE(store->has("LockedGun10"));
    EXPECT_FALSE(store->has("LockedGun3"));
    EXPECT_EQ(store->get("level1"), 2);
}

TEST(SqlitePrefsFile, ASecondOpenOfAStoreInUseIsRefusedAndTheFirstGoesOn) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.sqlite");
    auto first = open_or_fail(path);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->set("Coins", 5));
    PrefsOpenResult second = open_sqlite_prefs(path);
    EXPECT_EQ(second.store, nullptr);
    EXPECT_EQ(second.error,
              "prefs file '" + path + "' is in use by another running copy of the game");
    EXPECT_TRUE(first->set("Coins", 6));
    first.reset();
    auto again = open_or_fail(path);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->get("Coins"), 6);
}

// SQLite goes on writing to the file it opened; a path that names another file, or none,
// means those writes are lost to every later run.
TEST(SqlitePrefsFile, AStoreDeletedOrReplacedDuringTheRunIsALostWrite) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> change;
        const char* complaint;
    } cases[] = {
        {"deleted", [](const std::string& path) { std::filesystem::remove(path); },
         "the file was deleted while the game was running"},
        {"replaced",
         [](const std::string& path) {
             test::write_bytes(path + ".new", test::read_bytes(path));
             std::filesystem::rename(path + ".new", path);
         },
         "the file was replaced by another while the game was running"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const std::string path = dir.file("prefs.sqlite");
        auto store = open_or_fail(path);
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->set("Coins", 5));
        std::string told;
        store->on_lost_write([&](const std::string& why) { told = why; });
        c.change(path);
        EXPECT_FALSE(store->set("Coins", 6));
        EXPECT_EQ(store->get("Coins"), 5);
        EXPECT_EQ(told, "could not save 'Coins' to prefs file '" + path + "': " + c.complaint);
    }
}

} // namespace
} // namespace outpost
