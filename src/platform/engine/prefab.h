#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/assets.h"
#include "platform/engine/scene_data.h"

namespace outpost {

// An object template from data/prefabs/NAME.json: one root object and its children.
struct Prefab {
    std::string name;
    std::unique_ptr<SceneData> data;
    static std::unique_ptr<Prefab> load(Assets& assets, std::string_view name, std::string& err);
};

using PrefabRef = AssetRef<Prefab>;

// A text resource from data/text/NAME.
struct TextAsset {
    std::string name;
    std::string text;
    static std::unique_ptr<TextAsset> load(Assets& assets, std::string_view name, std::string& err);
};

} // namespace outpost
