#include "platform/model/model_scene.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/engine/reflect/type_info.h"
#include "platform/engine/world.h"
#include "platform/model/load_model.h"
#include "platform/visual/model.h"

namespace outpost::model {

namespace {

constexpr float kMoving = 0.2f, kRunning = 2.5f; // metres a second over the ground

// A bool field of a component on the object or above it, for a state named "Type.field".
bool field_on(const SceneObject& o, const std::string& state) {
    size_t dot = state.find('.');
    if (dot == std::string::npos) return false;
    std::string_view type(state.data(), dot), field(state.data() + dot + 1, state.size() - dot - 1);
    for (const Transform* t = &o.transform(); t; t = t->parent())
        for (const auto& c : t->object().components()) {
            const TypeInfo* ti = c->type_info();
            if (!ti || ti->name != type) continue;
            const FieldInfo* f = ti->find_field(field);
            if (!f || f->is_static || f->type->kind != Kind::Bool) return false;
            return *static_cast<const bool*>(f->address(ti->self(c.get())));
        }
    return false;
}

// How strongly the game asks for a state: an Animator's bool or current state, a component's
// bool field or the object's own movement count fully, a ClipPlayer's clip by its share of
// the pose.
float state_level(const SceneObject& o, const Animator* a, const ClipPlayer* p,
                  const std::string& state, float ground_speed) {
    float level = 0;
    if (state == "moving") return ground_speed >= kMoving ? 1 : 0;
    if (state == "running") return ground_speed >= kRunning ? 1 : 0;
    if (field_on(o, state)) return 1;
    if (a) {
        if (a->state == state) level = 1;
        for (const AnimParam& par : a->parameters)
            if (par.value && par.name == state) level = 1;
    }
    if (p)
        if (const AnimClip* c = p->clip(state); c && c->playing)
            level = std::max(level, p->blend_weight(state));
    return level;
}

} // namespace

void ModelScene::put(const std::string& asset, std::unique_ptr<const outpost::model::Model> m) {
    assets_[asset].model = std::move(m);
}

const outpost::model::Model* ModelScene::find(World& world, const std::string& asset) {
    auto it = assets_.find(asset);
    if (it != assets_.end()) return it->second.model.get();
    Asset& a = assets_[asset];
    std::string bytes, err;
    if (!world.assets().read_file(asset, bytes, err)) {
        errors_.push_back("model '" + asset + "': " + err);
        return nullptr;
    }
    LoadResult r =
        load_model({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, asset);
    if (!r.model) {
        errors_.push_back(r.error);
        return nullptr;
    }
    a.model = std::move(r.model);
    return a.model.get();
}

const ClipBlend* ModelScene::clips_of(const SceneObject& o) const {
    auto it = instances_.find(o.serial());
    return it == instances_.end() ? nullptr : &it->second.blend;
}

void ModelScene::animate(const outpost::Model& c, Instance& in, float dt) {
    const outpost::model::Model& m = *in.model;
    glm::vec3 pos = c.transform().position();
    if (in.placed && dt > 0) {
        glm::vec3 d = pos - in.last_position;
        float speed = std::sqrt(d.x * d.x + d.z * d.z) / dt;
        // a teleport is not a run
        if (speed > 30) speed = in.ground_speed;
        float k = std::min(1.0f, dt * 10);
        in.ground_speed += (speed - in.ground_speed) * k;
    }
    in.last_position = pos;
    in.placed = true;
    if (c.clips.empty() || m.clips.empty()) return;

    const SceneObject& o = c.object();
    const Animator* an = o.get_component_in_parent<Animator>();
    const ClipPlayer* cp = o.get_component_in_parent<ClipPlayer>();
    const ModelClipMap* pick = nullptr;
    float best = 0;
    for (const ModelClipMap& e : c.clips) {
        float level = state_level(o, an, cp, e.state, in.ground_speed);
        if (level >= 0.5f) {
            pick = &e;
            break;
        }
        if (level > best) best = level, pick = &e;
    }
    if (!pick) pick = &c.clips.back(); // the last is what plays when nothing else does
    int clip = m.clip_index(pick->clip);
    float rate = 1;
    if (pick->ground_speed > 0)
        rate = std::clamp(in.ground_speed / pick->ground_speed, 0.25f, 3.0f);
    if (clip >= 0) in.blend.play(clip, rate, pick->loop, c.fade);
    in.blend.advance(m, dt);
}

void ModelScene::emit(const outpost::Model& c, Instance& in, glm::vec3 eye, DrawList& out) {
    const outpost::model::Model& m = *in.model;
    compute_pose(m, in.blend.samples(), in.pose);
    glm::mat4 object = c.transform().local_to_world();
    float depth = glm::length(glm::vec3(object[3]) - eye);
    for (size_t n = 0; n < m.nodes.size(); ++n) {
        const Node& node = m.nodes[n];
        if (node.mesh < 0) continue;
        DrawItem item;
        item.model = &m;
        item.mesh = static_cast<uint32_t>(node.mesh);
        item.tint = c.tint;
        item.casts_shadow = c.casts_shadow;
        item.depth = depth;
        if (node.skin >= 0) {
            const Skin& s = m.skins[static_cast<size_t>(node.skin)];
            item.joint_offset = static_cast<int32_t>(out.joints.size());
            item.joint_count = static_cast<int32_t>(s.joints.size());
            // whole blocks, so that each skin's joints can be bound as a uniform block
            out.joints.resize(out.joints.size() + kMaxJoints);
            joint_matrices(m, node.skin, in.pose,
                           {out.joints.data() + item.joint_offset, s.joints.size()});
            item.world = object;
        } else {
            item.world = object * in.pose.world[n];
        }
        const Mesh& mesh = m.meshes[item.mesh];
        for (size_t p = 0; p < mesh.primitives.size(); ++p) {
            item.primitive = static_cast<uint32_t>(p);
            int mat = mesh.primitives[p].material;
            item.blend =
                mat >= 0 && m.materials[static_cast<size_t>(mat)].alpha == AlphaMode::Blend;
            out.items.push_back(item);
        }
    }
}

void ModelScene::build(World& world, float dt, glm::vec3 eye, DrawList& out) {
    out.clear();
    for (auto& [k, in] : instances_) in.used = false;
    components_.clear();
    world.find_components(components_);
    for (const outpost::Model* c : components_) {
        if (!c->enabled()) continue;
        const outpost::model::Model* m = find(world, c->asset);
        if (!m) {
            out.placeholders.push_back(c->transform().local_to_world());
            continue;
        }
        Instance& in = instances_[c->object().serial()];
        if (in.model != m) {
            in = Instance{};
            in.model = m;
            in.pose.resize_for(*m);
        }
        in.used = true;
        animate(*c, in, dt);
        emit(*c, in, eye, out);
    }
    std::erase_if(instances_, [](const auto& e) { return !e.second.used; });
    // blended ones back to front, after the opaque ones
    auto first_blend = std::partition(out.items.begin(), out.items.end(),
                                      [](const DrawItem& i) { return !i.blend; });
    std::sort(first_blend, out.items.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
}

} // namespace outpost::model
