/*
 * Converts floats and doubles to short text and back with the C library's printf and strtod
 * families. Writing tries more and more digits until the text reads back equal, then lays those
 * digits out in two ways and keeps the shorter. Reading screens the text first and then demands
 * that the whole of it was consumed.
 */
#include "platform/engine/reflect/float_text.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace outpost::codec {

namespace {

// The unused second argument picks the overload. A float must be read with strtof: going through a
// double would round twice and could land on a neighbour.
double read_back(const char* s, float) {
    return std::strtof(s, nullptr);
}
double read_back(const char* s, double) {
    return std::strtod(s, nullptr);
}

template <class T>
void append_shortest_of(T v, std::string& out) {
    if (std::isnan(v)) {
        out += std::signbit(v) ? "-nan" : "nan";
        return;
    }
    if (std::isinf(v)) {
        out += v < 0 ? "-inf" : "inf";
        return;
    }
    // Zero is handled apart to keep its sign, which a comparison with 0 cannot see.
    if (v == 0) {
        out += std::signbit(v) ? "-0" : "0";
        return;
    }
    // The fewest significant digits that read back exactly, in d.ddde±x form.
    char sci[48];
    // max_digits10 digits always suffice, so the loop ends with text that reads back.
    for (int digits = 1; digits <= std::numeric_limits<T>::max_digits10; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(v));
        if (static_cast<T>(read_back(sci, T{})) == v) break;
    }
    std::string_view text = sci;
    bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    size_t e = text.find('e');
    int exponent = std::atoi(text.data() + e + 1);
    std::string mantissa; // the significant digits alone
    for (char c : text.substr(0, e))
        if (c != '.') mantissa += c;
    int n = static_cast<int>(mantissa.size());

    std::string fixed;
    // The float 1073741824 needs just the digits 10737418, with exponent 9; padding would print
    // 1073741800.
    if (exponent >= n - 1) {
        // A whole number is written out exactly, not as its shortest digits padded with zeros.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(v)));
        fixed = whole;
    } else if (exponent >= 0) {
        // For 123.5 the digits are 1235 and the exponent is 2, so the point goes after three
        // digits.
        fixed = mantissa.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                mantissa.substr(static_cast<size_t>(exponent + 1));
    } else {
        fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
    }
    std::string scientific = mantissa.substr(0, 1);
    if (n > 1) scientific += "." + mantissa.substr(1);
    char exp_text[16];
    std::snprintf(exp_text, sizeof exp_text, "e%c%02d", exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    scientific += exp_text;

    if (negative) out += '-';
    // 0.001 ties with 1e-03 at five characters and stays fixed, while 100000 loses to 1e+05.
    out += fixed.size() <= scientific.size() ? fixed : scientific;
}

template <class T>
bool read_decimal_of(std::string_view s, T& out) {
    // strtod is looser than the text the codec accepts: it skips spaces and takes '+', hex and
    // "infinity", so those are turned away here first.
    std::string_view body = s;
    if (!body.empty() && body.front() == '-') body.remove_prefix(1);
    // This also refuses "nan", "inf" and a second minus sign.
    if (body.empty() ||
        !(std::isdigit(static_cast<unsigned char>(body.front())) || body.front() == '.'))
        return false;
    if (body.size() > 1 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) return false;
    std::string text(s);
    char* end = nullptr;
    errno = 0;
    T v;
    if constexpr (std::is_same_v<T, float>)
        v = std::strtof(text.c_str(), &end);
    else
        v = std::strtod(text.c_str(), &end);
    // Catches trailing text, and a lone "." where nothing was converted.
    if (end != text.c_str() + text.size()) return false;
    // ERANGE can also accompany a tiny but nonzero result, which is kept.
    if (errno == ERANGE && (std::isinf(v) || v == 0)) return false;
    out = v;
    return true;
}

} // namespace

void append_shortest(float v, std::string& out) {
    append_shortest_of(v, out);
}
void append_shortest(double v, std::string& out) {
    append_shortest_of(v, out);
}
bool read_decimal(std::string_view s, float& out) {
    return read_decimal_of(s, out);
}
bool read_decimal(std::string_view s, double& out) {
    return read_decimal_of(s, out);
}

} // namespace outpost::codec
