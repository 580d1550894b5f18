/*
 * Writes the current firearm's rounds into the text that game_link supplies, looked up anew each
 * frame. With no text or no firearm, the last figures stay.
 */
#include "kits/fps/AmmoDisplay.h"

#include <charconv>

#include "kits/fps/WeaponInventory.h"
#include "kits/game_link.h"
#include "platform/engine/reflect/describe.h"
#include "platform/ui/text.h"

namespace outpost {

void AmmoDisplay::on_start() {
    if (!inventory) inventory = get_component<WeaponInventory>();
}

void AmmoDisplay::on_frame() {
    Text* text = game_link::ammo_text();
    WeaponInventory* inv = inventory.get();
    Firearm* gun = inv ? inv->currentFirearm.get() : nullptr;
    if (!text || !gun) return;
    // Built in place: the text keeps its capacity, so a frame allocates nothing.
    char buf[32];
    // A 32-bit number takes at most 11 characters with its sign, so 12 suffice, and 17 remain for
    // the reserve after the separator.
    char* end = std::to_chars(buf, buf + 12, gun->magazine).ptr;
    *end++ = ' ';
    *end++ = '/';
    *end++ = ' ';
    end = std::to_chars(end, buf + sizeof buf, gun->reserve).ptr;
    text->text.assign(buf, end);
}

void AmmoDisplay::describe(Describe<AmmoDisplay>& d) {
    d.field("inventory", &AmmoDisplay::inventory);
}

} // namespace outpost
