#pragma once
// Floating-point numbers as text, the shortest form that reads back to the same value, and
// reading one back: what std::to_chars and std::from_chars do where the standard library has
// them for floating point. The browser's library does not, so the codec goes through these.
#include <string>
#include <string_view>

namespace outpost::codec {

// Appends the shortest text that reads back as v exactly, fixed or with an exponent
// ("1e+20", "0.001", "123.5"), whichever is shorter (fixed on a tie), as std::to_chars does.
void append_shortest(float v, std::string& out);
void append_shortest(double v, std::string& out);

// Reads the whole of s as a decimal number (a leading '-', no '+', no spaces, no hexadecimal)
// into out; false, leaving out as it is, when s is not one or is out of the type's range.
bool read_decimal(std::string_view s, float& out);
bool read_decimal(std::string_view s, double& out);

} // namespace outpost::codec
