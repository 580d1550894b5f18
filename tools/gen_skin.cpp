// outpost_gen_skin: writes the interface's skin, one picture and its index:
//
//   outpost_gen_skin ICON_FONT OUT_DIR      (writes OUT_DIR/ui.png and OUT_DIR/ui.json)
//
// Every picture is grey on a clear ground, so that an Image's colour gives it its hue: the
// panels and buttons (drawn in nine slices, so that their rounded corners, bevel and shadow
// keep their size on any box; a button has a pressed and an unusable look beside its own),
// the bars, the round touch controls, the marks at the screen's edge that point to where a
// hit came from, and an icon for each action, rasterised from an icon font. The pixels are
// worked out from shapes and the font alone, so the same bytes come out of every run; the
// suite's skin.contract compares them with what data/skin holds.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <stb_image_write.h>
#include <stb_truetype.h>

namespace {

constexpr int kSide = 1024; // the atlas, square
constexpr float kPi = 3.14159265f;

struct Atlas {
    std::vector<unsigned char> rgba = std::vector<unsigned char>(kSide * kSide * 4, 0);
    nlohmann::json sprites = nlohmann::json::object();

    void put(int x, int y, float grey, float alpha) {
        if (x < 0 || y < 0 || x >= kSide || y >= kSide || alpha <= 0) return;
        unsigned char* p = &rgba[(static_cast<size_t>(y) * kSide + static_cast<size_t>(x)) * 4];
        auto byte = [](float v) {
            return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        p[0] = p[1] = p[2] = byte(grey);
        p[3] = byte(alpha);
    }
    void name(const std::string& n, int x, int y, int w, int h, int border = 0) {
        nlohmann::json e{{"x", x}, {"y", y}, {"w", w}, {"h", h}};
        if (border > 0) e["border"] = border;
        sprites[n] = e;
    }
};

float smooth(float e0, float e1, float v) {
    float t = std::clamp((v - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Signed distance from (px, py) to a rounded box centred on (cx, cy) with half sides hw, hh.
float rounded_box(float px, float py, float cx, float cy, float hw, float hh, float r) {
    float qx = std::abs(px - cx) - (hw - r), qy = std::abs(py - cy) - (hh - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// How a plate is lit: a shadow under it, a light rim along its top and a darker one along its
// bottom, its face flat in the middle where a label sits (so the label's contrast is the
// palette's).
struct Bevel {
    float radius = 22;
    float shadow = 10; // how far the shadow spreads
    float drop = 4;    // how far down it falls
    float shadow_alpha = 0.5f;
    float rim = 4; // the lit and shaded edges' width
    float light = 1.0f, face = 0.93f, dark = 0.6f;
    float face_alpha = 1.0f;
};

void plate(Atlas& a, int x0, int y0, int w, int h, float inset, const Bevel& b) {
    float cx = w * 0.5f, cy = h * 0.5f - b.drop * 0.5f;
    float hw = w * 0.5f - inset, hh = h * 0.5f - inset - b.drop * 0.5f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float d = rounded_box(px, py, cx, cy, hw, hh, b.radius);
            float body = 1 - smooth(-0.75f, 0.75f, d);
            float sd = rounded_box(px, py - b.drop, cx, cy, hw, hh, b.radius);
            float shadow =
                b.shadow > 0 ? b.shadow_alpha * (1 - smooth(-b.shadow * 0.3f, b.shadow, sd)) : 0;
            // the rims: how near the top or the bottom edge a point of the face is
            float from_top = py - (cy - hh), from_bottom = (cy + hh) - py;
            float grey = b.face;
            if (from_top < b.rim) grey = b.light;
            if (from_bottom < b.rim * 1.5f) grey = b.dark;
            float edge = smooth(-b.rim * 0.6f, 0.0f, d); // a thin darker outline all round
            grey = grey * (1 - 0.35f * edge);
            float alpha = body * b.face_alpha + (1 - body) * shadow;
            float g = alpha > 0 ? (grey * body * b.face_alpha) / alpha : 0; // the shadow is black
            a.put(x0 + x, y0 + y, g, alpha);
        }
}

// A nine-slice sprite: the plate drawn, named with its border, and its face's grey kept
// beside it (what a label over it is read against, for its contrast).
void sliced(Atlas& a, const std::string& name, int x0, int y0, int w, int h, float inset,
            int border, const Bevel& b) {
    plate(a, x0, y0, w, h, inset, b);
    a.name(name, x0, y0, w, h, border);
    a.sprites[name]["face"] = b.face;
}

void disc_control(Atlas& a, int x0, int y0, int side, float face_alpha, float rim_alpha) {
    float c = side * 0.5f, r = side * 0.5f - 6;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            float d = std::hypot(x + 0.5f - c, y + 0.5f - c) - r;
            float inside = 1 - smooth(-0.75f, 0.75f, d);
            float rim = inside * smooth(-7.5f, -6.0f, d);
            float shade = (1 - smooth(-0.5f, 5.0f, d)) * (1 - inside) * 0.35f;
            float alpha = inside * (face_alpha + (rim_alpha - face_alpha) * rim) + shade;
            float grey = inside > 0 ? (0.85f + 0.15f * rim) * inside / std::max(alpha, 1e-6f) : 0;
            a.put(x0 + x, y0 + y, std::min(grey, 1.0f), alpha);
        }
}

// A mark at the edge of the view toward a hit's source: an arc bowed outward, brightest in
// its middle, turned by `angle` (0 points up, the source ahead; clockwise after).
void hit_mark(Atlas& a, int x0, int y0, int side, float angle) {
    float c = side * 0.5f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            float px = x + 0.5f - c, py = y + 0.5f - c;
            // into the mark's own frame, where it points up
            float ca = std::cos(-angle), sa = std::sin(-angle);
            float u = px * ca - py * sa, v = px * sa + py * ca;
            // the arc's centre lies below the cell's middle; the arc bows up through its top
            float dy = v - side * 0.6f;
            float r = std::hypot(u, dy);
            float along = std::atan2(u, -dy); // 0 at the arc's middle
            float band = 1 - smooth(5.0f, 10.0f, std::abs(r - side * 0.9f));
            float spread = 1 - smooth(0.2f, 0.32f, std::abs(along));
            float alpha =
                band * spread * (0.6f + 0.4f * std::max(0.0f, 1 - std::abs(along) / 0.32f));
            a.put(x0 + x, y0 + y, 1.0f, std::clamp(alpha, 0.0f, 1.0f));
        }
}

void vignette(Atlas& a, int x0, int y0, int side) {
    float c = side * 0.5f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            float d = std::hypot(x + 0.5f - c, y + 0.5f - c) /
                      c; // 0 in the middle, 1 at the edges' middles
            a.put(x0 + x, y0 + y, 0.0f, 0.55f + 0.4f * smooth(0.3f, 1.3f, d));
        }
}

struct Icon {
    const char* name;
    int codepoint;
};

// One icon for each action the screens offer, and for what the HUD and the shop show.
constexpr Icon kIcons[] = {
    {"coins", 0xe263},     {"lock", 0xe897},     {"won", 0xe838},       {"play", 0xe037},
    {"settings", 0xe8b8},  {"sound_on", 0xe050}, {"sound_off", 0xe04f}, {"music_on", 0xe405},
    {"music_off", 0xe440}, {"pause", 0xe034},    {"back", 0xe5c4},      {"shop", 0xe8cc},
    {"quit", 0xe8ac},      {"next", 0xe044},     {"restart", 0xe042},   {"home", 0xe88a},
    {"left", 0xe5cb},      {"right", 0xe5cc},    {"more", 0xe5c3},      {"rate", 0xe8dc},
    {"privacy", 0xea17},   {"check", 0xe5ca},    {"close", 0xe5cd},     {"fire", 0xe1b3},
    {"jump", 0xe5d8},      {"reload", 0xe863},   {"melee", 0xe925},     {"use", 0xe913},
    {"view", 0xe04b},      {"health", 0xe87d},   {"clock", 0xe425},     {"wave", 0xe153},
    {"kill", 0xe5c9},      {"trophy", 0xea23},   {"owned", 0xe86c},     {"upgrade", 0xe145},
    {"turn", 0xe1c1},
};

bool icons(Atlas& a, const std::string& font_file, int x0, int y0, int cell, std::string& err) {
    std::ifstream in(font_file, std::ios::binary);
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), {});
    stbtt_fontinfo font;
    if (ttf.empty() ||
        !stbtt_InitFont(&font, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        err = "cannot read the icon font '" + font_file + "'";
        return false;
    }
    // The font's icons fill a square em; drawn 7/8 of a cell, with room for smooth edges.
    float scale = stbtt_ScaleForMappingEmToPixels(&font, cell * 0.875f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
    int per_row = (kSide - x0) / cell, k = 0;
    for (const Icon& icon : kIcons) {
        int glyph = stbtt_FindGlyphIndex(&font, icon.codepoint);
        if (glyph == 0) {
            err = "the icon font has no '" + std::string(icon.name) + "'";
            return false;
        }
        int w = 0, h = 0, ox = 0, oy = 0;
        unsigned char* bmp = stbtt_GetGlyphBitmap(&font, scale, scale, glyph, &w, &h, &ox, &oy);
        int cx = x0 + (k % per_row) * cell, cy = y0 + (k / per_row) * cell;
        // the em square centred in the cell, the baseline where the font's ascent puts it
        float em = cell * 0.875f, left = (cell - em) * 0.5f;
        float baseline =
            left + em * static_cast<float>(ascent) / static_cast<float>(ascent - descent);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int tx = static_cast<int>(std::lround(left)) + ox + x;
                int ty = static_cast<int>(std::lround(baseline)) + oy + y;
                if (tx < 0 || ty < 0 || tx >= cell || ty >= cell) continue;
                a.put(cx + tx, cy + ty, 1.0f, bmp[y * w + x] / 255.0f);
            }
        stbtt_FreeBitmap(bmp, nullptr);
        a.name(std::string("icon_") + icon.name, cx, cy, cell, cell);
        ++k;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: outpost_gen_skin ICON_FONT OUT_DIR\n");
        return 2;
    }
    Atlas a;
    // Buttons: a lit plate; pressed, the light moves to the bottom and the shadow tucks in;
    // unusable, a flat plate with no light and a faint shadow.
    Bevel button;
    sliced(a, "button", 0, 0, 128, 128, 10, 36, button);
    Bevel pressed = button;
    pressed.drop = 1;
    pressed.shadow = 5;
    pressed.light = 0.78f;
    pressed.dark = 0.92f;
    sliced(a, "button_pressed", 128, 0, 128, 128, 10, 36, pressed);
    Bevel off = button;
    off.shadow_alpha = 0.2f;
    off.light = off.dark = 1.0f;
    sliced(a, "button_off", 256, 0, 128, 128, 10, 36, off);
    // A panel: a plate that others stand on, its shadow wider and softer.
    Bevel panel;
    panel.radius = 18;
    panel.shadow = 14;
    panel.drop = 6;
    panel.shadow_alpha = 0.55f;
    panel.rim = 3;
    panel.light = 1.0f;
    panel.face = 0.9f;
    panel.dark = 0.8f;
    sliced(a, "panel", 384, 0, 128, 128, 14, 40, panel);
    // A plate behind a HUD figure: no shadow, rounded.
    Bevel hud;
    hud.radius = 14;
    hud.shadow = 0;
    hud.drop = 0;
    hud.rim = 0;
    sliced(a, "plate", 512, 0, 64, 64, 2, 20, hud);
    // A bar: a rounded track; its fill is the same shape, cut at the fill.
    Bevel bar = hud;
    bar.radius = 10;
    sliced(a, "bar", 576, 0, 64, 32, 2, 14, bar);
    disc_control(a, 640, 0, 128, 0.45f, 1.0f);
    a.name("touch", 640, 0, 128, 128);
    disc_control(a, 768, 0, 128, 1.0f, 1.0f);
    a.name("disc", 768, 0, 128, 128);
    vignette(a, 896, 0, 128);
    a.name("vignette", 896, 0, 128, 128);
    for (int k = 0; k < 8; ++k) {
        hit_mark(a, k * 128, 128, 128, k * kPi / 4);
        a.name("hit_" + std::to_string(k), k * 128, 128, 128, 128);
    }
    std::string err;
    if (!icons(a, argv[1], 0, 256, 96, err)) {
        std::fprintf(stderr, "error: %s\n", err.c_str());
        return 1;
    }
    std::string dir = argv[2];
    if (!stbi_write_png((dir + "/ui.png").c_str(), kSide, kSide, 4, a.rgba.data(), kSide * 4)) {
        std::fprintf(stderr, "error: cannot write '%s/ui.png'\n", dir.c_str());
        return 1;
    }
    nlohmann::json doc{{"atlas", "ui.png"},
                       {"width", kSide},
                       {"height", kSide},
                       {"pixels_per_unit", 2},
                       {"sprites", a.sprites}};
    std::ofstream out(dir + "/ui.json");
    out << doc.dump(1) << "\n";
    if (!out) {
        std::fprintf(stderr, "error: cannot write '%s/ui.json'\n", dir.c_str());
        return 1;
    }
    return 0;
}
