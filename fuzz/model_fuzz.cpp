// Model files (.glb and .gltf), read from bytes as the game reads them from the data folder.
// A model that is not refused must be one a renderer and a pose can use without checking
// it again: every index, reference and size is checked here against what the reader promises.
#include <cstdint>
#include <span>

#include "fuzz_data.h"
#include "platform/model/load_model.h"

using namespace outpost::model;

namespace {

// An index of -1 means no reference and passes only where that is optional. With n = 3, the
// indices 0 to 2 pass.
bool index_ok(int i, size_t n, bool optional) {
    return (optional && i == -1) || (i >= 0 && static_cast<size_t>(i) < n);
}

void check(const Model& m) {
    if (m.vertices.size() > kMaxVertices || m.nodes.size() > kMaxNodes) __builtin_trap();
    for (uint32_t i : m.indices)
        if (i >= m.vertices.size()) __builtin_trap();
    // The sizes are widened before they are multiplied, so the product is not formed in int. A 2 x
    // 3 image must hold exactly 24 bytes.
    for (const Image& im : m.images)
        if (im.width <= 0 || im.height <= 0 || im.width > kMaxTextureSize ||
            im.height > kMaxTextureSize ||
            im.rgba.size() != static_cast<size_t>(im.width) * static_cast<size_t>(im.height) * 4)
            __builtin_trap();
    for (const Material& mat : m.materials)
        for (int t : {mat.base_texture, mat.normal_texture, mat.emissive_texture})
            if (!index_ok(t, m.images.size(), true)) __builtin_trap();
    // The sum is taken in 64 bits: in 32 bits a first index of 4294967295 plus a count of 2 would
    // wrap to 1 and pass.
    for (const Mesh& mesh : m.meshes)
        for (const Primitive& p : mesh.primitives)
            if (static_cast<uint64_t>(p.first_index) + p.index_count > m.indices.size() ||
                !index_ok(p.material, m.materials.size(), true))
                __builtin_trap();
    bool draws = false;
    for (size_t i = 0; i < m.nodes.size(); ++i) {
        const Node& n = m.nodes[i];
        // A parent comes before its child, so one forward pass can place all nodes and no cycle is
        // possible. Node 0 can therefore only be a root, with -1.
        if (n.parent >= static_cast<int>(i) || n.parent < -1) __builtin_trap();
        if (!index_ok(n.mesh, m.meshes.size(), true) || !index_ok(n.skin, m.skins.size(), true))
            __builtin_trap();
        draws = draws || n.mesh >= 0;
    }
    // A model in which no node has a mesh should have been refused.
    if (!draws) __builtin_trap();
    for (const Skin& s : m.skins) {
        if (s.joints.size() > static_cast<size_t>(kMaxJoints)) __builtin_trap();
        for (int j : s.joints)
            if (!index_ok(j, m.nodes.size(), false)) __builtin_trap();
    }
    // A joint number matters only where its weight is not zero, so unused slots may hold anything.
    for (const Vertex& v : m.vertices)
        for (int k = 0; k < 4; ++k)
            if (v.weights[k] != 0 && v.joints[k] >= kMaxJoints) __builtin_trap();
    for (const Clip& c : m.clips)
        for (const Channel& ch : c.channels) {
            if (!index_ok(ch.node, m.nodes.size(), false) || ch.times.empty()) __builtin_trap();
            // A cubic spline key holds an in-tangent, a value and an out-tangent, so 4 keys need
            // 12 values.
            size_t per_key = ch.interpolation == Interpolation::CubicSpline ? 3 : 1;
            // Reading the last time is valid because empty channels were trapped above.
            if (ch.values.size() != ch.times.size() * per_key || ch.times.back() > c.length)
                __builtin_trap();
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadResult r = load_model(std::span<const uint8_t>(data, size), "fuzz.glb");
    if (!r.model && r.error.empty()) __builtin_trap();
    if (r.model) check(*r.model);
    return 0;
}
