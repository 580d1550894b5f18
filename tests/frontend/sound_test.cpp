#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/frontend/master_bus.h"
#include "platform/frontend/mixer.h"
#include "platform/frontend/rolloff.h"
#include "platform/frontend/sound_bank.h"
#include "platform/frontend/wav.h"
#include "support/temp_dir.h"
#include "support/world_fixture.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

// Builds a WAV file in memory. The samples are raw integers as stored, so 8-bit ones are unsigned
// with 128 as silence. An unrelated LIST chunk stands before the data, which makes every reading
// test also a test of skipping chunks.
std::string wav_bytes(int rate, int channels, int bits, int format,
                      const std::vector<int>& samples) {
    std::string data;
    // WAV numbers are little-endian: the low byte goes first, and the mask keeps the right bits of
    // negative samples too.
    for (int s : samples)
        for (int b = 0; b < bits / 8; ++b) data.push_back(static_cast<char>((s >> (8 * b)) & 0xFF));
    auto u32 = [](uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // These fields add up to the 16 bytes announced for the chunk. Bytes per second and bytes per
    // frame follow from the others: 22050 Hz, one channel, 16 bits give 44100 and 2.
    std::string fmt =
        u16(static_cast<uint16_t>(format)) + u16(static_cast<uint16_t>(channels)) +
        u32(static_cast<uint32_t>(rate)) + u32(static_cast<uint32_t>(rate * channels * bits / 8)) +
        u16(static_cast<uint16_t>(channels * bits / 8)) + u16(static_cast<uint16_t>(bits));
    // The LIST chunk holds 3 bytes, and RIFF chunks start on even offsets, so a zero byte follows
    // that its size does not count. A reader that forgets the padding would look for "data" one
    // byte too early.
    std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "LIST" + u32(3) + "abc" +
                       std::string(1, '\0') + "data" + u32(static_cast<uint32_t>(data.size())) +
                       data;
    return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

TEST(Wav, ReadsPcmOfEachWidthPastOtherChunks) {
    SoundData d;
    std::string err;
    ASSERT_TRUE(read_wav(wav_bytes(22050, 1, 16, 1, {0, 16384, -32768}), d, err)) << err;
    EXPECT_EQ(d.rate, 22050);
    EXPECT_EQ(d.channels, 1);
    // Samples are scaled to -1..1 by half the range of their width: 16384 / 32768 = 0.5. Likewise
    // (192 - 128) / 128 = 0.5 for 8 bits and 0x400000 / 0x800000 = 0.5 for 24 bits.
    EXPECT_EQ(d.samples, (std::vector<float>{0, 0.5f, -1}));
    ASSERT_TRUE(read_wav(wav_bytes(8000, 2, 8, 1, {128, 192, 0, 255}), d, err)) << err;
    EXPECT_EQ(d.frames(), 2u);
    EXPECT_FLOAT_EQ(d.samples[1], 0.5f);
    EXPECT_FLOAT_EQ(d.samples[2], -1);
    ASSERT_TRUE(read_wav(wav_bytes(48000, 1, 24, 1, {0x400000}), d, err)) << err;
    EXPECT_FLOAT_EQ(d.samples[0], 0.5f);
}

TEST(Wav, RefusesWhatItCannotPlay) {
    // The cuts below depend on this layout. The last 6 bytes are the samples, so dropping 4 leaves
    // the data chunk short; the first 36 bytes are the 12-byte RIFF header and the 24-byte format
    // chunk, with no data after them.
    std::string good = wav_bytes(22050, 1, 16, 1, {1, 2, 3});
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty", "", "not a RIFF WAVE"},
        {"another kind of file", "RIFF\4\0\0\0AVI ", "not a RIFF WAVE"},
        {"cut short in a chunk", good.substr(0, good.size() - 4), "runs past the end"},
        {"compressed samples", wav_bytes(22050, 1, 16, 2, {1}), "unsupported sample format"},
        {"six channels", wav_bytes(22050, 6, 16, 1, {1, 2, 3, 4, 5, 6}), "channels"},
        {"no data", good.substr(0, 36), "no data chunk"},
    };
    for (const Case& c : cases) {
        SoundData d;
        std::string err;
        EXPECT_FALSE(read_wav(c.bytes, d, err)) << c.what;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.what << ": " << err;
    }
}

TEST(Rolloff, FallsWithDistanceByItsCurve) {
    struct Case {
        Rolloff r;
        float d, want;
    } cases[] = {
        {Rolloff::Logarithmic, 0.5f, 1},
        {Rolloff::Logarithmic, 1, 1},
        {Rolloff::Logarithmic, 4, 0.25f},
        {Rolloff::Logarithmic, 1000, 1.0f / 500}, // holds its level past the maximum distance
        {Rolloff::Linear, 1, 1},
        {Rolloff::Linear, 250.5f, 0.5f},
        {Rolloff::Linear, 500, 0},
        {Rolloff::Linear, 900, 0},
        {Rolloff::Custom, 4, 0.25f},
        {Rolloff::Linear, NAN, 0},
    };
    // The minimum distance is 1 and the maximum 500. Logarithmic gives 1 / 4 = 0.25 at 4, and
    // Linear gives (500 - 250.5) / 499 = 0.5 halfway. Nearer than the minimum the gain stays 1,
    // and a distance that is not a number gives silence.
    for (const Case& c : cases)
        EXPECT_NEAR(rolloff_gain(c.r, c.d, 1, 500), c.want, 1e-5)
            << static_cast<int>(c.r) << " at " << c.d;
}

// A world with one source of a steady tone-free level (every sample 0.5), so loudness reads
// straight off the output.
class MixerTest : public WorldTest {
protected:
    static constexpr int kRate = 1000;
    void SetUp() override {
        put_clip("steady", 1.0f, std::vector<float>(kRate, 0.5f));
        std::vector<float> ramp(kRate);
        for (int i = 0; i < kRate; ++i)
            ramp[static_cast<size_t>(i)] = static_cast<float>(i) / kRate;
        put_clip("ramp", 1.0f, ramp);
    }
    void put_clip(const std::string& name, float length, std::vector<float> samples,
                  const std::string& group = "", int rate = kRate) {
        auto c = std::make_unique<AudioClip>();
        c->name = name;
        c->length = length;
        c->file = name + ".wav";
        c->group = group;
        world().assets().put(std::move(c));
        SoundData d;
        d.rate = rate;
        d.channels = 1;
        d.samples = std::move(samples);
        bank.put(name + ".wav", std::move(d));
    }
    // A clip of a second playing NAME.wav, whose sound the bank reads from its file.
    void put_file_clip(const std::string& name) {
        auto c = std::make_unique<AudioClip>();
        c->name = name;
        c->length = 1;
        c->file = name + ".wav";
        world().assets().put(std::move(c));
    }
    void scene(const std::string& source_fields, glm::vec3 at = {0, 0, 0}) {
        load(R"({"objects": [
          {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "AudioListener"}]},
          {"name": "Src", "position": [)" +
             std::to_string(at.x) + "," + std::to_string(at.y) + "," + std::to_string(at.z) +
             R"(], "components": [{"type": "AudioSource", )" + source_fields + "}]}]}");
    }
    AudioSource& src() { return *world().find("Src")->get_component<AudioSource>(); }
    // Mixes `n` output frames after taking the world's state; returns the last frame.
    glm::vec2 mix(size_t n = 2000) {
        Mixer::load(world(), bank); // as the sound output does, before its thread waits
        mixer.sync(world(), bank);
        out.assign(n * 2, 0);
        mixer.mix(out.data(), n);
        return {out[n * 2 - 2], out[n * 2 - 1]};
    }
    const AudioClip* clip(const std::string& name) {
        std::string err;
        return world().assets().find<AudioClip>(name, err);
    }
    SoundBank bank{"/nonexistent"};
    Mixer mixer{kRate};
    std::vector<float> out;
};

