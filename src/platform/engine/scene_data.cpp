/*
 * Turns scene JSON into a flat list of objects and answers questions about the result. Reading
 * goes in two passes: the first walks the object tree, checks its structure and resolves component
 * types and prefabs, and the second checks field values once the ids of the whole file are known.
 * That order lets a reference name an object that appears later in the file. Problems inside
 * either pass are thrown as LoadFailure and become the caller's error text at the outer function.
 * Checks of a whole scene are kept in a separate list and run by their own call, not by the
 * reader.
 */
#include "platform/engine/scene_data.h"

#include <algorithm>
#include <map>

#include "platform/engine/data_json.h"
#include "platform/engine/prefab.h"
#include "platform/engine/reflect/codec.h"
#include "platform/engine/reflect/type_info.h"
#include "platform/engine/world.h"
#include "platform/math/euler.h"

namespace outpost {
namespace {

using json = nlohmann::json;

// Carries a finished message out of the recursive reading; read_scene_data catches it, so it
// doesn't leave this file.
struct LoadFailure {
    std::string message;
};

// Answers references from the file's own ids, since no objects exist yet while it is being
// checked. It keeps a reference to the id map, which must therefore be complete before checking
// starts and outlive the context.
class CheckCtx : public ValueCtx {
public:
    CheckCtx(World& w, const std::map<std::string, std::vector<const TypeInfo*>, std::less<>>& ids)
        : world_(w), ids_(ids) {}
    World* world() const override { return &world_; }
    bool check_mode() const override { return true; }
    SceneObject* resolve(std::string_view, std::string& err) const override {
        err = "internal: resolve in check mode";
        return nullptr;
    }
    const std::vector<const TypeInfo*>* types_of(std::string_view ref, std::string& err) const override {
        // The map's transparent std::less<> lets a string_view be looked up without building a
        // string.
        auto it = ids_.find(ref);
        if (it == ids_.end()) {
            err = "dangling reference '" + std::string(ref) + "'";
            return nullptr;
        }
        return &it->second;
    }

private:
    World& world_;
    const std::map<std::string, std::vector<const TypeInfo*>, std::less<>>& ids_;
};

glm::vec3 read_vec3(const json& j, const std::string& where, const char* key) {
    glm::vec3 v;
    std::string err;
    if (!codec::read_floats<3>(&v, j, err))
        throw LoadFailure{where + ": '" + key + "' must be an array of three numbers (" + err + ")"};
    return v;
}

// Appends one object and then its descendants, depth first. `parent` is an index into out.objects,
// or -1 for a root, and `parent_path` is used to build paths for messages.
void read_object(World& world, const json& j, int parent, const std::string& parent_path, SceneData& out,
                 const std::string& file) {
    if (!j.is_object()) throw LoadFailure{file + ": every object must be a JSON object"};
    ObjectData od;
    od.parent = parent;
    // Until the name is known, messages can only place the object by its parent.
    std::string under = parent_path.empty() ? "the root" : "'" + parent_path + "'";
    if (auto p = j.find("prefab"); p != j.end()) {
        if (!p->is_string()) throw LoadFailure{file + ": an object under " + under + ": 'prefab' must be a name"};
        std::string err;
        od.prefab = world.assets().find<Prefab>(p->get<std::string>(), err);
        if (!od.prefab) throw LoadFailure{file + ": an object under " + under + ": " + err};
        // The prefab root's name is the default, so a copy may leave out 'name'; has_name stays
        // false unless the entry gives its own.
        od.name = od.prefab->data->objects.front().name;
    }
    auto name = j.find("name");
    if (name != j.end() && (!name->is_string() || name->get<std::string>().empty()))
        throw LoadFailure{file + ": an object under " + under + " has an empty name"};
    if (name == j.end() && !od.prefab) throw LoadFailure{file + ": an object under " + under + " has no name"};
    if (name != j.end()) {
        od.name = name->get<std::string>();
        od.has_name = true;
    }
    od.path = parent_path.empty() ? od.name : parent_path + "/" + od.name;
    std::string where = file + ": object '" + od.path + "'";

    // Remembered here and read after the loop, because children need this object's index, which
    // exists only once it has been stored.
    const json* children = nullptr;
    const json* components = nullptr;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const json& v = it.value();
        if (k == "name" || k == "prefab") continue;
        // Accepted only on a prefab copy; on a plain object 'fields' falls through to the unknown
        // key error.
        if (k == "fields" && od.prefab) {
            const ObjectData& root = od.prefab->data->objects.front();
            if (!v.is_object()) throw LoadFailure{where + ": 'fields' must map component types to fields"};
            for (auto f = v.begin(); f != v.end(); ++f) {
                const ComponentData* target = nullptr;
                for (const ComponentData& cd : root.components)
                    if (cd.type->name == f.key()) target = &cd;
                // Overrides can reach only components listed on the prefab's root, not those this
                // entry adds or those on the prefab's children.
                if (!target)
                    throw LoadFailure{where + ": the prefab's root has no component '" + f.key() + "'"};
                if (!f.value().is_object())
                    throw LoadFailure{where + ": 'fields' of '" + f.key() + "' must be an object"};
                for (auto g = f.value().begin(); g != f.value().end(); ++g)
                    if (!target->type->find_field(g.key()))
                        throw LoadFailure{where + ": component '" + f.key() + "': unknown field '" + g.key() + "'"};
            }
            // Only type and field names are checked so far. The values may hold references, so
            // they wait for the second pass in read_scene_data.
            od.prefab_fields = v;
            continue;
        }
        if (k == "id") {
            if (!v.is_string()) throw LoadFailure{where + ": 'id' must be a string"};
            od.id = v.get<std::string>();
        } else if (k == "tag") {
            if (!v.is_string()) throw LoadFailure{where + ": 'tag' must be a string"};
            od.tag = v.get<std::string>();
            od.has_tag = true;
        } else if (k == "layer") {
            // The range is tested as long long before narrowing to int; otherwise 4294967296 could
            // wrap to 0 and pass as a valid layer. A number written as 3.0 is refused, as it isn't
            // stored as an integer.
            if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 31)
                throw LoadFailure{where + ": 'layer' must be an integer from 0 to 31"};
            od.layer = v.get<int>();
            od.has_layer = true;
        } else if (k == "active") {
            if (!v.is_boolean()) throw LoadFailure{where + ": 'active' must be true or false"};
            od.active = v.get<bool>();
            od.has_active = true;
        } else if (k == "position") {
            od.position = read_vec3(v, where, "position");
            od.has_position = true;
        } else if (k == "rotation") {
            // The file gives three angles, while the object stores a quaternion.
            od.rotation = euler_to_quat(read_vec3(v, where, "rotation"));
            od.has_rotation = true;
        } else if (k == "scale") {
            od.scale = read_vec3(v, where, "scale");
            od.has_scale = true;
        } else if (k == "components") {
            if (!v.is_array()) throw LoadFailure{where + ": 'components' must be a list"};
            components = &v;
        } else if (k == "children") {
            if (!v.is_array()) throw LoadFailure{where + ": 'children' must be a list"};
            children = &v;
        } else {
            throw LoadFailure{where + ": unknown key '" + k + "'"};
        }
    }
    if (components) {
        for (const json& c : *components) {
            if (!c.is_object()) throw LoadFailure{where + ": every component must be a JSON object"};
            auto type = c.find("type");
            if (type == c.end() || !type->is_string())
                throw LoadFailure{where + ": a component has no 'type'"};
            ComponentData cd;
            cd.type = registry().find(type->get<std::string>());
            if (!cd.type)
                throw LoadFailure{where + ": unknown component '" + type->get<std::string>() + "'"};
            cd.fields = json::object();
            for (auto it = c.begin(); it != c.end(); ++it) {
                // 'type' and 'enabled' belong to the component entry itself, so they are kept out
                // of `fields` and never looked up as reflected fields.
                if (it.key() == "type") continue;
                if (it.key() == "enabled") {
                    if (!it.value().is_boolean())
                        throw LoadFailure{where + ": component '" + cd.type->name +
                                          "': 'enabled' must be true or false"};
                    cd.enabled = it.value().get<bool>();
                    continue;
                }
                // Checking the name here lets the second pass use find_field's result without a
                // null test.
                if (!cd.type->find_field(it.key()))
                    throw LoadFailure{where + ": component '" + cd.type->name + "': unknown field '" +
                                      it.key() + "'"};
                cd.fields[it.key()] = it.value();
            }
            od.components.push_back(std::move(cd));
        }
    }
    // Taken before the push, so it is the index this object is about to get: with 4 objects
    // stored, self is 4 and its children record parent 4.
    int self = static_cast<int>(out.objects.size());
    // Copied because `od` is moved from on the next line, while the children still need the path.
    std::string path = od.path;
    out.objects.push_back(std::move(od));
    if (children)
        for (const json& c : *children) read_object(world, c, self, path, out, file);
}

