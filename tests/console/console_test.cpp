#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "platform/console/console.h"
#include "platform/engine/reflect/describe.h"
#include "platform/prefs/memory_prefs.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

// Writes a log line on every frame and offers a static value and operation.
struct Chatty : Component {
    // Being static, this value outlives the world and the test, so a test that changes it has to
    // put 7 back.
    static inline int shared = 7;
    static int Twice(int x) { return 2 * x; }
    int n = 0;
    void on_frame() override { world().log().write("frame " + std::to_string(++n)); }
    static void describe(Describe<Chatty>& d) {
        d.static_field("shared", &Chatty::shared)
            .static_op("Twice", &Chatty::Twice)
            .field("n", &Chatty::n);
    }
};

class ConsoleRun : public WorldTest {
protected:
    ConsoleRun() {
        // The fixture is constructed anew for each test, so the type is added only when the lookup
        // does not find it.
        if (!registry().find<Chatty>()) registry().add<Chatty>("Chatty");
    }
    // Runs a script; returns what it printed on both streams.
    std::string run(const std::string& script, int* status = nullptr) {
        return run(world(), script, status);
    }
    // Taking the world as an argument lets a test use one with its own prefs store.
    std::string run(World& w, const std::string& script, int* status = nullptr) {
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        std::istringstream in(script);
        int s;
        {
            // The inner scope destroys the Console before its two files are read and closed.
            Console c(w, out, err);
            s = c.run(in);
        }
        if (status) *status = s;
        std::string text;
        // Normal output is collected before errors, whatever order they were written in. Rewinding
        // is needed because writing left the position at the end.
        for (std::FILE* f : {out, err}) {
            std::rewind(f);
            char buf[4096];
            // Appending exactly k bytes means the buffer needs no terminator, and longer output
            // arrives in pieces of up to 4096.
            size_t k;
            while ((k = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, k);
            std::fclose(f);
        }
        return text;
    }
};

TEST_F(ConsoleRun, LogPrintsTheLinesSinceItsLastCall) {
    load(R"({"objects": [{"name": "c", "components": [{"type": "Chatty"}]}]})");
    // The first log prints frames 1 and 2, the second only frame 3, and the third nothing.
    EXPECT_EQ(run("frames 2\nlog\nframes 1\nlog\nlog\n"), "frame 1\nframe 2\nframe 3\n");
}

TEST_F(ConsoleRun, StaticMembersAreReachedThroughTheTypeWithoutAnInstance) {
    EXPECT_EQ(
        run("get Chatty shared\nset Chatty shared 9\nget Chatty shared\ncall Chatty Twice 21\n"),
        "7\n9\n42\n");
    int status = 0;
    // Unlike the static members, n needs an instance, and this test loads no scene that has one.
    EXPECT_EQ(run("get Chatty n\n", &status),
              "error: line 1: no enabled Chatty to read 'n' from\n");
    EXPECT_EQ(status, 2);
    Chatty::shared = 7;
}

TEST_F(ConsoleRun, FirstFailingCommandStopsTheScript) {
    int status = 0;
    std::string out = run("# a comment\n\necho one\ncall Chatty Twice\necho two\n", &status);
    EXPECT_EQ(out, "one\nerror: line 4: too few arguments for 'Twice'\n");
    EXPECT_EQ(status, 2);
}

TEST_F(ConsoleRun, SecondsRoundsUpToWholeFramesWithoutOvershootingExactSteps) {
    // At about 1/60 s a frame this must give exactly 60, even if the division lands slightly
    // above. Later 0.25 / 0.1 = 2.5 rounds up to 3, giving 63.
    run("seconds 1\n");
    EXPECT_EQ(world().time().frame, 60u);
    run("frame-time 0.1\nseconds 0.25\n");
    EXPECT_EQ(world().time().frame, 63u);
}

TEST_F(ConsoleRun, FrameCountsAndFrameTimesThatOverflowAreRefused) {
    struct Case {
        const char* script;
        const char* printed;
    } cases[] = {
        {"seconds 1e30\n",
         "error: line 1: '1e30' seconds are more than 2147483647 frames of 0.016667 s\n"},
        {"frame-time 1e-9\nseconds 10\n",
         "error: line 2: '10' seconds are more than 2147483647 frames"},
        {"frame-time 1e300\n",
         "error: line 1: '1e300' is not a frame time above 0 and at most 86400 s\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        int status = 0;
        // Only the start is compared, since the second case leaves out the frame length at the end
        // of the message.
        EXPECT_THAT(run(c.script, &status), ::testing::StartsWith(c.printed));
        EXPECT_EQ(status, 2);
    }
    // None of the refused scripts advanced the world. The limit of 86400 itself is accepted, as
    // the next run shows.
    EXPECT_EQ(world().time().frame, 0u);
    run("frame-time 86400\nframes 1\n");
    EXPECT_EQ(world().time().unscaled_now, 86400.0);
}

TEST_F(ConsoleRun, EchoAloneIsAnEmptyLineAndErrorsQuoteAShortPrintablePart) {
    EXPECT_EQ(run("echo\necho  \necho x\n"), "\n\nx\n");
    std::string out = run("load \x01\x1b[2J" + std::string(100000, 'z') + "\n");
    EXPECT_THAT(out, ::testing::StartsWith("error: line 1: no scene called '\\x01\\x1b[2Jzzz"));
    // The name exceeds 100000 characters, so this bound shows that it was cut.
    EXPECT_LT(out.size(), 400u);
    EXPECT_THAT(out, ::testing::EndsWith("...\n"));
}

// A stream without line ends (/dev/zero on standard input) is refused at the cap, not read
// into memory for as long as it goes; a last line without its end is still a line.
TEST_F(ConsoleRun, ALineLongerThanTheCapEndsTheRun) {
    int status = 0;
    std::string out = run("echo a\n" + std::string(Console::kMaxLine + 1, '\0'), &status);
    EXPECT_EQ(out, "a\nerror: line 2: longer than " + std::to_string(Console::kMaxLine) +
                       " characters\n");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(run("echo " + std::string(Console::kMaxLine - 5, 'x')).size(), Console::kMaxLine - 4);
    EXPECT_EQ(run("echo b"), "b\n");
}

// A script's input is held to what a device could give: a look of 3e38 a frame carried the
// camera's angles out of a float's range; a stick past its edge is at its edge.
TEST_F(ConsoleRun, InputIsHeldToItsControlsRange) {
    load(R"({"objects": [{"name": "p", "components": [{"type": "PlayerInput"}]}]})");
    EXPECT_EQ(run("input look 3e38 -3e38\ninput lean -7\nframes 1\nget PlayerInput lookX\n"
                  "get PlayerInput lookY\nget PlayerInput leanAxis\n"),
              "1000\n-1000\n-1\n");
}

// A store that cannot save keys starting with "Lost", as a full disk would refuse them.
class LosingPrefs final : public PrefsStore {
public:
    int get(std::string_view key) const override { return kept_.get(key); }
    bool has(std::string_view key) const override { return kept_.has(key); }
    bool set(std::string_view key, int value) override {
        if (key.starts_with("Lost")) {
            // A later successful write does not clear this text, so only the returned false tells
            // a new loss from an old one.
            error_ = "could not save '" + std::string(key) + "'";
            return false;
        }
        return kept_.set(key, value);
    }
    bool set_all(std::span<const PrefsWrite> writes) override {
        // The whole batch is searched before anything is stored, so one refused key keeps out the
        // others too.
        for (const PrefsWrite& w : writes)
            if (w.key.starts_with("Lost")) return set(w.key, w.value);
        return kept_.set_all(writes);
    }
    const std::string& write_error() const override { return error_; }

private:
    MemoryPrefs kept_;
    std::string error_;
};

TEST_F(ConsoleRun, PrefsSetReportsItsOwnLostWriteOnly) {
    LosingPrefs store;
    // The store is declared before the world that points to it, so it is destroyed after it.
    World w(WorldConfig{1, {}, &store});
    // Each run goes on the same store, so an earlier loss is still on record.
    struct Case {
        const char* script;
        const char* printed;
        int status;
    } cases[] = {
        {"prefs set LostCoins 5\n", "error: line 1: could not save 'LostCoins'\n", 2},
        {"prefs set Coins 7\nprefs get Coins\n", "7\n", 0},
        {"prefs set Coins 7\n", "", 0}, // unchanged
        {"prefs set LostCoins 5\n", "error: line 1: could not save 'LostCoins'\n", 2},
        {"prefs set LostGun 1\n", "error: line 1: could not save 'LostGun'\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Starting at -1 shows that a status of 0 was really written by the run.
        int status = -1;
        EXPECT_EQ(run(w, c.script, &status), c.printed);
        EXPECT_EQ(status, c.status);
    }
}

} // namespace
