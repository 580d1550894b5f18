/*
 * Turns the text of a skin index into a SkinSheet and finds sprites in it by name. The reader
 * fills a local sheet, stops at the first bad field with a message in `err`, and hands the sheet
 * over only once the last sprite has passed.
 */
#include "platform/frontend/skin_sheet.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace outpost {

// The pointer leads into the map, so it holds only while the sheet and that entry live.
const SkinSprite* SkinSheet::find(std::string_view name) const {
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : &it->second;
}

namespace {

// `out` is written before the finite check, so a false return may still have changed it; the
// callers here pass fields of locals.
bool number(const nlohmann::json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    out = it->get<float>();
    return std::isfinite(out);
}

} // namespace

bool read_skin_sheet(std::string_view text, SkinSheet& out, std::string& err) {
    // The false turns exceptions off: malformed text gives a discarded value, which is_object()
    // refuses.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        err = "not a JSON object";
        return false;
    }
    SkinSheet sheet;
    auto atlas = doc.find("atlas");
    // the atlas is a picture beside the index, never a path elsewhere
    if (atlas == doc.end() || !atlas->is_string() || atlas->get<std::string>().empty() ||
        atlas->get<std::string>().find_first_of("/\\") != std::string::npos) {
        err = "'atlas' names no picture beside the index";
        return false;
    }
    sheet.atlas = *atlas;
    // The size must be known before the sprites, whose boxes are checked against it.
    if (!number(doc, "width", sheet.size.x) || !number(doc, "height", sheet.size.y) ||
        sheet.size.x < 1 || sheet.size.y < 1 || sheet.size.x > 8192 || sheet.size.y > 8192) {
        err = "'width' and 'height' must be from 1 to 8192";
        return false;
    }
    if (!number(doc, "pixels_per_unit", sheet.pixels_per_unit) || sheet.pixels_per_unit <= 0) {
        err = "'pixels_per_unit' must be above 0";
        return false;
    }
    auto sprites = doc.find("sprites");
    if (sprites == doc.end() || !sprites->is_object()) {
        err = "no 'sprites' object";
        return false;
    }
    for (auto& [name, e] : sprites->items()) {
        SkinSprite s;
        bool ok = e.is_object() && number(e, "x", s.pos.x) && number(e, "y", s.pos.y) &&
                  number(e, "w", s.size.x) && number(e, "h", s.size.y);
        // The border is optional and stays 0 when absent, but one that is present and no number
        // fails the sprite.
        if (ok && e.contains("border")) ok = number(e, "border", s.border);
        // A 40 by 24 sprite holds a border of up to 12, since two borders must fit its shorter
        // side.
        if (!ok || s.pos.x < 0 || s.pos.y < 0 || s.size.x < 1 || s.size.y < 1 ||
            s.pos.x + s.size.x > sheet.size.x || s.pos.y + s.size.y > sheet.size.y ||
            s.border < 0 || 2 * s.border > std::min(s.size.x, s.size.y)) {
            err = "sprite '" + name + "' is not a box inside the atlas with a border it can hold";
            return false;
        }
        sheet.sprites.emplace(name, s);
    }
    out = std::move(sheet);
    return true;
}

} // namespace outpost
