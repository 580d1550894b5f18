// Files the store must refuse at open, leaving every byte of them as it found them.
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/prefs/open_sqlite_prefs.h"
#include "prefs_test_files.h"
#include "support/temp_dir.h"

namespace outpost {
namespace {

namespace fs = std::filesystem;

// Feeds damaged, foreign and unwritable files to open_sqlite_prefs and checks that it returns no
// store, says why, and leaves the file's bytes alone. The table of bad files drives one
// parameterized test: each row makes its file, and the test compares the bytes before and after
// the attempt. The RefusedLocation tests cover permissions and odd paths instead. Their permission
// checks go through as_unprivileged, which may run them in a child process, so those checks report
// by returning a text, empty on success, rather than through test assertions.
constexpr const char* kGoodTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER);";

// A store the game itself wrote, big enough to span several pages.
void write_real_store(const std::string& path) {
    // The store is released when this function returns, so the callers read, cut or lock a file
    // that nothing here still holds open.
    PrefsOpenResult opened = open_sqlite_prefs(path);
    ASSERT_NE(opened.store, nullptr) << opened.error;
    for (int i = 0; i < 300; ++i) opened.store->set("DamageValue" + std::to_string(i), i);
}

// The sign picks the meaning: 50 keeps the first 50 bytes, -1 drops the last one, and -4096 drops
// the last 4096.
void truncate_store(const std::string& path, long cut_from_end_or_keep) {
    write_real_store(path);
    std::string bytes = test::read_bytes(path);
    // More than three pages of 4096 bytes, so that keeping one page or dropping one really loses
    // data and still leaves some.
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // Positive: keep that many bytes; negative: drop that many from the end.
    long keep = cut_from_end_or_keep > 0 ? cut_from_end_or_keep
                                         : static_cast<long>(bytes.size()) + cut_from_end_or_keep;
    test::write_bytes(path, bytes.substr(0, static_cast<std::size_t>(keep)));
}

// The complaint is only a part of the expected message, and the name becomes part of the test's
// name, so it must be unique and hold only letters and digits.
struct BadFile {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* complaint;
};

void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.name;
}

class RefusedFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(RefusedFileTest, IsRefusedByNameAndLeftUntouched) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.sqlite");
    GetParam().make(path);
    // A failed ASSERT inside make only returns from that helper, so the test has to stop itself
    // here.
    if (HasFatalFailure()) return;
    const std::string before = test::read_bytes(path);
    // SQLite takes a zero-length file for a new, empty database, so an empty file would not test a
    // refusal.
    ASSERT_FALSE(before.empty());

    PrefsOpenResult opened = open_sqlite_prefs(path);

    EXPECT_EQ(opened.store, nullptr);
    // The message must quote the full path as well as give the reason, so that the user can find
    // the file.
    EXPECT_NE(opened.error.find("'" + path + "'"), std::string::npos) << opened.error;
    EXPECT_NE(opened.error.find(GetParam().complaint), std::string::npos) << opened.error;
    EXPECT_EQ(test::read_bytes(path), before);
}

