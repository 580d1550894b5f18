#pragma once
#include <string>

#include "platform/engine/reflect/type_desc.h"

// Plain values of the simulated primary ad network.
namespace outpost::pelico {

// Where a banner sits on the screen.
enum class AdPosition : int {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

struct AdSize {
    enum class Kind : int { Standard, Smart, AnchoredAdaptive };
    static constexpr int kFullWidth = -1;

    Kind kind = Kind::Standard;
    int width = 320;
    int height = 50;

    static AdSize banner() { return {Kind::Standard, 320, 50}; }
    // As wide as the screen; its height follows the screen's.
    static AdSize smart_banner() { return {Kind::Smart, kFullWidth, 0}; }
    // Anchored adaptive for the orientation the screen has now; the network picks the height.
    static AdSize current_orientation_anchored_adaptive(int width) {
        return {Kind::AnchoredAdaptive, width, 0};
    }
};

const char* size_name(const AdSize& s);
std::string position_name(AdPosition p);

// What a load asks for. The game sends it empty: no keywords, no targeting, no test devices.
struct AdRequest {
    class Builder {
    public:
        AdRequest build() const { return {}; }
    };
};

struct EventArgs {};

struct AdFailedToLoadEventArgs {
    std::string message;
};

struct Reward {
    std::string type;
    double amount = 0;
};

} // namespace outpost::pelico

namespace outpost {
template <>
const EnumInfo& enum_info<pelico::AdPosition>();
} // namespace outpost
