// The shipped sound's compressed form: Ogg Vorbis decoded whole or streamed, and what the
// mixer makes of a streamed loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/world.h"
#include "platform/frontend/mixer.h"
#include "platform/frontend/sound_bank.h"
#include "platform/frontend/sound_stream.h"
#include "platform/frontend/vorbis.h"
#include "support/world_fixture.h"

using namespace outpost;

namespace {

std::string audio_dir() {
    const char* d = std::getenv("OUTPOST_DATA");
    return std::string(d ? d : "data") + "/audio";
}

std::string bytes_of(const std::string& file) {
    std::ifstream in(audio_dir() + "/" + file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(Vorbis, StreamingReadsTheSameSamplesAsDecodingWholeWhereverItJumps) {
    std::string bytes = bytes_of("music_fight.ogg");
    ASSERT_TRUE(is_vorbis(bytes));
    SoundData whole, streamed;
    std::string err;
    ASSERT_TRUE(read_vorbis(bytes, whole, err)) << err;
    EXPECT_EQ(whole.rate, 22050);
    EXPECT_EQ(whole.channels, 1);
    EXPECT_NEAR(static_cast<double>(whole.frames()) / whole.rate, 7.27, 0.05);
    ASSERT_TRUE(open_vorbis_stream(std::make_shared<const std::string>(bytes), streamed, err))
        << err;
    EXPECT_TRUE(streamed.streamed());
    EXPECT_TRUE(streamed.samples.empty()); // nothing decoded yet
    EXPECT_EQ(streamed.frames(), whole.frames());
    SoundStream s(streamed);
    // straight through, across every block
    for (size_t i = 0; i < whole.frames(); ++i) ASSERT_FLOAT_EQ(s.at(i, 0), whole.samples[i]) << i;
    // a loop's end and start in turn, then jumps back and forth
    size_t n = whole.frames();
    for (size_t i : {n - 1, size_t{0}, n - 1, size_t{1}, size_t{50000}, size_t{3000}, size_t{3001},
                     n / 2, size_t{2047}, size_t{2048}})
        EXPECT_NEAR(s.at(i, 0), whole.samples[i], 1e-6) << i;
}

TEST(Vorbis, ADamagedFileIsAnErrorNotACrash) {
    std::string good = bytes_of("click.ogg");
    SoundData d;
    std::string err;
    ASSERT_TRUE(read_sound(good, d, err)) << err;
    EXPECT_GT(d.frames(), 0u);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"only the magic", "OggS"},
        {"the first page alone", good.substr(0, 58)},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"garbage after the magic", "OggS" + std::string(4000, '\x5a')},
    };
    for (const Case& c : cases) {
        SoundData out;
        err.clear();
        bool ok = read_sound(c.bytes, out, err);
        // a stream cut in half still holds its first pages: it decodes as far as it goes
        if (ok) {
            EXPECT_LT(out.frames(), d.frames()) << c.what;
        } else {
            EXPECT_FALSE(err.empty()) << c.what;
        }
        SoundData s;
        if (open_vorbis_stream(std::make_shared<const std::string>(c.bytes), s, err)) {
            SoundStream st(s);
            for (size_t i = 0; i < s.frames(); i += 97) (void)st.at(i, 0); // silence, never a crash
        }
    }
    // a byte changed on the way, or the file cut short: refused before the decoder sees it
    std::string changed = good;
    changed[changed.size() / 2] = static_cast<char>(changed[changed.size() / 2] ^ 0x20);
    err.clear();
    EXPECT_FALSE(read_sound(changed, d, err));
    EXPECT_NE(err.find("checksum"), std::string::npos) << err;
    err.clear();
    EXPECT_FALSE(read_sound(good.substr(0, good.size() - 1), d, err));
    EXPECT_NE(err.find("cut short"), std::string::npos) << err;
    EXPECT_FALSE(read_sound("RIFF", d, err)); // the WAV reader still answers for its own
}

namespace {

// The same loop played by a source from the bank, streamed or decoded whole.
class StreamedLoop : public outpost::testing::WorldTest {
protected:
    std::vector<float> play(bool stream_it, size_t count) {
        auto c = std::make_unique<AudioClip>();
        c->name = "loop";
        c->length = 7.27f;
        c->file = "music_fight.ogg";
        c->group = stream_it ? "music" : "shot";
        world().assets().put(std::move(c));
        SoundBank bank(audio_dir());
        load(R"({"objects": [
          {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "AudioListener"}]},
          {"name": "Src", "components": [{"type": "AudioSource", "clip": "loop", "loop": true, "play_on_awake": true}]}]})");
        frames(1);
        Mixer mixer(48000);
        Mixer::load(world(), bank);
        mixer.sync(world(), bank);
        EXPECT_TRUE(bank.take_errors().empty());
        std::vector<float> out(count * 2);
        for (size_t at = 0; at < count; at += 1024)
            mixer.mix(out.data() + at * 2, std::min<size_t>(1024, count - at));
        return out;
    }
};

TEST_F(StreamedLoop, SoundsAsTheDecodedLoopAcrossItsEnd) {
    // 16 s at 48 kHz: the 7.3 s loop comes round twice
    std::vector<float> decoded = play(false, 48000 * 16);
    std::vector<float> streamed = play(true, 48000 * 16);
    double energy = 0;
    for (size_t i = 0; i < decoded.size(); ++i) {
        ASSERT_NEAR(streamed[i], decoded[i], 1e-5) << i;
        energy += double(decoded[i]) * decoded[i];
    }
    EXPECT_GT(energy, 100); // it played
}

} // namespace