TEST_F(MixerTest, PlaysAtTheSourceVolumeUnderTheMasterVolume) {
    scene(R"("clip": "steady", "loop": true, "volume": 0.8)");
    glm::vec2 s = mix(); // gains have settled by the end
    EXPECT_NEAR(s.x, 0.4f, 1e-3);
    EXPECT_NEAR(s.y, 0.4f, 1e-3);
    AudioListener::volume = 0.5f;
    s = mix();
    EXPECT_NEAR(s.x, 0.2f, 1e-3);
    src().mute = true;
    EXPECT_NEAR(mix().x, 0, 1e-3);
}

TEST_F(MixerTest, PositionalSoundFadesWithDistanceAndPansToItsSide) {
    // the camera looks along +z; +x is on its right
    scene(
        R"("clip": "steady", "loop": true, "spatial_blend": 1, "rolloff": "Linear", "min_distance": 1, "max_distance": 9)",
        {5, 0, 0});
    glm::vec2 s = mix();
    EXPECT_NEAR(s.x, 0, 1e-3);                         // all in the right ear
    // The gain at 5 is (9 - 5) / (9 - 1) = 0.5, the sample is 0.5, and panning fully to one side
    // raises that ear by the square root of 2.
    EXPECT_NEAR(s.y, 0.5f * 0.5f * 1.41421356f, 1e-3); // half way to silence
    src().spatial_blend = 0;
    s = mix();
    EXPECT_NEAR(s.x, 0.5f, 1e-3);
    EXPECT_NEAR(s.y, 0.5f, 1e-3);
    src().transform().set_position({0, 0, 20}); // out of reach, but not positional any more
    EXPECT_NEAR(mix().x, 0.5f, 1e-3);
    src().spatial_blend = 1;
    EXPECT_NEAR(mix().y, 0, 1e-3);
}

