/*
 * Supplies the reflection table for AdPosition and the words that the journal and status lines use
 * for sizes and positions. position_name() reads that same table, so a name is written in one
 * place.
 */
#include "platform/sdk/pelico_types.h"

namespace outpost {

template <>
const EnumInfo& enum_info<pelico::AdPosition>() {
    // The numbers are repeated by hand from the enum and must match it. A position 7 added only to
    // the enum would print as "7".
    static const EnumInfo e{"AdPosition",
                            {{"Top", 0},
                             {"Bottom", 1},
                             {"TopLeft", 2},
                             {"TopRight", 3},
                             {"BottomLeft", 4},
                             {"BottomRight", 5},
                             {"Center", 6}}};
    return e;
}

namespace pelico {

const char* size_name(const AdSize& s) {
    switch (s.kind) {
    case AdSize::Kind::Standard:
        return "standard";
    case AdSize::Kind::Smart:
        return "smart";
    case AdSize::Kind::AnchoredAdaptive:
        return "adaptive";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "standard";
}

std::string position_name(AdPosition p) {
    const std::string* n = enum_info<AdPosition>().name_of(static_cast<int>(p));
    return n ? *n : std::to_string(static_cast<int>(p));
}

} // namespace pelico
} // namespace outpost
