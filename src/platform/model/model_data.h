#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace outpost::model {

// What a model file is once read and checked: plain arrays a renderer uploads as they are and
// a pose is computed from without looking anything up by name.

// Limits a file must keep to. The joints of a skin fill one uniform block of the skinning
// shader, which must fit the smallest block a phone's GL ES 3.0 guarantees. The totals keep
// a small file from asking for gigabytes (one picture or accessor named a thousand times);
// the largest shipped model stays far below each.
constexpr int kMaxJoints = 64;
constexpr int kMaxTextureSize = 2048;
constexpr size_t kMaxVertices = 1u << 20;
constexpr size_t kMaxNodes = 1024;
constexpr size_t kMaxIndices = 1u << 22;
constexpr size_t kMaxPrimitives = 1024;
constexpr size_t kMaxSkins = 64;
constexpr size_t kMaxImages = 64;
constexpr size_t kMaxImageBytes = size_t{64} << 20; // decoded, all of a model's images
constexpr size_t kMaxChannels = 4096;
constexpr size_t kMaxKeys = 1u << 20; // animation keys, all of a model's channels

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 tangent{1.0f, 0.0f, 0.0f, 1.0f}; // w: the bitangent's sign
    glm::u16vec4 joints{0};                    // indices into the skin's joint list
    glm::vec4 weights{1.0f, 0.0f, 0.0f, 0.0f}; // sum to 1
};

// Tightly packed RGBA rows, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

enum class AlphaMode : int { Opaque, Mask, Blend };

// Metallic-roughness material; a texture index is an image of `Model::images`, or -1.
struct Material {
    glm::vec4 base_color{1.0f};
    int base_texture = -1;
    int normal_texture = -1;
    float normal_scale = 1;
    glm::vec3 emissive{0.0f};
    int emissive_texture = -1;
    int patch_texture = -1; // multiplies the colour (0.5: by one) by where a point is in x and z
    float patch_span = 1;   // metres of x and z the patch texture covers once
    float metallic = 1;
    float roughness = 1;
    AlphaMode alpha = AlphaMode::Opaque;
    float alpha_cutoff = 0.5f;
    bool double_sided = false;
};

// One run of triangles of `Model::indices`, in one material.
struct Primitive {
    uint32_t first_index = 0;
    uint32_t index_count = 0;
    int material = -1; // -1: the default material
    bool has_tangents = false;
};

struct Mesh {
    std::vector<Primitive> primitives;
};

// Nodes come parents first (a node's parent has a smaller index), so a pose is one pass.
struct Node {
    std::string name;
    int parent = -1;
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int mesh = -1;
    int skin = -1;
};

struct Skin {
    std::vector<int> joints; // node indices
    std::vector<glm::mat4> inverse_bind;
};

enum class Path : int { Translation, Rotation, Scale };
enum class Interpolation : int { Linear, Step, CubicSpline };

// Key times ascending; values xyz (or a quaternion xyzw), three a key for a cubic spline
// (in-tangent, value, out-tangent).
struct Channel {
    int node = 0;
    Path path = Path::Translation;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<float> times;
    std::vector<glm::vec4> values;
};

struct Clip {
    std::string name;
    float length = 0; // seconds
    std::vector<Channel> channels;
};

struct Model {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Mesh> meshes;
    std::vector<Material> materials;
    std::vector<Image> images;
    std::vector<Node> nodes;
    std::vector<Skin> skins;
    std::vector<Clip> clips;

    int clip_index(std::string_view clip_name) const;
    // What its arrays hold, in bytes.
    size_t bytes() const;
    int joint_count() const; // the most joints any skin has
};

} // namespace outpost::model