TEST_F(MixerTest, FollowsTheSourcesClockAndItsPitch) {
    // frames of 0.1 s, and 100 output frames mixed after each, as the window keeps pace
    auto step = [&] {
        frames(1, 0.1);
        mix(100);
    };
    // at half volume, under the master bus's ceiling
    scene(R"("clip": "ramp", "play_on_awake": false, "volume": 0.5)");
    src().play();
    src().time = 0.5f; // a sound already half way through starts half way
    mix(100);
    EXPECT_NEAR(out[0], 0.5f * 0.5f, 0.01f);
    src().pitch = 2; // twice as fast through the ramp
    step();
    // The first 100 frames brought the voice from 0.5 to 0.6. At pitch 2 the last frame of this
    // step lies at 0.6 + 2 * 0.099 = 0.798 on the ramp, halved by the volume.
    EXPECT_NEAR(out[198], 0.5f * (0.6f + 2 * 0.099f), 0.01f);
    step();
    EXPECT_NEAR(out[198], 0.5f * (0.8f + 2 * 0.099f), 0.01f);
    step(); // the source's clock has passed the clip's end
    EXPECT_FALSE(src().playing);
    EXPECT_EQ(mixer.voice_count(), 0u);
    EXPECT_EQ(out[198], 0);
    // play() starts it from the beginning though the clocks are close (the old voice
    // fades out and ends at its own end)
    src().pitch = 1;
    src().play();
    step();
    src().play();
    mix(900);
    // Frame 899 reads 0.899 on the ramp, which holds only if the second play() began a new voice
    // at 0.
    EXPECT_NEAR(out[1798], 0.5f * 0.899f, 0.01f);
}

TEST_F(MixerTest, OneShotsPlayOverTheClipAndStopEndsEverything) {
    scene(R"("clip": "steady", "loop": true, "volume": 0.5)");
    mix();
    std::string err;
    src().play_one_shot(world().assets().find<AudioClip>("steady", err), 1);
    // The one-shot waits at the source until the next sync, so the mixer still has just the
    // looping voice.
    EXPECT_EQ(mixer.voice_count(), 1u);
    glm::vec2 s = mix(200);
    EXPECT_EQ(mixer.voice_count(), 2u);
    EXPECT_NEAR(s.x, 0.25f + 0.25f, 1e-3); // each at the source's volume
    s = mix(200);                          // the same one-shot does not start twice
    EXPECT_EQ(mixer.voice_count(), 2u);
    src().stop();
    mix(2000);
    EXPECT_NEAR(out[3998], 0, 1e-3);
    EXPECT_EQ(mixer.voice_count(), 0u);
}

TEST_F(MixerTest, ASourceThatGoesFallsSilent) {
    scene(R"("clip": "steady", "loop": true)");
    mix();
    world().destroy(world().find("Src"));
    // No world frame runs in between: the sync alone has to notice that the source is gone and end
    // its looping voice.
    mix();
    EXPECT_EQ(mixer.voice_count(), 0u);
    EXPECT_NEAR(out[3998], 0, 1e-3);
}

TEST_F(MixerTest, AClipWithoutItsFileIsReportedOnceAndPlaysNothing) {
    put_file_clip("lost");
    scene(R"("clip": "lost", "loop": true)");
    mix();
    mix();
    EXPECT_EQ(mixer.voice_count(), 0u);
    auto errors = bank.take_errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot be read"), std::string::npos) << errors[0];
}

// The sound output's thread waits while sync() runs: a file read and decoded there (a big one
// takes a second) would stall the sound, so files are read by load() beforehand.
TEST_F(MixerTest, SyncReadsNoFileLoadDoesBeforehand) {
    test::TempDir dir;
    {
        std::ofstream f(dir.file("disk.wav"), std::ios::binary);
        f << wav_bytes(kRate, 1, 16, 1, std::vector<int>(kRate, 8192));
    }
    put_file_clip("disk");
    scene(R"("clip": "disk", "loop": true)");
    SoundBank files{dir.path()};
    Mixer m{kRate};
    m.sync(world(), files);
    EXPECT_EQ(m.voice_count(), 0u);
    Mixer::load(world(), files);
    EXPECT_TRUE(files.take_errors().empty());
    m.sync(world(), files);
    EXPECT_EQ(m.voice_count(), 1u);
}

