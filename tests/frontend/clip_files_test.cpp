// The committed sound files against what the clip table and the generator promise: every
// file decodes (they are Ogg Vorbis: what matters is what a player hears after decoding),
// loudness matches within a group, and each kind of gun sounds its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/frontend/vorbis.h"

using namespace outpost;

namespace {

// OUTPOST_DATA names the data directory. When it is unset the path is relative, so the test must
// run from the directory that holds "data".
std::string audio_dir() {
    const char* d = std::getenv("OUTPOST_DATA");
    return std::string(d ? d : "data") + "/audio";
}

// A file that can't be opened or decoded fails the test without ending it, so the caller still
// gets a SoundData back. When the open fails, read_sound is skipped and the message ends with an
// empty err.
SoundData read(const std::string& file) {
    std::ifstream in(audio_dir() + "/" + file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    SoundData d;
    std::string err;
    EXPECT_TRUE(in && read_sound(bytes.str(), d, err)) << file << ": " << err;
    return d;
}

// RMS of the loudest 50 ms, as the generator levels clips.
double loudness(const SoundData& d) {
    // At 22050 Hz the window is 1102 samples and the hop 220, so windows overlap by about four
    // fifths and a burst is not missed for straddling two of them.
    size_t n = static_cast<size_t>(d.rate / 20), hop = static_cast<size_t>(d.rate / 100);
    double best = 0;
    // The "at == 0" case lets a clip shorter than one window still be measured once.
    for (size_t at = 0; at + n <= d.samples.size() || at == 0; at += hop) {
        double sum = 0;
        for (size_t i = at; i < std::min(at + n, d.samples.size()); ++i)
            sum += double(d.samples[i]) * d.samples[i];
        // The sum is divided by the whole window even when the clip ends inside it, so a very
        // short clip counts as if padded with silence.
        best = std::max(best, sum / double(n));
        if (at + n > d.samples.size()) break;
    }
    return std::sqrt(best);
}

// Seconds until the sound has fallen 40 dB below its loudest 10 ms.
double audible_length(const SoundData& d) {
    // These windows do not overlap, and a remainder shorter than one window at the end is left
    // out.
    size_t n = static_cast<size_t>(d.rate / 100);
    std::vector<double> rms;
    for (size_t at = 0; at + n <= d.samples.size(); at += n) {
        double sum = 0;
        for (size_t i = at; i < at + n; ++i) sum += double(d.samples[i]) * d.samples[i];
        rms.push_back(std::sqrt(sum / double(n)));
    }
    double peak = *std::max_element(rms.begin(), rms.end());
    size_t last = 0;
    // A hundredth of the peak amplitude is 40 dB down. The last window above it counts, so a quiet
    // gap in the middle does not end the sound.
    for (size_t i = 0; i < rms.size(); ++i)
        if (rms[i] > peak * 0.01) last = i;
    // The end of the last loud window is what counts: at 22050 Hz, last = 49 gives 50 * 220 /
    // 22050, about 0.5 s.
    return double(last + 1) * double(n) / d.rate;
}

// Spectral centroid (Hz) of the first 4096 samples under a Hann window.
double centroid(const SoundData& d) {
    constexpr size_t N = 4096;
    // A clip shorter than N keeps zeros in the rest.
    std::vector<double> x(N, 0.0);
    for (size_t i = 0; i < N && i < d.samples.size(); ++i)
        x[i] = d.samples[i] * (0.5 - 0.5 * std::cos(2 * M_PI * double(i) / N));
    // Filled on the first call and kept for later ones. One period is enough, since k * i % N
    // wraps every higher frequency back into it.
    static std::vector<double> cosine, sine;
    if (cosine.empty())
        for (size_t i = 0; i < N; ++i) {
            cosine.push_back(std::cos(2 * M_PI * double(i) / N));
            sine.push_back(std::sin(2 * M_PI * double(i) / N));
        }
    double weighted = 0, total = 0;
    // Bin 0 is the constant offset, which has no pitch, and the bins above N / 2 mirror those
    // below for real input.
    for (size_t k = 1; k < N / 2; ++k) {
        double re = 0, im = 0;
        for (size_t i = 0; i < N; ++i) {
            re += x[i] * cosine[k * i % N];
            im -= x[i] * sine[k * i % N];
        }
        double mag = std::sqrt(re * re + im * im);
        // Bin k stands for k * rate / N Hz: at 22050 Hz, bin 100 is about 538 Hz.
        weighted += mag * double(k) * d.rate / N;
        total += mag;
    }
    return total > 0 ? weighted / total : 0;
}

// The clip's file and the files it plays in particular scenes.
std::vector<std::string> files_of(const nlohmann::json& e) {
    std::vector<std::string> files{e["file"].get<std::string>()};
    if (auto it = e.find("scenes"); it != e.end())
        for (const auto& f : *it) files.push_back(f.get<std::string>());
    return files;
}

// With exceptions turned off, a missing or malformed table comes back as a discarded value, which
// is not an object.
nlohmann::json table() {
    std::ifstream in(audio_dir() + "/clips.json");
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(ClipFiles, EveryFileOfTheTableIsShortMonoSoundAtTheGeneratorsRate) {
    nlohmann::json t = table();
    ASSERT_TRUE(t.is_object());
    for (auto& [name, e] : t.items()) {
        for (const std::string& f : files_of(e)) {
            SoundData d = read(f);
            EXPECT_EQ(d.rate, 22050) << f;
            EXPECT_EQ(d.channels, 1) << f;
            EXPECT_LE(d.frames(), 22050u * 8) << f << ": a short clip or loop";
            float peak = 0;
            for (float s : d.samples) peak = std::max(peak, std::fabs(s));
            EXPECT_GT(peak, 0.01f) << f << " is silent";
            EXPECT_LT(peak, 0.9f) << f;
        }
    }
}

TEST(ClipFiles, LoudnessMatchesWithinAGroup) {
    std::map<std::string, std::vector<std::pair<std::string, double>>> groups;
    nlohmann::json t = table();
    for (auto& [name, e] : t.items()) {
        std::vector<std::string> files = files_of(e);
        for (const std::string& f : files)
            groups[e.value("group", "")].push_back({f, loudness(read(f))});
    }
    for (const char* g : {"shot", "voice", "impact", "step", "gear"}) {
        const auto& clips = groups[g];
        // Indexing the map creates an empty list for a group the table lacks, so this stops the
        // test before minmax_element's results are dereferenced.
        ASSERT_GE(clips.size(), 2u) << g;
        auto [lo, hi] = std::minmax_element(clips.begin(), clips.end(),
                                            [](auto& a, auto& b) { return a.second < b.second; });
        // 3 dB is an amplitude ratio of about 1.41: 0.10 against 0.14 passes, 0.10 against 0.15
        // does not.
        EXPECT_LT(20 * std::log10(hi->second / lo->second), 3.0)
            << g << ": " << lo->first << " " << lo->second << ", " << hi->first << " "
            << hi->second;
    }
}

TEST(ClipFiles, EachKindOfGunSoundsItsOwn) {
    const char* kinds[] = {"pistol", "smg", "rifle", "shotgun", "marksman", "mg"};
    std::map<std::string, std::pair<double, double>> measured; // centroid, length
    nlohmann::json t = table();
    auto file_of = [&](const std::string& clip, const char* scene = nullptr) {
        const nlohmann::json& e = t[clip];
        return scene ? e["scenes"][scene].get<std::string>() : e["file"].get<std::string>();
    };
    for (const char* k : kinds) {
        SoundData d = read(file_of(std::string("shot_") + k));
        measured[k] = {centroid(d), audible_length(d)};
        std::printf("shot_%s: centroid %.0f Hz, audible %.2f s\n", k, measured[k].first,
                    measured[k].second);
    }
    // the snow base's huts answer a shot otherwise than the open desert: the sound after
    // the first quarter second differs by more than a decibel
    auto tail_db = [](const SoundData& d) {
        // A ratio of energies, so the clip's overall level cancels out: a hundredth of the energy
        // arriving late gives -20 dB.
        double all = 0, late = 0;
        for (size_t i = 0; i < d.samples.size(); ++i) {
            double e = double(d.samples[i]) * d.samples[i];
            all += e;
            if (i >= size_t(d.rate / 4)) late += e;
        }
        return 10 * std::log10(late / all);
    };
    for (const char* k : kinds) {
        double desert = tail_db(read(file_of(std::string("shot_") + k)));
        double snow = tail_db(read(file_of(std::string("shot_") + k, "Scene2")));
        EXPECT_GT(std::fabs(desert - snow), 1.0) << k << ": " << desert << " / " << snow;
    }
    // every two kinds differ by a fifth in brightness or in length
    for (const char* a : kinds)
        for (const char* b : kinds) {
            // Comparing as strings skips a kind against itself and the second visit to each pair.
            if (std::string(a) >= b) continue;
            auto [ca, la] = measured[a];
            auto [cb, lb] = measured[b];
            // Larger over smaller keeps both ratios at 1 or more, whichever kind comes first.
            // Centroids of 1000 and 1150 Hz give only 1.15, so the lengths would have to tell that
            // pair apart.
            double dc = std::max(ca, cb) / std::min(ca, cb),
                   dl = std::max(la, lb) / std::min(la, lb);
            EXPECT_TRUE(dc > 1.2 || dl > 1.2) << a << " and " << b << " sound alike: centroid "
                                              << ca << "/" << cb << ", length " << la << "/" << lb;
        }
}

} // namespace
