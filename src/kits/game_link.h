#pragma once
// Every way a kit reaches into the game's flow and feedback, on one page. The kits stand on
// the platform; where the game asks them to publish or read something of its own (the HUD's
// health and ammunition, the shop's chosen gun, a soldier's hit marker, the minimap's
// placement), they do it through these calls and nothing else. The two units that span a kit
// and a subsystem (the player's rig with the camera, the agent with its kit) are not here:
// those kits include their subsystem directly.
#include <glm/glm.hpp>

namespace outpost {

class Rect;
class SceneObject;
class Text;
class World;

namespace game_link {

// The player's hit points for the HUD, written as the first step of every frame.
void publish_player_health(float hit_points);
// Whether the HUD has the player alive (false when no HUD is up).
bool player_alive();
// The HUD's ammunition text, or null when no HUD is up.
Text* ammo_text();

// The gun chosen in the shop and the values the shop published for it; they outlast the
// menu, so a level's first weapon takes them.
struct ShopGun {
    int damage = 0;
    int force = 0;
    float range = 0;
};
ShopGun shop_gun();
int chosen_gun(World& world);
// Whether the shop's gun in that slot is owned; false for a slot the shop does not have.
bool gun_owned(World& world, int slot);

// Flags a head or body hit on the hit marker of the soldier whose hierarchy has `top` at
// its top; nothing when it has none.
void flag_soldier_hit(SceneObject& top, bool head);

// Where a point of the minimap camera's view (x and y from 0 to 1) lands on the map's
// rectangle, in interface units from its centre.
glm::vec2 minimap_position(glm::vec3 view_point, const Rect& map);

} // namespace game_link
} // namespace outpost
