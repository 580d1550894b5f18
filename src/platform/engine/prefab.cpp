/*
 * Loads prefabs and text assets by name from the asset files. Both loaders return null with `err`
 * set when the file can't be read, and a prefab must also parse as scene data with a single root.
 */
#include "platform/engine/prefab.h"

#include "platform/engine/world.h"

namespace outpost {

std::unique_ptr<Prefab> Prefab::load(Assets& assets, std::string_view name, std::string& err) {
    std::string file = "prefabs/" + std::string(name) + ".json";
    std::string text;
    if (!assets.read_file(file, text, err)) {
        err = "prefab '" + std::string(name) + "': " + err;
        return nullptr;
    }
    auto data = read_scene_data(*assets.world(), text, file, err);
    if (!data) return nullptr;
    // A negative parent index marks a root. A file with no objects counts 0 roots and is refused
    // just like one with two.
    int roots = 0;
    for (const ObjectData& o : data->objects)
        if (o.parent < 0) ++roots;
    if (roots != 1) {
        err = file + ": a prefab holds exactly one root object, this one holds " + std::to_string(roots);
        return nullptr;
    }
    auto p = std::make_unique<Prefab>();
    p->name = std::string(name);
    p->data = std::move(data);
    return p;
}

std::unique_ptr<TextAsset> TextAsset::load(Assets& assets, std::string_view name, std::string& err) {
    auto t = std::make_unique<TextAsset>();
    if (!assets.read_file("text/" + std::string(name), t->text, err)) return nullptr;
    t->name = std::string(name);
    return t;
}

} // namespace outpost
