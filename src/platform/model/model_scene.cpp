#include "platform/model/model_scene.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/engine/reflect/type_info.h"
#include "platform/engine/world.h"
#include "platform/model/load_model.h"
#include "platform/visual/model.h"

namespace outpost::model {

namespace {

constexpr float kMoving = 0.2f, kRunning = 2.5f; // metres a second over the ground

// A field of a component on the object or above it, for a state named "Type.field": a bool
// as 0 or 1, a number as it stands. False when there is no such field.
bool read_field(const SceneObject& o, std::string_view state, float& value, bool& number) {
    size_t dot = state.find('.');
    if (dot == std::string_view::npos) return false;
    std::string_view type(state.data(), dot), field(state.data() + dot + 1, state.size() - dot - 1);
    for (const Transform* t = &o.transform(); t; t = t->parent())
        for (const auto& c : t->object().components()) {
            const TypeInfo* ti = c->type_info();
            if (!ti || ti->name != type) continue;
            const FieldInfo* f = ti->find_field(field);
            if (!f || f->is_static) return false;
            const void* at = f->address(ti->self(c.get()));
            switch (f->type->kind) {
            case Kind::Bool:
                value = *static_cast<const bool*>(at) ? 1.0f : 0.0f;
                number = false;
                return true;
            case Kind::Float:
                value = *static_cast<const float*>(at);
                number = true;
                return true;
            case Kind::Int:
                value = static_cast<float>(*static_cast<const int*>(at));
                number = true;
                return true;
            default:
                return false;
            }
        }
    return false;
}

// How strongly the game asks for a state: an Animator's bool or current state, a component's
// bool field or the object's own movement count fully, a ClipPlayer's clip by its share of
// the pose. A number field is followed by the caller (`number` set, its value in `value`).
float state_level(const SceneObject& o, const Animator* a, const ClipPlayer* p,
                  std::string_view state, float ground_speed, float& value, bool& number) {
    number = false;
    float level = 0;
    if (state == "moving") return ground_speed >= kMoving ? 1 : 0;
    if (state == "running") return ground_speed >= kRunning ? 1 : 0;
    if (read_field(o, state, value, number)) return number ? 0 : value;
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

// The middle of the model's box at rest, in model space.
glm::vec3 rest_middle(const outpost::model::Model& m, Pose& pose) {
    compute_pose(m, {}, pose);
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (size_t n = 0; n < m.nodes.size(); ++n) {
        const Node& node = m.nodes[n];
        if (node.mesh < 0) continue;
        // skinned vertices are laid out in model space at rest already
        glm::mat4 place = node.skin >= 0 ? glm::mat4(1.0f) : pose.world[n];
        for (const Primitive& p : m.meshes[static_cast<size_t>(node.mesh)].primitives)
            for (uint32_t i = p.first_index; i < p.first_index + p.index_count; ++i) {
                glm::vec3 v(place * glm::vec4(m.vertices[m.indices[i]].position, 1.0f));
                lo = glm::min(lo, v);
                hi = glm::max(hi, v);
            }
    }
    return lo.x <= hi.x ? (lo + hi) * 0.5f : glm::vec3(0.0f);
}

// A sphere round each mesh's vertices: the middle of their box, and the farthest of them from
// it. A skinned mesh moves away from where it rests (a soldier falls its length), so its
// sphere is taken twice as large.
std::vector<glm::vec4> mesh_spheres(const outpost::model::Model& m) {
    std::vector<bool> skinned(m.meshes.size(), false);
    for (const Node& n : m.nodes)
        if (n.mesh >= 0 && n.skin >= 0) skinned[static_cast<size_t>(n.mesh)] = true;
    std::vector<glm::vec4> out;
    for (size_t k = 0; k < m.meshes.size(); ++k) {
        glm::vec3 lo(1e30f), hi(-1e30f);
        auto each = [&](auto&& f) {
            for (const Primitive& p : m.meshes[k].primitives)
                for (uint32_t i = p.first_index; i < p.first_index + p.index_count; ++i)
                    f(m.vertices[m.indices[i]].position);
        };
        each([&](glm::vec3 v) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        });
        if (lo.x > hi.x) {
            out.emplace_back(0, 0, 0, -1);
            continue;
        }
        glm::vec3 mid = (lo + hi) * 0.5f;
        float r = 0;
        each([&](glm::vec3 v) { r = std::max(r, glm::length(v - mid)); });
        out.emplace_back(mid, skinned[k] ? 2 * r : r);
    }
    return out;
}

// The sphere moved into the world by a placement, grown by its largest scale.
glm::vec4 placed(glm::vec4 s, const glm::mat4& m) {
    if (s.w < 0) return s;
    float grow = std::max(
        {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    return {glm::vec3(m * glm::vec4(glm::vec3(s), 1.0f)), s.w * grow};
}

} // namespace

void ModelScene::put(const std::string& asset, std::unique_ptr<const outpost::model::Model> m) {
    Asset& a = assets_[asset];
    a.model = std::move(m);
    a.spheres = a.model ? mesh_spheres(*a.model) : std::vector<glm::vec4>{};
}

const outpost::model::Model* ModelScene::find(World& world, std::string_view asset) {
    const Asset* a = find_asset(world, asset);
    return a ? a->model.get() : nullptr;
}

const ModelScene::Asset* ModelScene::find_asset(World& world, std::string_view name) {
    auto it = assets_.find(name);
    if (it != assets_.end()) return it->second.model ? &it->second : nullptr;
    // not here yet: nothing is drawn until it comes, and it is read then
    if (world.assets().not_here_yet(name)) return nullptr;
    std::string asset(name); // a model read for the first time: a load, not a frame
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
    size_t size = r.model->bytes();
    if (size > max_loaded_bytes_ - loaded_bytes_) {
        errors_.push_back("model '" + asset + "': its " + std::to_string(size) +
                          " bytes would take the models loaded past " +
                          std::to_string(max_loaded_bytes_));
        return nullptr;
    }
    loaded_bytes_ += size;
    a.model = std::move(r.model);
    a.spheres = mesh_spheres(*a.model);
    return &a;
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
    in.watches.resize(c.clips.size());
    const ModelClipMap* pick = nullptr;
    float best = 0;
    bool fell_on_pick = false;
    // every entry is looked at, the ones below the pick too, so that a number that falls while
    // another clip plays is not taken for a fall later
    for (size_t i = 0; i < c.clips.size(); ++i) {
        const ModelClipMap& e = c.clips[i];
        float value = 0;
        bool number = false;
        float level = state_level(o, an, cp, e.state, in.ground_speed, value, number);
        if (e.state == "shown") {
            int k = m.clip_index(e.clip);
            level = k >= 0 && in.shown < m.clips[static_cast<size_t>(k)].length ? 1 : 0;
        }
        bool fell = false;
        if (number) {
            Watch& w = in.watches[i];
            w.left = std::max(0.0f, w.left - dt);
            if (w.seen && value < w.last) {
                int k = m.clip_index(e.clip);
                w.left = k >= 0 ? m.clips[static_cast<size_t>(k)].length : 0;
                fell = true;
            }
            w.last = value;
            w.seen = true;
            level = w.left > 0 ? 1 : 0;
        }
        if (pick && best >= 0.5f) continue;
        if (level >= 0.5f || level > best) {
            best = level;
            pick = &e;
            fell_on_pick = fell;
        }
    }
    if (!pick) pick = &c.clips.back(); // the last is what plays when nothing else does
    int clip = m.clip_index(pick->clip);
    float rate = 1;
    if (pick->ground_speed > 0)
        rate = std::clamp(in.ground_speed / pick->ground_speed, 0.25f, 3.0f);
    // a second hit while the first one's flinch plays flinches again
    if (clip >= 0) in.blend.play(clip, rate, pick->loop, c.fade, fell_on_pick);
    in.blend.advance(m, dt);
    in.shown += dt;
}

void ModelScene::emit(const outpost::Model& c, Instance& in, glm::vec3 eye, DrawList& out) {
    const outpost::model::Model& m = *in.model;
    compute_pose(m, in.blend.samples(), in.pose);
    glm::mat4 object = c.transform().local_to_world();
    if (c.turn != 0) {
        glm::vec3 mid(in.middle.x, 0, in.middle.z);
        object = glm::translate(object, mid);
        object = glm::rotate(object, glm::radians(in.turned), glm::vec3(0, 1, 0));
        object = glm::translate(object, -mid);
    }
    float depth = glm::length(glm::vec3(object[3]) - eye);
    float fade = 1;
    if (c.near_fade > 0) {
        // measured to the chest of a standing figure, so that one at the eye's side fades
        float near = glm::length(glm::vec3(object[3]) + glm::vec3(0, 1.1f, 0) - eye);
        fade = std::clamp((near - c.near_fade * 0.6f) / (c.near_fade * 0.4f), 0.0f, 1.0f);
    }
    for (size_t n = 0; n < m.nodes.size(); ++n) {
        const Node& node = m.nodes[n];
        if (node.mesh < 0) continue;
        DrawItem item;
        item.model = &m;
        item.mesh = static_cast<uint32_t>(node.mesh);
        item.tint = c.tint;
        item.casts_shadow = c.casts_shadow;
        item.first_person_fov = c.first_person_fov;
        item.depth = depth;
        item.fade = fade;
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
        item.bounds = placed(in.asset->spheres[item.mesh], item.world);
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
        const Asset* a = find_asset(world, c->asset);
        const outpost::model::Model* m = a ? a->model.get() : nullptr;
        if (!m) {
            out.placeholders.push_back(c->transform().local_to_world());
            continue;
        }
        Instance& in = instances_[c->object().serial()];
        if (in.model != m) {
            in = Instance{};
            in.model = m;
            in.asset = a;
            in.pose.resize_for(*m);
            if (c->turn != 0) in.middle = rest_middle(*m, in.pose);
        }
        in.turned = std::fmod(in.turned + c->turn * dt, 360.0f);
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
