// What every PrefsStore promises, checked on each kind of store.
#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "platform/prefs/memory_prefs.h"
#include "platform/prefs/open_sqlite_prefs.h"
#include "support/temp_dir.h"

namespace outpost {
namespace {

// One kind of store to run the whole suite on. A maker gets the test's own folder and may ignore
// it, as the one for memory does.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<PrefsStore>(const test::TempDir&)> make;
};

// GoogleTest finds this by argument lookup and shows the name instead of the raw bytes of the
// struct.
void PrintTo(const StoreKind& kind, std::ostream* out) {
    *out << kind.name;
}

class PrefsStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use store_
    // without checking it.
    void SetUp() override {
        store_ = GetParam().make(dir_);
        ASSERT_NE(store_, nullptr);
    }

    // Declared before store_ and so destroyed after it: the store is gone before its folder is.
    test::TempDir dir_;
    std::unique_ptr<PrefsStore> store_;
};

TEST_P(PrefsStoreTest, AbsentKeyReadsZeroAndIsNotPresent) {
    EXPECT_EQ(store_->get("LockedGun10"), 0);
    EXPECT_FALSE(store_->has("LockedGun10"));
    EXPECT_FALSE(store_->has(""));
    EXPECT_EQ(store_->write_error(), "");
}

TEST_P(PrefsStoreTest, WritesAreReadBackAtOnce) {
    EXPECT_TRUE(store_->set("Coins", 250));
    EXPECT_TRUE(store_->set("LockedGun10", 0));
    EXPECT_TRUE(store_->set("Coins", 90));
    // Writing the value already held must report success too, not just a write that changes
    // something.
    EXPECT_TRUE(store_->set("Coins", 90)); // kept already
    EXPECT_EQ(store_->get("Coins"), 90);
    // Written as 0 is still written: presence is not the value.
    EXPECT_TRUE(store_->has("LockedGun10"));
    EXPECT_EQ(store_->get("LockedGun10"), 0);
    // Keys differ by case and by prefix.
    EXPECT_FALSE(store_->has("coins"));
    EXPECT_FALSE(store_->has("LockedGun1"));
    EXPECT_EQ(store_->write_error(), "");
}

TEST_P(PrefsStoreTest, KeepsTheWholeInt32Range) {
    store_->set("Max", INT_MAX);
    store_->set("Min", INT_MIN);
    store_->set("MinusOne", -1);
    EXPECT_EQ(store_->get("Max"), INT_MAX);
    EXPECT_EQ(store_->get("Min"), INT_MIN);
    EXPECT_EQ(store_->get("MinusOne"), -1);
}

TEST_P(PrefsStoreTest, KeysWithSqlMetacharactersAreOnlyKeys) {
    const std::string keys[] = {
        "it's", "a\"b", "x'); DROP TABLE prefs; --", "semi;colon", "' OR '1'='1", "%_*?", ""};
    store_->set("Coins", 5);
    int value = 1;
    // The keys get 1 to 7 in order, so a key mistaken for another shows up as a wrong number. The
    // empty key gets 7, which the default view below overwrites with 11.
    for (const auto& key : keys) store_->set(key, value++);
    value = 1;
    for (const auto& key : keys) EXPECT_EQ(store_->get(key), value++) << key;
    EXPECT_EQ(store_->get("Coins"), 5);
    EXPECT_FALSE(store_->has("it"));
    // A default view has no data pointer at all; it is still the empty key.
    store_->set(std::string_view(), 11);
    EXPECT_EQ(store_->get(""), 11);
    EXPECT_EQ(store_->write_error(), "");
}

TEST_P(PrefsStoreTest, LookupsAndRewritesDoNotAllocate) {
    // Longer than any small-string buffer, so a temporary std::string would have to allocate.
    const std::string key = "DamageValueOfTheLongestGunInTheShop10";
    const std::string absent = "DamageValueOfAGunNobodyHasEverBought10";
    // The key is stored before counting starts, because only a rewrite has to be free of
    // allocation; a first write may allocate.
    store_->set(key, 1);
    int read = 0;
    bool present = false, missing = true;
    long allocations = 0;
    {
        // Results go into locals and are checked after this scope, so that allocations made by the
        // EXPECT macros are not counted. Only operator new on this thread counts; what SQLite
        // takes through malloc does not.
        test::AllocationCounter counter;
        read = store_->get(key);
        present = store_->has(key);
        missing = store_->has(absent);
        store_->set(key, 2);
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(read, 1);
    EXPECT_TRUE(present);
    EXPECT_FALSE(missing);
    EXPECT_EQ(store_->get(key), 2);
}

std::unique_ptr<PrefsStore> make_memory(const test::TempDir&) {
    return std::make_unique<MemoryPrefs>();
}

// An error is recorded but does not stop here; if there is no store, the ASSERT in SetUp ends the
// test.
std::unique_ptr<PrefsStore> make_sqlite(const test::TempDir& dir) {
    PrefsOpenResult opened = open_sqlite_prefs(dir.file("prefs.sqlite"));
    EXPECT_EQ(opened.error, "");
    return std::move(opened.store);
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefsStoreTest,
                         ::testing::Values(StoreKind{"Memory", make_memory},
                                           StoreKind{"Sqlite", make_sqlite}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace outpost
