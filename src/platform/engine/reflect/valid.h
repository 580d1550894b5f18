/*
 * Validators that return true for a usable value, or false with a message showing the refused one.
 */
#pragma once
// Refusals of field values that cannot work, for Describe::field(name, member, valid).
#include <string>

#include "platform/engine/reflect/codec.h"

namespace outpost {

template <class V>
bool above_zero(const V& v, std::string& err) {
    // Written as a positive test so that NaN, which fails every comparison, is refused; 0 is
    // refused too.
    if (v > 0) return true;
    err = "must be above 0, got ";
    if constexpr (std::is_same_v<V, int>)
        err += std::to_string(v);
    else
        codec::print_float(static_cast<float>(v), err);
    return false;
}

template <class V>
bool zero_or_more(const V& v, std::string& err) {
    // Takes 0, but still refuses NaN.
    if (v >= 0) return true;
    err = "must be 0 or more, got ";
    if constexpr (std::is_same_v<V, int>)
        err += std::to_string(v);
    else
        codec::print_float(static_cast<float>(v), err);
    return false;
}

} // namespace outpost
