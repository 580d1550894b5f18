#pragma once
// Refusals of field values that cannot work, for Describe::field(name, member, valid).
#include <string>
#include <type_traits>

#include "platform/engine/reflect/codec.h"

namespace outpost {

namespace valid_detail {
template <class V>
bool refuse(const V& v, const char* rule, std::string& err) {
    err = std::string("must be ") + rule + ", got ";
    if constexpr (std::is_same_v<V, int>)
        err += std::to_string(v);
    else
        codec::print_float(static_cast<float>(v), err);
    return false;
}
} // namespace valid_detail

template <class V>
bool above_zero(const V& v, std::string& err) {
    return v > 0 || valid_detail::refuse(v, "above 0", err);
}

template <class V>
bool zero_or_more(const V& v, std::string& err) {
    return v >= 0 || valid_detail::refuse(v, "0 or more", err);
}

} // namespace outpost