// The rows go from files that are no database, through cut ones and wrong tables, to single bad
// rows in a good table. A file cut to 50 bytes still has SQLite's 16-byte signature but not its
// whole 100-byte header, so it counts as corrupt and not as something else.
const BadFile kBadFiles[] = {
    {"Garbage",
     [](const std::string& p) {
         std::string junk;
         // 512 times 8 bytes makes 4096, a full page, so the content gives it away and not the
         // length.
         for (int i = 0; i < 512; ++i) junk += "garbage!";
         test::write_bytes(p, junk);
     },
     "not an SQLite database"},
    {"FewGarbageBytes", [](const std::string& p) { test::write_bytes(p, "hi"); },
     "not an SQLite database"},
    {"TruncatedInsideTheHeader", [](const std::string& p) { truncate_store(p, 50); }, "corrupt"},
    {"TruncatedToTheFirstPage", [](const std::string& p) { truncate_store(p, 4096); }, "corrupt"},
    {"TruncatedByAPage", [](const std::string& p) { truncate_store(p, -4096); }, "corrupt"},
    {"TruncatedByOneByte", [](const std::string& p) { truncate_store(p, -1); }, "truncated"},
    {"OtherTablesOnly",
     [](const std::string& p) {
         // A sound database, but without the prefs table.
         test::make_database(p, "CREATE TABLE scores(name TEXT, points INTEGER);"
                                "INSERT INTO scores VALUES('ada', 3);");
     },
     "different schema"},
    {"PrefsTableWithOtherColumns",
     [](const std::string& p) {
         // The table's name is right here; only its columns differ.
         test::make_database(p, "CREATE TABLE prefs(name TEXT PRIMARY KEY, amount REAL);"
                                "INSERT INTO prefs VALUES('Coins', 1.0);");
     },
     "different schema"},
    {"PrefsTableWithAnExtraColumn",
     [](const std::string& p) {
         // The key and value columns are as expected, so the extra one alone must cause the
         // refusal.
         test::make_database(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER, n);");
     },
     "different schema"},
    {"PrefsTableNextToAnotherTable",
     [](const std::string& p) {
         test::make_database(p, std::string(kGoodTable) + "CREATE TABLE extra(x);");
     },
     "different schema"},
    {"ValueAboveInt32",
     [](const std::string& p) {
         // 2147483648 is one more than a 32-bit integer can hold. The good row before it shows
         // that the check goes past the first row, and the message must name the key at fault.
         test::make_database(p, std::string(kGoodTable) +
                                    "INSERT INTO prefs VALUES('Coins', 1), ('Gems', 2147483648);");
     },
     "'Gems' holds 2147483648, not a 32-bit integer"},
    {"ValueBelowInt32",
     [](const std::string& p) {
         // One less than the lowest 32-bit integer, -2147483648.
         test::make_database(p, std::string(kGoodTable) +
                                    "INSERT INTO prefs VALUES('Gems', -2147483649);");
     },
     "not a 32-bit integer"},
    {"ValueIsText",
     [](const std::string& p) {
         // An INTEGER column in SQLite turns text that looks like a number into one; this text
         // does not, so it is stored as text.
         test::make_database(p,
                             std::string(kGoodTable) + "INSERT INTO prefs VALUES('Gems', 'lots');");
     },
     "not a 32-bit integer"},
    {"ValueIsReal",
     [](const std::string& p) {
         // SQLite would store 1.0 as the integer 1 in this column, but 1.5 cannot be converted
         // without loss and stays a real.
         test::make_database(p, std::string(kGoodTable) + "INSERT INTO prefs VALUES('Gems', 1.5);");
     },
     "not a 32-bit integer"},
    {"ValueIsNull",
     [](const std::string& p) {
         // The column has no NOT NULL rule, so SQLite itself accepts this row.
         test::make_database(p,
                             std::string(kGoodTable) + "INSERT INTO prefs VALUES('Gems', NULL);");
     },
     "not a 32-bit integer"},
    {"KeyIsABlob",
     [](const std::string& p) {
         // SQLite keeps a blob as a blob even in a TEXT column. The value is a valid integer, so
         // only the key can be at fault.
         test::make_database(p, std::string(kGoodTable) + "INSERT INTO prefs VALUES(x'00ff', 1);");
     },
     "key that is not text"},
};

INSTANTIATE_TEST_SUITE_P(BadFiles, RefusedFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Permission bits do not stop root, so as root these checks run in a child process that
// has dropped to the unprivileged "nobody" user, where they mean what they say.
std::string as_unprivileged(const std::string& dir, const std::function<std::string()>& check) {
    // An ordinary user is already bound by the permission bits, so the check runs in this process.
    if (::geteuid() != 0) return check();
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (::lchown(e.path().c_str(), 65534, 65534) != 0) return "cannot hand the test files over";
    // The iterator above yields what is inside the folder but not the folder itself.
    if (::chown(dir.c_str(), 65534, 65534) != 0) return "cannot hand the test folder over";
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // The child passes its text through the pipe, since its memory is a copy and the parent
        // would not see a change to it.
        std::string msg;
        // The group goes first: once the user has changed, the process may no longer change its
        // group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            msg = "cannot become an unprivileged user";
        else
            msg = check();
        // _exit ends the child without exit handlers or destructors, so it neither goes on with
        // the test program nor removes the parent's temporary folder. The status is 0 for success,
        // 1 for a failure with a text and 2 when the text could not be sent.
        if (!msg.empty() && ::write(fds[1], msg.data(), msg.size()) < 0) ::_exit(2);
        ::_exit(msg.empty() ? 0 : 1);
    }
    ::close(fds[1]);
    // With the parent's write end closed, read returns 0 once the child is gone. Reading comes
    // before waitpid, since a child blocked on a full pipe would never exit.
    std::string msg;
    char buf[512];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) msg.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Catches a child that crashed or failed without a text, which would otherwise look like
    // success.
    if (msg.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        msg = "the unprivileged check failed";
    // give the folder back so that it can be removed
    ::chown(dir.c_str(), 0, 0);
    for (auto& e : fs::recursive_directory_iterator(dir)) (void)::lchown(e.path().c_str(), 0, 0);
    return msg;
}

TEST(RefusedLocation, ReadOnlyFile) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.sqlite");
    write_real_store(path);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = test::read_bytes(path);

    std::string failure = as_unprivileged(dir.path(), [&]() -> std::string {
        // Proves first that the permission bits hold for this process; otherwise the refusal below
        // would mean nothing.
        if (test::can_write_anyway(path))
            return "the read-only file could still be opened for writing";
        PrefsOpenResult opened = open_sqlite_prefs(path);
        if (opened.store) return "a read-only store was opened";
        if (opened.error.find("'" + path + "' is read-only") == std::string::npos)
            return "unexpected message: " + opened.error;
        return "";
    });

    EXPECT_EQ(failure, "");
    EXPECT_EQ(test::read_bytes(path), before);
}

