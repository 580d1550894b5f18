/*
 * Nothing is kept between calls: the rectangles and the full-screen state are read anew from the
 * world's AdNetworks service, and a world without one yields an empty screen. Visible banners are
 * laid out first; the label, the time left and the close button are filled in just while the
 * simulation says the screen is taken. Lengths are scaled by one unit taken from the whole window,
 * while places are measured inside its cut-outs.
 */
#include "platform/frontend/ad_screen.h"

#include <algorithm>

#include "platform/engine/world.h"
#include "platform/sdk/ad_networks.h"

namespace outpost {

namespace {

constexpr float kBannerHeight = 50;
constexpr float kCloseSize = 64;
constexpr float kCloseMargin = 16;
constexpr float kCloseShare = 50.0f / 390.0f; // of the window's short side, at least

PixelBox banner_box(const pelico::BannerView::State& s, const PixelBox& area, float unit) {
    glm::vec2 window = area.size;
    glm::vec2 size{s.size.width, s.size.height > 0 ? s.size.height : kBannerHeight};
    if (s.size.kind != pelico::AdSize::Kind::Standard) size.y = kBannerHeight;
    size *= unit;
    // Set after the scaling, because the area's width is in window pixels already.
    if (s.size.width == pelico::AdSize::kFullWidth) size.x = window.x;
    size = glm::min(size, window);
    // The room left over places the banner: 320 wide in an area of 1280 leaves 960, so left is 0,
    // the middle 480 and right 960.
    glm::vec2 free = window - size;
    using P = pelico::AdPosition;
    float x = free.x * 0.5f, y = 0;
    switch (s.position) {
    case P::Top:
        break;
    case P::Bottom:
        y = free.y;
        break;
    case P::TopLeft:
        x = 0;
        break;
    case P::TopRight:
        x = free.x;
        break;
    case P::BottomLeft:
        x = 0;
        y = free.y;
        break;
    case P::BottomRight:
        x = free.x;
        y = free.y;
        break;
    case P::Center:
        y = free.y * 0.5f;
        break;
    }
    return {area.pos + glm::vec2(x, y), size};
}

} // namespace

bool AdScreen::covers(glm::vec2 p) const {
    return full || std::any_of(banners.begin(), banners.end(),
                               [&](const PixelBox& b) { return b.contains(p); });
}

bool full_screen_ad(const World& world) {
    AdNetworks* nets = world.service<AdNetworks>();
    return nets && nets->sim().screen_taken();
}

AdScreen ad_screen(const World& world, glm::vec2 window, Insets cutouts) {
    AdScreen out;
    AdNetworks* nets = world.service<AdNetworks>();
    if (!nets) return out;
    float unit = canvas_scale({1280, 720}, window);
    PixelBox area = inside_cutouts(window, cutouts);
    for (const auto& banner : nets->pelico().live_banners())
        if (banner->visible()) out.banners.push_back(banner_box(banner->state(), area, unit));
    const AdSimulation& sim = nets->sim();
    if (!sim.screen_taken()) return out;
    out.full = true;
    out.label = sim.shown_label();
    out.rewarded = out.label.find("rewarded") != std::string::npos;
    out.closing = sim.closing();
    out.seconds_left = std::max(0.0, sim.shown_length() - (sim.now() - sim.shown_since()));
    // With a short side of 780 pixels the button is at least 100 wide, however small the unit.
    float side = std::max(kCloseSize * unit, kCloseShare * std::min(window.x, window.y));
    float margin = kCloseMargin * unit;
    out.close = {{area.pos.x + area.size.x - side - margin, area.pos.y + margin}, {side, side}};
    return out;
}

} // namespace outpost
