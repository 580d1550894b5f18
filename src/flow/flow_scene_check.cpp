#include "flow/flow_scene_check.h"

#include "flow/LevelManager.h"
#include "flow/Wave.h"
#include "platform/engine/reflect/codec.h"
#include "platform/engine/reflect/type_info.h"
#include "platform/engine/scene_data.h"

namespace outpost {

namespace {
bool empty_list(const nlohmann::json* v) {
    return !v || !v->is_array() || v->empty();
}

float number_or(const nlohmann::json* v, const char* key, float fallback) {
    if (v && v->is_object())
        if (auto it = v->find(key); it != v->end() && it->is_number()) return it->get<float>();
    return fallback;
}

// A wave turns to waiting only after the wait that follows its last spawn, so a wave whose
// wait between spawns is longer than the level's clock cannot end before the clock fails
// the level, and the level cannot be won. (A tiny rate such as 1e-38 is such a wait.)
std::string check_wave_rates(const SceneData& scene, const ObjectData& spawner_od,
                             const nlohmann::json& waves, float clock) {
    for (size_t i = 0; i < waves.size(); ++i) {
        float rate = number_or(&waves[i], "rate", Wave{}.rate);
        if (number_or(&waves[i], "count", 0) <= 0 || !(rate > 0) || 1 / rate <= clock) continue;
        std::string err = scene.file + ": object '" + spawner_od.path +
                          "': component 'Wavespawner': field 'waves': [" + std::to_string(i) +
                          "]: field 'rate': must be at least 1 / LevelTotalTime (";
        codec::print_float(1 / clock, err);
        err += "), so that the wait between spawns fits the level's clock, got ";
        codec::print_float(rate, err);
        return err;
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
    const ObjectData* spawner_od = nullptr;
    for (const ObjectData& od : scene.objects) {
        if (has_component(od, spawner)) {
            if (!spawner_od) spawner_od = &od;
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
    if (manager && !spawner_od)
        return scene.file + ": object '" + manager->path +
               "': component 'LevelManager': the scene has no Wavespawner, so no level can be won";
    if (manager) {
        const nlohmann::json* clock = file_field(*manager, level, "LevelTotalTime");
        float total =
            clock && clock->is_number() ? clock->get<float>() : LevelManager{}.LevelTotalTime;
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
