/*
 * Draws the simulated ads from the AdScreen that ad_screen() works out for the current world and
 * window, keeping no state between frames. Banners are issued first and a full-screen ad after
 * them. The places of the banners and the close button come from that AdScreen; the rest is sized
 * in fractions of the window or strip.
 */
#include "platform/render/ad_overlay.h"

#include <cmath>
#include <string>

#include "platform/frontend/ad_screen.h"
#include "platform/render/quad_batch.h"
#include "platform/render/ui_renderer.h"

namespace outpost::render {

namespace {

const glm::vec4 kInk{0.96f, 0.95f, 0.9f, 1};
const glm::vec4 kAccent{0.95f, 0.7f, 0.15f, 1};

void banner(FrameContext& f, const PixelBox& b) {
    f.quads.gradient(b, {0.93f, 0.93f, 0.9f, 1}, {0.8f, 0.82f, 0.84f, 1});
    f.quads.quad({{b.pos.x, b.pos.y + b.size.y - 2}, {b.size.x, 2}}, {0.4f, 0.4f, 0.45f, 1});
    // A strip 50 pixels high gets a tag 45 wide and 38 high: the 12 taken off leaves 6 above and
    // below.
    PixelBox tag{b.pos + glm::vec2(6), {b.size.y * 0.9f, b.size.y - 12}};
    f.quads.quad(tag, kAccent);
    f.text.text(tag, "Ad", tag.size.y * 0.5f, {0.1f, 0.1f, 0.1f, 1});
    f.text.text(b, "Sponsored: try the other games of the studio", b.size.y * 0.38f,
                {0.15f, 0.17f, 0.2f, 1});
}

std::string countdown(const AdScreen& ad) {
    if (ad.closing) return "Closing...";
    // Rounded up, so 0.2 seconds left still reads "1 s" and the final wording waits until the time
    // has run out.
    auto s = static_cast<long long>(std::ceil(ad.seconds_left));
    if (s <= 0) return ad.rewarded ? "Reward earned" : "Ending";
    std::string n = std::to_string(s) + " s";
    return ad.rewarded ? "Reward in " + n : "Ends in " + n;
}

void full_screen(FrameContext& f, const AdScreen& ad) {
    glm::vec2 w = f.window;
    f.quads.gradient({{0, 0}, w}, {0.18f, 0.1f, 0.3f, 1}, {0.05f, 0.05f, 0.12f, 1});
    f.quads.quad({{w.x * 0.2f, w.y * 0.25f}, {w.x * 0.6f, w.y * 0.36f}}, {1, 1, 1, 0.08f});
    f.text.text({{0, w.y * 0.28f}, {w.x, w.y * 0.14f}}, "Advertisement", w.y * 0.09f, kInk);
    f.text.text({{0, w.y * 0.44f}, {w.x, w.y * 0.08f}}, ad.label, w.y * 0.045f,
                {0.8f, 0.8f, 0.9f, 1});
    f.text.text({{0, w.y * 0.66f}, {w.x, w.y * 0.08f}}, countdown(ad), w.y * 0.05f, kAccent);
    const PixelBox& c = ad.close;
    f.quads.quad(c, {0, 0, 0, 0.7f});
    // Inset by 2 pixels on each side, which leaves the darker quad beneath showing as a rim.
    f.quads.quad({c.pos + glm::vec2(2), c.size - glm::vec2(4)}, {0.25f, 0.25f, 0.3f, 1});
    f.text.text(c, "X", c.size.y * 0.55f, kInk);
}

} // namespace

void AdOverlay::draw(FrameContext& f) {
    AdScreen ad = ad_screen(f.world, f.window);
    for (const PixelBox& b : ad.banners) banner(f, b);
    if (ad.full) full_screen(f, ad);
}

} // namespace outpost::render
