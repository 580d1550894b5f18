/*
 * Checks scene data and answers with an error text, empty when the scene passes. check_level_scene
 * walks the objects twice: the first pass finds the level manager and refuses empty lists, the
 * second weighs the wave rates against the manager's clock. Values come from the raw JSON, with
 * the struct defaults standing in for a rate or clock that is not given as a number.
 */
#include "flow/flow_scene_check.h"

#include "flow/LevelManager.h"
#include "flow/Wave.h"
#include "flow/wave_clock.h"
#include "platform/engine/reflect/type_info.h"
#include "platform/engine/scene_data.h"

namespace outpost {

namespace {
// A missing field, a value that is not an array and an array without entries all count as empty.
bool empty_list(const nlohmann::json* v) {
    return !v || !v->is_array() || v->empty();
}

float number_or(const nlohmann::json* v, const char* key, float fallback) {
    if (v && v->is_object())
        if (auto it = v->find(key); it != v->end() && it->is_number()) return it->get<float>();
    return fallback;
}

std::string check_wave_rates(const SceneData& scene, const ObjectData& spawner_od,
                             const nlohmann::json& waves, float clock) {
    for (size_t i = 0; i < waves.size(); ++i) {
        // With a clock of 60, a rate of 0.01 means 100 seconds between spawns and is refused. A
        // missing count reads as 0, and such a wave passes.
        float rate = number_or(&waves[i], "rate", Wave{}.rate);
        if (wave_fits_clock(number_or(&waves[i], "count", 0), rate, clock)) continue;
        return scene.file + ": object '" + spawner_od.path +
               "': component 'Wavespawner': field 'waves': [" + std::to_string(i) +
               "]: field 'rate': " + rate_bound_error(rate, clock);
    }
    return {};
}
} // namespace

std::string check_menu_index(const std::vector<std::string>& names) {
    if (names.size() > 1 && names[1] == "MainMenu") return {};
    return "entry 1 of \"scenes\" must be \"MainMenu\", the scene the splash hands over to";
}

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
        // The first manager found supplies the clock; later ones are not looked at.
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
    if (manager) {
        const nlohmann::json* clock = file_field(*manager, level, "LevelTotalTime");
        float total =
            clock && clock->is_number() ? clock->get<float>() : LevelManager{}.LevelTotalTime;
        // A second pass, because a spawner may stand before the manager in the list. The first
        // pass refused spawners without waves, so the pointer from file_field is not null here.
        for (const ObjectData& od : scene.objects)
            if (has_component(od, spawner))
                if (std::string err =
                        check_wave_rates(scene, od, *file_field(od, spawner, "waves"), total);
                    !err.empty())
                    return err;
    }
    return {};
}

} // namespace outpost