std::vector<SceneCheck>& scene_checks() {
    // A function-local static is built on first use, so checks can be added even during static
    // initialisation of other files.
    static std::vector<SceneCheck> checks;
    return checks;
}

} // namespace

void add_scene_check(SceneCheck check) {
    auto& checks = scene_checks();
    // Checks are compared as function pointers, so registering the same one twice still runs it
    // once.
    if (std::find(checks.begin(), checks.end(), check) == checks.end()) checks.push_back(check);
}

std::string check_scene(const SceneData& scene) {
    // Runs in the order of registration and stops at the first message, so later checks may assume
    // that earlier ones passed.
    for (SceneCheck check : scene_checks())
        if (std::string err = check(scene); !err.empty()) return err;
    return {};
}

// The search goes from the entry's own components to its prefab overrides, then to the prefab's
// root, which may itself be a copy and is searched the same way. The result points into the JSON
// held by the object or its prefab, so it is valid only while that data lives and is unchanged.
const nlohmann::json* file_field(const ObjectData& od, const TypeInfo* type, const char* field) {
    for (const ComponentData& cd : od.components)
        if (cd.type == type)
            if (auto it = cd.fields.find(field); it != cd.fields.end()) return &*it;
    if (!od.prefab) return nullptr;
    // Without overrides prefab_fields is null, not an empty object.
    if (od.prefab_fields.is_object())
        if (auto t = od.prefab_fields.find(type->name); t != od.prefab_fields.end())
            if (auto it = t->find(field); it != t->end()) return &*it;
    // Needs a prefab with at least one object, since front() has no meaning on an empty list.
    return file_field(od.prefab->data->objects.front(), type, field);
}

