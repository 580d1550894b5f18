/*
 * Writes a frame's layout as JSON text: one flat list of items gathered from the interface, the
 * window's own things and the ads, in that order, then wrapped with the frame's size and insets.
 * Texts are measured through the UiRenderer passed in, so the recorded pixel size and ink box are
 * its results rather than the requested ones.
 */
#include "platform/render/layout_file.h"

#include <nlohmann/json.hpp>

#include "platform/engine/scene_object.h"
#include "platform/frontend/ui_kind.h"
#include "platform/render/ui_renderer.h"
#include "platform/ui/text.h"

namespace outpost::render {

namespace {

// A list of pairs that each start with a string becomes a JSON object; the plain numbers in
// box_of() become an array.
nlohmann::json entry(const std::string& path, std::string_view kind, const PixelBox& b) {
    return {{"path", path}, {"kind", kind},  {"x", b.pos.x},
            {"y", b.pos.y}, {"w", b.size.x}, {"h", b.size.y}};
}

nlohmann::json box_of(const PixelBox& b) {
    return {b.pos.x, b.pos.y, b.size.x, b.size.y};
}

} // namespace

std::string layout_json(const LayoutFrame& f, UiRenderer& text) {
    nlohmann::json items = nlohmann::json::array();
    if (f.ui)
        for (const UiItem& i : f.ui->items) {
            nlohmann::json e = entry(i.object->path(), ui_kind(*i.object), i.box);
            // A disabled text component leaves its item with path, kind and box alone.
            if (const Text* t = i.object->get_component<Text>(); t && t->enabled()) {
                TextInk ink =
                    text.ink(i.box, t->text, t->font_size * i.scale, t->font == "display");
                e["text"] = t->text;
                e["text_px"] = ink.px;
                // Empty words still record text and text_px, but get no ink box.
                if (!t->text.empty()) e["ink"] = box_of(ink.box);
            }
            items.push_back(std::move(e));
        }
    for (const LayoutFrame::Own& o : f.own) {
        nlohmann::json e = entry(o.path, o.kind, o.box);
        if (o.px > 0) {
            TextInk ink = text.ink(o.box, o.text, o.px, o.display);
            e["text"] = o.text;
            e["text_px"] = ink.px;
            e["ink"] = box_of(ink.box);
        }
        items.push_back(std::move(e));
    }
    for (size_t k = 0; k < f.ads.banners.size(); ++k)
        items.push_back(entry("ad/banner/" + std::to_string(k), "banner", f.ads.banners[k]));
    if (f.ads.full) {
        items.push_back(entry("ad/interstitial", "interstitial", {{0, 0}, glm::vec2(f.size)}));
        items.push_back(entry("ad/close", "button", f.ads.close));
    }
    const Insets& c = f.cutouts;
    nlohmann::json doc{{"width", f.size.x},
                       {"height", f.size.y},
                       {"safe", {c.left, c.top, c.right, c.bottom}},
                       {"items", items}};
    return doc.dump(1) + "\n";
}

} // namespace outpost::render
