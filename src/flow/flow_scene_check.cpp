#include "flow/flow_scene_check.h"

#include "platform/engine/reflect/type_info.h"
#include "platform/engine/scene_data.h"

namespace outpost {

namespace {
bool empty_list(const nlohmann::json* v) {
    return !v || !v->is_array() || v->empty();
}
} // namespace

std::string check_level_scene(const SceneData& scene) {
    const TypeInfo* level = registry().find("LevelManager");
    const TypeInfo* spawner = registry().find("Wavespawner");
    const ObjectData* manager = nullptr;
    bool has_spawner = false;
    for (const ObjectData& od : scene.objects) {
        if (has_component(od, spawner)) {
            has_spawner = true;
            if (empty_list(file_field(od, spawner, "waves")))
                return scene.file + ": object '" + od.path +
                       "': component 'Wavespawner': field 'waves': a spawner needs at least one "
                       "wave";
        }
        if (!manager && has_component(od, level)) {
            manager = &od;
            if (empty_list(file_field(od, level, "EnemyPool")))
                return scene.file + ": object '" + od.path +
                       "': component 'LevelManager': field 'EnemyPool': a level needs at least one "
                       "enemy group";
        }
    }
    if (manager && !has_spawner)
        return scene.file + ": object '" + manager->path +
               "': component 'LevelManager': the scene has no Wavespawner, so no level can be won";
    return {};
}

} // namespace outpost
