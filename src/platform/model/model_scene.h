#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/model/clip_blend.h"
#include "platform/model/draw_list.h"
#include "platform/model/model_data.h"
#include "platform/model/pose.h"

namespace outpost {
class Model;
class SceneObject;
class World;
} // namespace outpost

namespace outpost::model {

// Turns the world's Model components into a frame's draw list: loads each asset once, picks
// the clip each object's animation state asks for, and poses and skins it. Needs no GL
// context; allocates only for objects and assets it has not seen before.
class ModelScene {
public:
    explicit ModelScene(size_t max_loaded_bytes = kMaxLoadedBytes)
        : max_loaded_bytes_(max_loaded_bytes) {}
    // Puts a model in place of the file it names (tests and generated content).
    void put(const std::string& asset, std::unique_ptr<const outpost::model::Model> m);
    // The model an asset names, read on first use; nullptr when it cannot be drawn.
    const outpost::model::Model* find(World& world, std::string_view asset);

    void build(World& world, float dt, glm::vec3 eye, DrawList& out);
    // The clips an object's model plays as of the last build; nullptr for one not drawn.
    const ClipBlend* clips_of(const SceneObject& o) const;
    // Files that cannot be drawn, once each.
    std::vector<std::string> take_errors() { return std::exchange(errors_, {}); }
    // What the models read from files may take together (each within its own caps): a scene
    // of many files, each below those, must not run a phone out of memory either.
    static constexpr size_t kMaxLoadedBytes = size_t{256} << 20;

private:
    struct Asset {
        std::unique_ptr<const outpost::model::Model> model;
        std::vector<glm::vec4> spheres; // round each mesh at rest, in its node's space
    };
    const Asset* find_asset(World& world, std::string_view name);
    size_t max_loaded_bytes_;
    size_t loaded_bytes_ = 0; // of the models read from files
    // A number state's last value, and how long the clip it started still plays.
    struct Watch {
        float last = 0;
        float left = 0;
        bool seen = false;
    };
    struct Instance {
        const outpost::model::Model* model = nullptr;
        const Asset* asset = nullptr;
        Pose pose;
        ClipBlend blend;
        glm::vec3 last_position{0.0f};
        float ground_speed = 0;     // smoothed, metres a second
        std::vector<Watch> watches; // one for each clip entry
        glm::vec3 middle{0.0f};     // what a turning model turns about
        float turned = 0;           // degrees
        float shown = 0;            // seconds since it came into view
        bool placed = false;
        bool used = false;
    };
    void animate(const outpost::Model& c, Instance& in, float dt);
    void emit(const outpost::Model& c, Instance& in, glm::vec3 eye, DrawList& out);

    std::map<std::string, Asset, std::less<>> assets_;
    std::unordered_map<uint64_t, Instance> instances_; // by object serial
    std::vector<outpost::Model*> components_;
    std::vector<std::string> errors_;
};

} // namespace outpost::model
