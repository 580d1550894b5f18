#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

namespace outpost {

class World;
struct TypeInfo;
struct Prefab;

struct ComponentData {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    nlohmann::json fields; // checked against the type when the file was read
};

struct ObjectData {
    std::string id;   // what references in the same file name it by; may be empty
    std::string name;
    std::string path; // for messages
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    int parent = -1;  // index into SceneData::objects, -1 for a root
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::vector<ComponentData> components;

    // A copy of a prefab in place of a plain object: its root takes the values this entry
    // gives (name, tag, layer, active, position, rotation, scale), `prefab_fields` overrides
    // fields of the root's components by type ({"Type": {"field": value}}), `components` are
    // added to the root, and `children` go under it.
    const Prefab* prefab = nullptr;
    bool has_name = false, has_tag = false, has_layer = false, has_active = false;
    bool has_position = false, has_rotation = false, has_scale = false;
    nlohmann::json prefab_fields;
};

// A scene or prefab file, read and fully checked: every component type, field, value type
// and reference is known to be good, so making its objects cannot fail half way.
struct SceneData {
    std::string file;
    std::vector<ObjectData> objects; // parents before their children
    nlohmann::json settings;         // the file's "settings" object, for platform services
};

// Reads and checks scene JSON. On failure returns nullptr and a message that names the
// file, the object and the field.
std::unique_ptr<SceneData> read_scene_data(World& world, std::string_view text,
                                           const std::string& file, std::string& err);

// A check of a whole scene once every field has passed its own, for what no single field can
// say (a level with no waves, an agent wider than the scene's crowd allows): the first fault,
// naming the file, the object and the field, or empty. Subsystems add theirs when they
// register their types.
using SceneCheck = std::string (*)(const SceneData& scene);
void add_scene_check(SceneCheck check);
// Runs every scene check; prefabs are checked as part of the scenes that copy them.
std::string check_scene(const SceneData& scene);

// The value a file gives a field of a component on an object: the prefab copy's overrides
// and added components, else the prefab's root; nullptr when the file leaves it unset.
const nlohmann::json* file_field(const ObjectData& od, const TypeInfo* type, const char* field);
// Whether the object (as copied from its prefab, when it is a copy) carries that component.
bool has_component(const ObjectData& od, const TypeInfo* type);

} // namespace outpost
