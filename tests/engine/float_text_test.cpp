// The browser's path for floating-point text must print and read exactly what the standard
// library's to_chars and from_chars do here.
#include <charconv>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

#include "platform/engine/reflect/float_text.h"

namespace outpost::codec {
namespace {

// Called without a format or a precision, to_chars writes the shortest digits that read back to
// the same value. It adds no terminator, so r.ptr alone marks where the text ends.
template <class T>
std::string std_text(T v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

template <class T>
std::string ours(T v) {
    std::string s;
    append_shortest(v, s);
    return s;
}

TEST(FloatText, PrintsAsToCharsDoes) {
    // The edges of the format are here: 1e-45f rounds to the smallest subnormal, 3.4028235e38f is
    // the largest finite float, and -0.0f has to keep its sign.
    const float floats[] = {1.0f,          -1.0f,
                            0.1f,          0.5f,
                            100.0f,        123.456f,
                            1e20f,         1e-5f,
                            1e-4f,         1234567.0f,
                            12345678.0f,   1e7f,
                            3.4028235e38f, 1.17549435e-38f,
                            1e-45f,        -0.0f,
                            0.0f,          std::numeric_limits<float>::infinity(),
                            0.30000001f,   16777216.0f};
    for (float v : floats) EXPECT_EQ(ours(v), std_text(v)) << std_text(v);
    const double doubles[] = {
        0.1,  1.0 / 3.0, 1e100,    5e-324, 1.7976931348623157e308, 123456789012.5, 1e15,
        1e16, 1e17,      0.000123, -2.5e-7};
    for (double v : doubles) EXPECT_EQ(ours(v), std_text(v)) << std_text(v);

    // Any bit pattern, across the whole range of exponents.
    std::mt19937 rng(7);
    // The generator has a fixed seed, so a failing value turns up again on the next run, and the
    // message prints its bits.
    for (int i = 0; i < 20000; ++i) {
        uint32_t bits = rng();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // A NaN ends the round here, before any bits are drawn for the double.
        if (std::isnan(f)) continue;
        ASSERT_EQ(ours(f), std_text(f)) << bits;
        uint64_t bits64 = (uint64_t(rng()) << 32) | rng();
        double d;
        std::memcpy(&d, &bits64, sizeof d);
        if (std::isnan(d)) continue;
        ASSERT_EQ(ours(d), std_text(d)) << bits64;
    }
}

TEST(FloatText, ReadsWhatFromCharsReads) {
    const char* words[] = {"1",    "-1",    "0.5",          ".5",   "5.",    "1e3",
                           "1E-3", "-0",    "3.4028235e38", "1e39", "1e-50", "1e-40",
                           "",     "-",     "+1",           " 1",   "1 ",    "0x10",
                           "1e",   "1.2.3", "abc",          "--1",  "12abc", "007"};
    for (const char* w : words) {
        std::string_view s = w;
        // Both start at -7, a value that no word in the list spells, so a write by a failed read
        // shows up.
        float expected = -7.0f, got = -7.0f;
        auto r = std::from_chars(s.data(), s.data() + s.size(), expected);
        bool std_ok = r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
        // from_chars accepts a leading part: "12abc" stores 12 and stops at 'a'. That counts as a
        // failure here, so -7 is put back, and read_decimal must then have left its output alone.
        if (!std_ok) expected = -7.0f;
        EXPECT_EQ(read_decimal(s, got), std_ok) << '"' << w << '"';
        EXPECT_EQ(got, expected) << '"' << w << '"';
    }
    double d = 0;
    EXPECT_TRUE(read_decimal("2.5e-7", d));
    EXPECT_EQ(d, 2.5e-7);
    EXPECT_FALSE(read_decimal("1e400", d));
}

} // namespace
} // namespace outpost::codec