TEST(RefusedLocation, ReadOnlyDirectory) {
    test::TempDir dir;
    // A folder inside the temporary one, so that only this one loses its write permission.
    const std::string store_dir = dir.file("store");
    const std::string path = store_dir + "/prefs.sqlite";
    const std::string missing = store_dir + "/other.sqlite";
    fs::create_directory(store_dir);
    write_real_store(path);
    // Only the write bits go. Reading and entering the folder still work, so the store can be
    // found but no file can be made beside it.
    fs::permissions(store_dir,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::string before = test::read_bytes(path);

    std::string failure = as_unprivileged(dir.path(), [&]() -> std::string {
        if (test::can_create_in_anyway(store_dir))
            return "the read-only folder still took a new file";
        // One path has a store and the other has none: both must be refused, and the second must
        // not leave a new file behind.
        PrefsOpenResult existing = open_sqlite_prefs(path);
        PrefsOpenResult fresh = open_sqlite_prefs(missing);
        if (existing.store) return "a store in a read-only folder was opened";
        if (existing.error.find("'" + store_dir + "' is not writable") == std::string::npos)
            return "unexpected message: " + existing.error;
        if (fresh.store) return "a new store was made in a read-only folder";
        if (fresh.error.find("not writable") == std::string::npos)
            return "unexpected message: " + fresh.error;
        if (fs::exists(missing)) return "a file appeared in the read-only folder";
        return "";
    });

    EXPECT_EQ(failure, "");
    EXPECT_EQ(test::read_bytes(path), before);
}

// SQLite writes every save through the log and its index first: either one read-only loses
// the saves as a read-only store would.
TEST(RefusedLocation, ReadOnlyLogOrIndexBesideTheStore) {
    struct Case {
        const char* suffix;
        const char* what;
    } cases[] = {{"-wal", "its write-ahead log"}, {"-shm", "its log index"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        test::TempDir dir;
        const std::string path = dir.file("prefs.sqlite");
        const std::string beside = path + c.suffix;
        write_real_store(path);
        // An empty file takes the place of the log or the index before the store is opened again;
        // the store's own file stays writable.
        test::write_bytes(beside, "");
        fs::permissions(beside,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        const std::string before = test::read_bytes(path);

        std::string failure = as_unprivileged(dir.path(), [&]() -> std::string {
            if (test::can_write_anyway(beside))
                return "the read-only file could still be opened for writing";
            PrefsOpenResult opened = open_sqlite_prefs(path);
            if (opened.store)
                return "a store with a read-only " + std::string(c.suffix) + " was opened";
            // For the log this gives: prefs file '<path>': its write-ahead log '<path>-wal' is
            // read-only. The message has to name the file beside the store, not only the store.
            std::string want =
                "prefs file '" + path + "': " + c.what + " '" + beside + "' is read-only";
            if (opened.error.find(want) == std::string::npos)
                return "unexpected message: " + opened.error;
            return "";
        });
        EXPECT_EQ(failure, "");
        EXPECT_EQ(test::read_bytes(path), before);
    }
}

TEST(RefusedLocation, PathsThatCannotHoldAFile) {
    test::TempDir dir;
    test::write_bytes(dir.file("plain"), "x");
    // A store of 64 MiB and a byte, as sparse as the file system keeps it: its rows would
    // all be read into memory at the start.
    test::write_bytes(dir.file("huge.sqlite"), "");
    // truncate extends the file without writing its content. 64 << 20 is 67108864, the limit, so
    // the extra byte makes it just too big.
    ASSERT_EQ(truncate(dir.file("huge.sqlite").c_str(), (64 << 20) + 1), 0);
    struct Case {
        std::string path;
        std::string complaint;
    } cases[] = {
        {dir.path(), "is a directory"},
        {"/dev/zero", "is not a regular file"},
        {dir.file("huge.sqlite"), "is 67108865 bytes, more than the 67108864 a store may be"},
        {dir.file("plain/prefs.sqlite"), "prefs file '" + dir.file("plain/prefs.sqlite") + "'"},
        {"", "HOME"},
    };
    // The path inside "plain" treats a regular file as a folder; there only the quoted path is
    // expected in the message.
    for (const auto& c : cases) {
        PrefsOpenResult opened = open_sqlite_prefs(c.path);
        EXPECT_EQ(opened.store, nullptr) << c.path;
        EXPECT_NE(opened.error.find(c.complaint), std::string::npos) << opened.error;
    }
    EXPECT_EQ(test::read_bytes(dir.file("plain")), "x");
}

} // namespace
} // namespace outpost
