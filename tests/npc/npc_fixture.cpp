/*
 * Builds small scenes as JSON text and runs them for the agent tests. agent_entry and wall_entry
 * return single entries, which a test joins with commas and hands to load_fight; that adds the
 * floor, the manager and the player rig, loads the result and looks up the pointers the tests
 * read. Those pointers are null until load_fight has run, so it comes first, apart from clips that
 * the entries name. The other helpers move time on, find agents and read back sounds and log
 * lines.
 */
#include "npc_fixture.h"

#include <cmath>
#include <cstdio>

#include "platform/audio/audio_clip.h"
#include "platform/engine/reflect/describe.h"

namespace outpost::testing {

void HitCounter::describe(Describe<HitCounter>& d) {
    d.field("taken", &HitCounter::taken).field("hits", &HitCounter::hits);
}

// %g keeps six significant digits and drops trailing zeros: 1.5 gives 1.5, 15 gives 15 and
// 8.660254 gives 8.66025.
std::string vec(glm::vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%g, %g, %g]", v.x, v.y, v.z);
    return buf;
}

// The name doubles as the id. extra_components go between the weapon and the AI, so a non-empty
// value needs a comma at its end, while children need none around them. With base_offset 1 and
// height 2 the agent's position is the middle of its body, hence the y of 1 in the tests.
std::string agent_entry(const std::string& name, glm::vec3 at, const std::string& ai_fields,
                        float yaw, const std::string& extra_components,
                        const std::string& children) {
    std::string s = R"({"name": ")" + name + R"(", "id": ")" + name +
                    R"(", "layer": 13, "position": )" + vec(at) + R"(, "rotation": [0, )" +
                    std::to_string(yaw) + R"(, 0], "components": [
        {"type": "NavAgent", "base_offset": 1, "radius": 0.4, "height": 2},
        {"type": "CapsuleCollider", "radius": 0.4, "height": 2},
        {"type": "CharacterHealth"},
        {"type": "NpcWeapon", "inaccuracy": 0},)" +
                    extra_components + R"(
        {"type": "AI")" +
                    (ai_fields.empty() ? "" : ", " + ai_fields) + "}]";
    if (!children.empty()) s += R"(, "children": [)" + children + "]";
    return s + "}";
}

std::string wall_entry(const std::string& name, glm::vec3 at, glm::vec3 size, int layer) {
    return R"({"name": ")" + name + R"(", "layer": )" + std::to_string(layer) +
           R"(, "position": )" + vec(at) + R"(, "components": [{"type": "BoxCollider", "size": )" +
           vec(size) + R"(, "navigation": "Obstacle"}]})";
}

// The constructor runs for each test, but the component registry outlives them, so the type is
// added once. The outpost:: prefix is needed because the member named registry hides the function.
NpcTest::NpcTest() {
    static bool registered = false;
    if (!registered) {
        outpost::registry().add<HitCounter>("HitCounter");
        registered = true;
    }
}

void NpcTest::load_fight(const std::string& objects, FightOptions o) {
    // The floor is 1 thick and centred at -0.5, which puts its top at y 0.
    std::string s = R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "size": [60, 1, 60], "navigation": "Walkable"}]})";
    if (o.with_manager)
        s += R"(, {"name": "NPC Manager", "components": [{"type": "FactionRegistry"}]})";
    if (o.with_player)
        s += R"(,
      {"name": "Player Root", "id": "root", "children": [
        {"name": "Player", "id": "player", "tag": "Player", "layer": 11, "position": )" +
             vec(o.player) + R"(, "components": [
          {"type": "HitCounter"}, {"type": "CapsuleCollider", "radius": 0.4, "height": 2},
          {"type": "PlayerCharacter", "weaponRoot": "weapons", "inventory": "weapons"},
          {"type": "PlayerMotor", "bodyObject": "body", "rootObject": "root", "bodyCapsule": "player",
           "leanPoint": "lean", "leanCollider": "lean"},
          {"type": "AimingRig"}, {"type": "PlayerInput"}],
         "children": [
          {"name": "Body", "id": "body", "components": [{"type": "BodyModel"}]},
          {"name": "Lean", "id": "lean", "layer": 11, "position": [0.6, 0.8, 0], "components": [
            {"type": "SphereCollider", "radius": 0.15}]}]}]},
      {"name": "Pivot", "components": [{"type": "LookController"}], "children": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [
          {"type": "Camera"},
          {"type": "CameraControl", "playerObj": "player", "weaponObj": "weapons"}]}]},
      {"name": "Weapons", "id": "weapons", "components": [
        {"type": "WeaponSway"}, {"type": "WeaponInventory", "currentFirearm": "gun"}],
       "children": [{"name": "Gun", "id": "gun", "components": [{"type": "Firearm"}]}]})";
    if (!objects.empty()) s += ",\n" + objects;
    s += "]}";
    load(s);
    player = world().find("Player");
    motor = player ? player->get_component<PlayerMotor>() : nullptr;
    player_hits = player ? player->get_component<HitCounter>() : nullptr;
    SceneObject* g = world().find("Gun");
    gun = g ? g->get_component<Firearm>() : nullptr;
    SceneObject* m = world().find("NPC Manager");
    registry = m ? m->get_component<FactionRegistry>() : nullptr;
}

// The slack of 1e-9 absorbs rounding in the sum of many 1/60 s frames, which could otherwise fall
// a hair short of `t` and cost one frame more.
void NpcTest::run_until(double t) {
    while (world().time().now + 1e-9 < t) step();
}

AI& NpcTest::ai(const std::string& name) {
    SceneObject* o = world().find_any(name);
    EXPECT_NE(o, nullptr) << name;
    AI* a = o ? o->get_component<AI>() : nullptr;
    EXPECT_NE(a, nullptr) << name;
    return *a;
}

glm::vec3 NpcTest::pos(const std::string& name) {
    return world().find_any(name)->transform().position();
}

void NpcTest::place_player(glm::vec3 p) {
    player->transform().set_position(p);
}

AudioClipRef NpcTest::clip(const std::string& name, float length) {
    auto c = std::make_unique<AudioClip>();
    c->name = name;
    c->length = length;
    return AudioClipRef{world().assets().put(std::move(c))};
}

// A shot counts while its remaining time equals its full length, that is until the audio first
// advances it. Call this after every step, or shots from skipped frames are missed.
int NpcTest::new_one_shots(const AudioSource& s) {
    int n = 0;
    for (const auto& shot : s.one_shots())
        if (shot.remaining == shot.clip->length) ++n;
    return n;
}

bool NpcTest::plays(const AudioSource& s, const AudioClipRef& c) {
    for (const auto& shot : s.one_shots())
        if (shot.clip == c.get()) return true;
    return false;
}

// Lines taken from the log are kept in log_lines, so a later call for another text still finds
// them. The match is on the whole line.
size_t NpcTest::count_log(const std::string& line) {
    for (std::string& l : take_log()) log_lines.push_back(std::move(l));
    size_t n = 0;
    for (const std::string& l : log_lines)
        if (l == line) ++n;
    return n;
}

} // namespace outpost::testing