TEST_F(MixerTest, AFarShotArrivesLateAndAPointOneShotIsHeardFromItsPoint) {
    // 68 m away: a fifth of a second late, 200 output frames
    scene(R"("spatial_blend": 1, "rolloff": "Linear", "max_distance": 1000)", {0, 0, 68});
    mix();
    src().play_one_shot(clip("steady"));
    mix(400);
    // Sound at 340 m/s needs 68 / 340 = 0.2 s, so frame 190 is still silent. Frame 260 leaves the
    // voice 60 frames to fade in.
    EXPECT_EQ(out[2 * 190], 0);
    EXPECT_GT(out[2 * 260], 0.2f);
    // a source that is not positional plays a one-shot at a point on that point's side
    src().spatial_blend = 0;
    src().transform().set_position({0, 0, 0});
    src().stop();
    mix();
    src().play_one_shot_at(clip("steady"), {1, 0, 0});
    mix(400);
    EXPECT_NEAR(out[2 * 399], 0, 1e-3); // left
    EXPECT_GT(out[2 * 399 + 1], 0.5f);  // right
}

TEST_F(MixerTest, FiftySoundsAtOnceStayUnderTheCeiling) {
    std::string objects;
    for (int i = 0; i < 50; ++i)
        objects += R"(, {"name": "S)" + std::to_string(i) +
                   R"(", "components": [{"type": "AudioSource", "clip": "steady", "loop": true}]})";
    load(
        R"({"objects": [{"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]})" +
        objects + "]}");
    mix(3000); // each alone at 0.5: 25 in all
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    // The peak is taken over the whole output, so the ceiling has to hold from the first loud
    // frame and not just after the level has settled.
    EXPECT_LE(peak, MasterBus::kCeiling);
    EXPECT_GT(out[5998], 0.8f); // turned down to the ceiling, not to silence
}

TEST_F(MixerTest, ASpokenLineDucksTheRestForAsLongAsItLasts) {
    // The line is silent itself, so the drop in the output is the ducking and nothing else. At 500
    // frames long it is still playing at the end of the 400 mixed below.
    put_clip("line", 0.5f, std::vector<float>(kRate / 2, 0.0f), "voice");
    scene(R"("clip": "steady", "loop": true, "volume": 0.8)");
    EXPECT_NEAR(mix().x, 0.4f, 1e-3);
    src().play_one_shot(clip("line"));
    EXPECT_NEAR(mix(400).x, 0.4f * MasterBus::kDucked, 0.01f);
    mix(2000); // the line has ended: back up
    EXPECT_NEAR(out[3998], 0.4f, 0.01f);
}

TEST_F(MixerTest, FarSoundsAreDuller) {
    // the highest tone there is at 22.05 kHz, from 5 m and from 100 m at the same level
    constexpr int kHigh = 22050;
    std::vector<float> buzz(kHigh);
    // Samples that change sign every time make a tone at half the sample rate, 11025 Hz, which a
    // low-pass filter weakens most.
    for (size_t i = 0; i < buzz.size(); ++i) buzz[i] = i % 2 ? 0.5f : -0.5f;
    put_clip("buzz", 1.0f, buzz, "", kHigh);
    Mixer hi{kHigh};
    auto swing = [&](float z) {
        // The minimum distance of 200 keeps the rolloff at full level for both 5 m and 100 m, so a
        // smaller swing can only come from the dulling.
        scene(R"("clip": "buzz", "loop": true, "spatial_blend": 1, "min_distance": 200)",
              {0, 0, z});
        hi.sync(world(), bank);
        out.assign(4000, 0);
        hi.mix(out.data(), 2000);
        // Neighbouring frames of the left ear: undulled they are 0.5 and -0.5, a swing of 1.
        return std::fabs(out[3998] - out[3996]);
    };
    float near = swing(5), far = swing(100);
    EXPECT_GT(near, 0.9f);
    EXPECT_LT(far, 0.5f * near);
}

TEST(SoundBank, PlaysTheFileOfTheScene) {
    SoundBank bank{"/nonexistent"};
    SoundData a, b;
    a.rate = b.rate = 1000;
    a.channels = b.channels = 1;
    a.samples = {0.1f};
    b.samples = {0.2f, 0.2f};
    bank.put("shot.wav", a);
    bank.put("shot_snow.wav", b);
    AudioClip c;
    c.name = "shot";
    c.file = "shot.wav";
    c.scenes["Scene2"] = "shot_snow.wav";
    // The two files differ in length, so the frame count shows which was picked. Scene1 has no
    // entry of its own and falls back to the clip's usual file, as does a call without a scene.
    EXPECT_EQ(bank.get(c, "Scene1")->frames(), 1u);
    EXPECT_EQ(bank.get(c, "Scene2")->frames(), 2u);
    EXPECT_EQ(bank.get(c)->frames(), 1u);
}

} // namespace