bool has_component(const ObjectData& od, const TypeInfo* type) {
    for (const ComponentData& cd : od.components)
        if (cd.type == type) return true;
    return od.prefab && has_component(od.prefab->data->objects.front(), type);
}

// Gives back either complete data or nullptr; anything read before a failure is freed with `data`.
std::unique_ptr<SceneData> read_scene_data(World& world, std::string_view text, const std::string& file,
                                           std::string& err) {
    json root;
    if (!parse_data_json(text, file, root, err)) return nullptr;
    auto data = std::make_unique<SceneData>();
    data->file = file;
    try {
        if (!root.is_object()) throw LoadFailure{file + ": the file must hold a JSON object"};
        for (auto it = root.begin(); it != root.end(); ++it) {
            if (it.key() == "objects") {
                if (!it.value().is_array()) throw LoadFailure{file + ": 'objects' must be a list"};
                // Roots start with parent -1 and an empty path, so their own name becomes the
                // whole path.
                for (const json& o : it.value()) read_object(world, o, -1, "", *data, file);
            } else if (it.key() == "settings") {
                if (!it.value().is_object()) throw LoadFailure{file + ": 'settings' must be an object"};
                data->settings = it.value();
            } else {
                throw LoadFailure{file + ": unknown key '" + it.key() + "'"};
            }
        }
        // ids, then every field value against its type, references included
        std::map<std::string, std::vector<const TypeInfo*>, std::less<>> ids;
        for (const ObjectData& od : data->objects) {
            // An object without an id can't be referenced from the file, so any number may leave
            // it out.
            if (od.id.empty()) continue;
            std::vector<const TypeInfo*> types;
            // A copy is listed with its prefab root's components as well as its added ones, so a
            // reference to a component from either source can be checked.
            if (od.prefab)
                for (const ComponentData& cd : od.prefab->data->objects.front().components) types.push_back(cd.type);
            for (const ComponentData& cd : od.components) types.push_back(cd.type);
            // emplace doesn't replace an existing entry, and its false result is what reveals a
            // duplicate id.
            if (!ids.emplace(od.id, std::move(types)).second)
                throw LoadFailure{file + ": object '" + od.path + "': the id '" + od.id + "' is used twice"};
        }
        CheckCtx ctx(world, ids);
        for (const ObjectData& od : data->objects)
            for (const ComponentData& cd : od.components)
                for (auto it = cd.fields.begin(); it != cd.fields.end(); ++it) {
                    const FieldInfo* f = cd.type->find_field(it.key());
                    std::string sub;
                    // The null destination means the value is only checked, not stored. check_json
                    // runs only after read_json has accepted the value, so it can count on the
                    // right type.
                    if (!f->type->read_json(nullptr, it.value(), ctx, sub) ||
                        (f->check_json && !f->check_json(it.value(), ctx, sub)))
                        throw LoadFailure{file + ": object '" + od.path + "': component '" + cd.type->name +
                                          "': field '" + f->name + "': " + sub};
                }
        for (const ObjectData& od : data->objects) {
            if (!od.prefab || od.prefab_fields.is_null()) continue;
            for (auto t = od.prefab_fields.begin(); t != od.prefab_fields.end(); ++t) {
                // Neither lookup is tested for null, because read_object has already matched these
                // names to a component of the prefab's root and its fields.
                const TypeInfo* type = registry().find(t.key());
                for (auto f = t.value().begin(); f != t.value().end(); ++f) {
                    std::string sub;
                    const FieldInfo* fi = type->find_field(f.key());
                    if (!fi->type->read_json(nullptr, f.value(), ctx, sub) ||
                        (fi->check_json && !fi->check_json(f.value(), ctx, sub)))
                        throw LoadFailure{file + ": object '" + od.path + "': component '" + type->name +
                                          "': field '" + f.key() + "': " + sub};
                }
            }
        }
    } catch (const LoadFailure& f) {
        err = f.message;
        return nullptr;
    }
    return data;
}

} // namespace outpost
