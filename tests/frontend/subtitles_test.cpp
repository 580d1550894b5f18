// The subtitles' state: which spoken line shows, its words and for how long.
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/frontend/subtitles.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

// A world with two clips, of which only "voice_go" has a line at first, and three sources at
// different distances from the listener. Tests start one-shots with say() and then call step(),
// since the shown lines are read after an update.
class SubtitleTest : public WorldTest {
protected:
    void SetUp() override {
        for (const char* name : {"voice_go", "click"}) {
            auto c = std::make_unique<AudioClip>();
            c->name = name;
            c->length = 0.4f;
            world().assets().put(std::move(c));
        }
        subs.add_line("voice_go", "Ally", "Go, go, go!");
        // A listener at the origin; a radio call, and agents' voices that fall to nothing at
        // 10 m, one 8 m off and one 10.5 m off.
        load(R"({"objects": [
          {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "AudioListener"}]},
          {"name": "Radio", "components": [{"type": "AudioSource"}]},
          {"name": "Near", "position": [8, 0, 0], "components": [
            {"type": "AudioSource", "spatial_blend": 1, "max_distance": 10, "rolloff": "Linear"}]},
          {"name": "Far", "position": [10.5, 0, 0], "components": [
            {"type": "AudioSource", "spatial_blend": 1, "max_distance": 10, "rolloff": "Linear"}]}]})");
        // This first update lets the tracker meet the sources while they are quiet. Without it a
        // test's first one-shot would count as begun before the tracker came, and would not show.
        frames(1);
        subs.update(world());
    }
    void say(const char* source, const char* clip) {
        std::string err;
        world().find(source)->get_component<AudioSource>()->play_one_shot(
            world().assets().find<AudioClip>(clip, err), 1);
    }
    // Updates after each single frame, as a running game would; a frame here is a sixtieth of a
    // second.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            subs.update(world());
        }
    }
    Subtitles subs;
};

TEST_F(SubtitleTest, AHeardLineShowsItsWordsForAsLongAsItTakesToReadThem) {
    // At 8 m the source is still within its reach of 10 m, so the line is heard.
    say("Near", "voice_go");
    step();
    ASSERT_EQ(subs.shown().size(), 1u);
    EXPECT_EQ(subs.shown()[0].who, "Ally");
    EXPECT_EQ(subs.shown()[0].text, "Go, go, go!");
    EXPECT_FLOAT_EQ(subs.shown()[0].length, 1.5f); // the clip is shorter than the reading
    step(80);                                      // 1.33 s
    EXPECT_EQ(subs.shown().size(), 1u);
    // 93 frames in all since the line was said, about 1.55 s, which is past its 1.5 s.
    step(12);
    EXPECT_TRUE(subs.shown().empty());
}

TEST_F(SubtitleTest, NothingShowsForAnUnknownClipAVoiceOutOfEarshotOrALineOfThePast) {
    // Two different reasons for silence: the click is within earshot but has no line yet, and the
    // voice has a line but plays 10.5 m away, beyond its reach of 10 m.
    say("Radio", "click");
    say("Far", "voice_go");
    step();
    EXPECT_TRUE(subs.shown().empty());
    // A source the tracker meets for the first time says nothing it began before.
    Subtitles late;
    late.add_line("voice_go", "Ally", "Go, go, go!");
    say("Radio", "voice_go");
    frames(1);
    // The first update of `late` comes after the one-shot began, so it takes the sound as already
    // past.
    late.update(world());
    EXPECT_TRUE(late.shown().empty());
    // Three at once: the newest two show.
    subs.add_line("click", "", "Click.");
    say("Radio", "voice_go");
    say("Radio", "click");
    say("Radio", "voice_go");
    step();
    ASSERT_EQ(subs.shown().size(), 2u);
    // The older of the two kept lines comes first: of call, click, call, the first call is dropped
    // and the click leads.
    EXPECT_EQ(subs.shown()[0].text, "Click.");
}

// Reads the data files themselves, from the directory in OUTPOST_DATA or else from "data" under
// the working directory, so it fails if neither holds them.
TEST(Subtitles, TheShippedLinesCoverEverySpokenClipAndABrokenTableIsRefused) {
    const char* d = std::getenv("OUTPOST_DATA");
    std::string audio = std::string(d ? d : "data") + "/audio/";
    Subtitles subs;
    std::string err;
    ASSERT_TRUE(subs.load(audio + "lines.json", err)) << err;
    std::ifstream in(audio + "clips.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json clips = nlohmann::json::parse(text.str());
    std::ifstream lin(audio + "lines.json");
    std::stringstream ltext;
    ltext << lin.rdbuf();
    nlohmann::json lines = nlohmann::json::parse(ltext.str());
    // A clip with no group falls back to an empty one and is passed over; only those in the group
    // "voice" need a line.
    for (const auto& [name, c] : clips.items())
        if (c.value("group", "") == "voice") {
            EXPECT_TRUE(lines.contains(name)) << name;
        }

    EXPECT_FALSE(subs.load(audio + "no_such_lines.json", err));
    EXPECT_NE(err.find("cannot read"), std::string::npos);
    std::string bad = ::testing::TempDir() + "/bad_lines.json";
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before load() opens it. The entry has a speaker but no text, and the message must
    // name the entry.
    std::ofstream(bad) << R"({"voice_go": {"who": "Ally"}})";
    EXPECT_FALSE(subs.load(bad, err));
    EXPECT_NE(err.find("'voice_go'"), std::string::npos) << err;
}

} // namespace
