/*
 * Gives reflection the names and numbers of the modes, which must match the enum.
 */
#include "kits/fps/MeshDisplay.h"

namespace outpost {

template <>
const EnumInfo& enum_info<MeshDisplay>() {
    static const EnumInfo e{"MeshDisplay", {{"Drawn", 0}, {"ShadowsOnly", 1}, {"Hidden", 2}}};
    return e;
}

} // namespace outpost
