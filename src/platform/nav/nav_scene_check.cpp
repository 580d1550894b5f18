#include "platform/nav/nav_scene_check.h"

#include <set>

#include "platform/engine/prefab.h"
#include "platform/engine/reflect/codec.h"
#include "platform/engine/reflect/type_info.h"
#include "platform/engine/scene_data.h"
#include "platform/nav/nav_settings.h"

namespace outpost {

namespace {
// A prefab's objects are held to the limits of the scene that copies them.
std::string check_agents(const std::vector<ObjectData>& objects, size_t first,
                         const NavSettings& nav, const std::string& file, const std::string& under,
                         std::set<const Prefab*>& checked) {
    const TypeInfo* agent = registry().find("NavAgent");
    struct Limit {
        const char* field;
        float max;
        const char* what;
    };
    const Limit limits[] = {
        {"radius", nav.max_agent_radius(), "twice the scene's agent_radius"},
        {"height", nav.max_agent_height(), "four times the scene's agent_height"}};
    for (size_t i = first; i < objects.size(); ++i) {
        const ObjectData& od = objects[i];
        std::string path = under.empty() ? od.path : under + "/" + od.path;
        for (const Limit& l : limits) {
            const nlohmann::json* v = file_field(od, agent, l.field);
            if (!v || !v->is_number() || v->get<double>() <= l.max) continue;
            std::string err = file + ": object '" + path + "': component 'NavAgent': field '" +
                              l.field + "': " + codec::json_kind(*v) +
                              " is beyond the navigation mesh's limit of ";
            codec::print_float(l.max, err);
            return err + " (" + l.what + ")";
        }
        // the root was checked above, with the copy's own values; its children once a scene
        if (od.prefab && checked.insert(od.prefab).second)
            if (std::string err =
                    check_agents(od.prefab->data->objects, 1, nav, file, path, checked);
                !err.empty())
                return err;
    }
    return {};
}
} // namespace

std::string check_nav_scene(const SceneData& scene) {
    // Bad settings are the navigation's own to report, and keep their defaults, as here.
    NavSettings nav;
    std::vector<std::string> errors;
    read_nav_settings(scene.settings, nav, errors);
    std::set<const Prefab*> checked;
    return check_agents(scene.objects, 0, nav, scene.file, "", checked);
}

} // namespace outpost
