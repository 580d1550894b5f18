/*
 * Builds a complete glTF document in memory from a table of joints and packs it as a binary file.
 * figure_doc walks the table once to place a box per joint and write the nodes, then adds the
 * vertex attributes, the skin, a texture and the clips. All binary data goes through
 * GltfDoc::add_view, which returns the index the JSON refers to, so data must be added before the
 * JSON that names it. Row numbers of the joint table double as node numbers and skin joint
 * numbers, which ties the table, the enum and the clips together.
 */
#include "platform/model/figure.h"

#include <cmath>
#include <cstring>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <stb_image_write.h>

namespace outpost::model {

namespace {

// The codes glTF takes from OpenGL for an accessor's componentType.
constexpr int kFloat = 5126, kUShort = 5123, kUInt = 5125;

struct Joint {
    const char* name;
    int parent;
    glm::vec3 offset; // from the parent
    glm::vec3 size;   // of its block, which hangs from the joint along -y (up for the spine)
    float hang;       // -1 hangs down, +1 stands up
};

// A parent must stand before its children, because figure_doc adds each offset to a parent
// position it has already worked out. Inserting a row shifts the parent numbers below it and the
// enum values.
const Joint kJoints[] = {
    {"hips", -1, {0, 0.9f, 0}, {0.34f, 0.2f, 0.22f}, 1},
    {"spine", 0, {0, 0.12f, 0}, {0.36f, 0.25f, 0.22f}, 1},
    {"chest", 1, {0, 0.25f, 0}, {0.44f, 0.28f, 0.26f}, 1},
    {"neck", 2, {0, 0.22f, 0}, {0.1f, 0.08f, 0.1f}, 1},
    {"head", 3, {0, 0.06f, 0}, {0.22f, 0.24f, 0.24f}, 1},
    {"arm_l", 2, {-0.27f, 0.24f, 0}, {0.11f, 0.3f, 0.11f}, -1},
    {"forearm_l", 5, {0, -0.3f, 0}, {0.1f, 0.27f, 0.1f}, -1},
    {"hand_l", 6, {0, -0.27f, 0}, {0.08f, 0.1f, 0.1f}, -1},
    {"arm_r", 2, {0.27f, 0.24f, 0}, {0.11f, 0.3f, 0.11f}, -1},
    {"forearm_r", 8, {0, -0.3f, 0}, {0.1f, 0.27f, 0.1f}, -1},
    {"hand_r", 9, {0, -0.27f, 0}, {0.08f, 0.1f, 0.1f}, -1},
    {"thigh_l", 0, {-0.1f, -0.02f, 0}, {0.15f, 0.43f, 0.16f}, -1},
    {"shin_l", 11, {0, -0.43f, 0}, {0.13f, 0.39f, 0.14f}, -1},
    {"foot_l", 12, {0, -0.39f, 0}, {0.12f, 0.06f, 0.24f}, -1},
    {"thigh_r", 0, {0.1f, -0.02f, 0}, {0.15f, 0.43f, 0.16f}, -1},
    {"shin_r", 14, {0, -0.43f, 0}, {0.13f, 0.39f, 0.14f}, -1},
    {"foot_r", 15, {0, -0.39f, 0}, {0.12f, 0.06f, 0.24f}, -1},
};
constexpr int kJointCount = sizeof(kJoints) / sizeof(kJoints[0]);

// Row numbers in kJoints of the joints that clips move. Nothing checks the match, so change both
// together.
enum : int {
    Hips = 0,
    Chest = 2,
    Head = 4,
    ArmL = 5,
    ForeL = 6,
    ArmR = 8,
    ForeR = 9,
    ThighL = 11,
    ShinL = 12,
    ThighR = 14,
    ShinR = 15
};

// One corner with all its attributes, before figure_doc splits them into an array each. Of the
// four joint slots only the first gets a weight; the rest stay zero.
struct Vtx {
    float p[3], n[3], uv[2];
    uint16_t j[4];
    float w[4];
};

// Appends a box as 24 vertices and 36 indices. Corners are not shared between faces, since each
// face needs its own flat normal and its own full texture square. Full weight on one joint makes
// the box move rigidly with it.
void add_block(std::vector<Vtx>& v, std::vector<uint32_t>& idx, glm::vec3 lo, glm::vec3 hi,
               uint16_t joint) {
    // Each 0 or 1 picks lo or hi on that axis. The corners run counter-clockwise seen from
    // outside, which is the front side in glTF; reordering them would turn a face inside out.
    static const int faces[6][4][3] = {
        {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}, {{0, 0, 1}, {0, 1, 1}, {0, 1, 0}, {0, 0, 0}},
        {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}}, {{0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {1, 0, 1}},
        {{1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {0, 0, 1}}, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}};
    static const float normals[6][3] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                        {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    static const float uvs[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int f = 0; f < 6; ++f) {
        auto base = static_cast<uint32_t>(v.size());
        for (int c = 0; c < 4; ++c) {
            Vtx x{};
            for (int a = 0; a < 3; ++a) {
                x.p[a] = faces[f][c][a] ? hi[a] : lo[a];
                x.n[a] = normals[f][a];
            }
            x.uv[0] = uvs[c][0];
            x.uv[1] = uvs[c][1];
            x.j[0] = joint;
            x.w[0] = 1;
            v.push_back(x);
        }
        // Two triangles share the diagonal from corner 0 to corner 2. base was read before the
        // corners were pushed, so it is the index of corner 0.
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + i);
    }
}

// The two greys carry no hue, so the figure's colour comes from the material's base colour factor
// that multiplies them.
std::vector<uint8_t> checker_png() {
    uint8_t px[8 * 8 * 3];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            for (int c = 0; c < 3; ++c) px[(y * 8 + x) * 3 + c] = ((x + y) & 1) ? 255 : 215;
    return encode_png(8, 8, px);
}

// A positive angle turns +y towards +z. A limb hanging along -y therefore swings back with a
// positive angle and forward with a negative one: -85 lifts an arm almost level in front.
glm::quat about_x(float deg) {
    return glm::angleAxis(glm::radians(deg), glm::vec3(1, 0, 0));
}

// One clip's channels as it is written.
struct ClipWriter {
    GltfDoc& doc;
    nlohmann::json samplers = nlohmann::json::array();
    nlohmann::json channels = nlohmann::json::array();

    // The key times must be non-empty and ascending, because the first and last are written as the
    // min and max that glTF requires of an animation input. `width` is the floats per element, so
    // 12 floats of width 4 make 3 elements.
    void channel(int node, const char* path, const char* interp, const std::vector<float>& t,
                 const std::vector<float>& values, const char* type, size_t width) {
        int in = doc.add_accessor(t.data(), t.size(), kFloat, "SCALAR", 4);
        doc.json["accessors"][static_cast<size_t>(in)]["min"] = {t.front()};
        doc.json["accessors"][static_cast<size_t>(in)]["max"] = {t.back()};
        int out = doc.add_accessor(values.data(), values.size() / width, kFloat, type, 4 * width);
        samplers.push_back({{"input", in}, {"output", out}, {"interpolation", interp}});
        channels.push_back(
            {{"sampler", samplers.size() - 1}, {"target", {{"node", node}, {"path", path}}}});
    }
    // Turns about x through the angles at even steps over `length`, back to the first.
    void swing(int node, float length, std::vector<float> degrees, const char* interp = "LINEAR") {
        // Repeating the first angle closes the loop: {0, 3} over 2 s gives 0, 3, 0 at 0, 1 and 2
        // s. A single angle gives two equal keys, which holds the pose for the whole length and
        // keeps the divisor below at 1 or more.
        degrees.push_back(degrees.front());
        std::vector<float> t, v;
        for (size_t k = 0; k < degrees.size(); ++k) {
            t.push_back(length * static_cast<float>(k) / static_cast<float>(degrees.size() - 1));
            glm::quat q = about_x(degrees[k]);
            // glTF stores a quaternion as x, y, z, w.
            for (float f : {q.x, q.y, q.z, q.w}) v.push_back(f);
        }
        channel(node, "rotation", interp, t, v, "VEC4", 4);
    }
    void finish(const char* name) {
        doc.json["animations"].push_back(
            {{"name", name}, {"samplers", samplers}, {"channels", channels}});
    }
};

void write_clips(GltfDoc& d) {
    // Each clip gets a fresh writer because channels number their samplers from 0 within their own
    // animation.
    auto clip = [&](const char* name, auto&& body) {
        ClipWriter w{d};
        body(w);
        w.finish(name);
    };
    clip("idle", [](ClipWriter& w) {
        w.swing(Chest, 2.0f, {0, 3});
        w.swing(Head, 2.0f, {0, -4});
    });
    // The legs run in opposite phase and each arm runs against the leg of its side. In the walk,
    // the left thigh starts 28 degrees back with the left arm 20 forward; half way through, both
    // have swapped. A shin bends by 0.8 of the leg angle, 22.4 degrees, while its thigh is
    // forward.
    auto stride = [](ClipWriter& w, float len, float leg, float arm) {
        w.swing(ThighL, len, {leg, -leg});
        w.swing(ThighR, len, {-leg, leg});
        w.swing(ShinL, len, {0, 0.8f * leg});
        w.swing(ShinR, len, {0.8f * leg, 0});
        w.swing(ArmL, len, {-arm, arm});
        w.swing(ArmR, len, {arm, -arm});
    };
    clip("walk", [&](ClipWriter& w) { stride(w, 1.0f, 28, 20); });
    clip("run", [&](ClipWriter& w) {
        stride(w, 0.64f, 45, 40);
        w.swing(ForeL, 0.64f, {-70, -70});
        w.swing(ForeR, 0.64f, {-70, -70});
    });
    clip("crouch", [](ClipWriter& w) {
        // A translation channel replaces the node's own offset, so this lowers the hips from 0.9
        // to 0.6. One key at time 0 is enough here; the swings below put a key at 1 s and so give
        // the clip its length.
        w.channel(Hips, "translation", "STEP", {0}, {0, 0.6f, 0}, "VEC3", 3);
        w.swing(ThighL, 1, {-80}, "STEP");
        w.swing(ThighR, 1, {-80}, "STEP");
        // Joint angles add up down the leg: -80 at the thigh and 100 here leave the shin 20
        // degrees back from vertical.
        w.swing(ShinL, 1, {100}, "STEP");
        w.swing(ShinR, 1, {100}, "STEP");
    });
    auto aim = [](ClipWriter& w, float len) {
        w.swing(ArmR, len, {-85});
        w.swing(ArmL, len, {-75});
        w.swing(ForeL, len, {-20});
    };
    clip("aim", [&](ClipWriter& w) { aim(w, 1); });
    // A cubic spline key holds an in-tangent, a value and an out-tangent, so three keys of three
    // floats need 27 numbers. The values repeat the chest's own offset of 0.25 in y, which the
    // channel replaces, and the zero tangents ease each key in and out.
    clip("fire", [&](ClipWriter& w) {
        aim(w, 0.3f);
        // a kick back and up of the chest, eased by a spline
        w.channel(Chest, "translation", "CUBICSPLINE", {0, 0.08f, 0.3f},
                  {0,      0, 0, 0, 0.25f, 0, 0, 0, 0,     0, 0, 0, 0, 0.25f,
                   -0.04f, 0, 0, 0, 0,     0, 0, 0, 0.25f, 0, 0, 0, 0},
                  "VEC3", 3);
    });
    clip("reload", [](ClipWriter& w) {
        w.swing(ArmL, 1.5f, {-40, -70, -40});
        w.swing(ForeL, 1.5f, {-60, -100, -60});
        w.swing(ArmR, 1.5f, {-50});
    });
    clip("hit", [](ClipWriter& w) {
        w.swing(Chest, 0.3f, {0, 18, 5});
        w.swing(Head, 0.3f, {0, 20, 0});
    });
    clip("die", [](ClipWriter& w) {
        // falls on its back and stays there: the last key is the pose it ends in
        std::vector<float> t{0, 0.4f, 0.8f}, v;
        // These keys are written out because swing would return to the first angle and stand the
        // figure up again. The negated angle tips +y towards -z, which is backwards.
        for (float deg : {0.0f, 50.0f, 90.0f}) {
            glm::quat q = about_x(-deg);
            for (float f : {q.x, q.y, q.z, q.w}) v.push_back(f);
        }
        w.channel(Hips, "rotation", "LINEAR", t, v, "VEC4", 4);
        w.channel(Hips, "translation", "LINEAR", t, {0, 0.9f, 0, 0, 0.5f, -0.3f, 0, 0.15f, -0.6f},
                  "VEC3", 3);
    });
}

} // namespace

std::vector<uint8_t> encode_png(int width, int height, const uint8_t* rgb) {
    std::vector<uint8_t> out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            // The callback is a plain function pointer that cannot capture, so the output vector
            // comes in through ctx. It appends, as the image may arrive in several pieces.
            auto* o = static_cast<std::vector<uint8_t>*>(ctx);
            o->insert(o->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &out, width, height, 3, rgb, width * 3);
    return out;
}

int GltfDoc::add_view(const void* data, size_t size) {
    while (bin.size() % 4) bin.push_back(0);
    // Taken after the padding, so the view starts on a multiple of 4: a buffer of 10 bytes is
    // filled to 12 first. byteLength leaves the padding out.
    size_t offset = bin.size();
    bin.insert(bin.end(), static_cast<const uint8_t*>(data),
               static_cast<const uint8_t*>(data) + size);
    json["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}});
    // Kept in step on every append, so that the document can be written out at any point.
    json["buffers"][0]["byteLength"] = bin.size();
    return static_cast<int>(json["bufferViews"].size()) - 1;
}

int GltfDoc::add_accessor(const void* data, size_t count, int component_type, const char* type,
                          size_t element_size) {
    // Each accessor has a tightly packed view to itself, so it needs neither a byte offset nor a
    // stride.
    int view = add_view(data, count * element_size);
    json["accessors"].push_back({{"bufferView", view},
                                 {"componentType", component_type},
                                 {"count", count},
                                 {"type", type}});
    return static_cast<int>(json["accessors"].size()) - 1;
}

std::vector<uint8_t> GltfDoc::glb() const {
    std::string text = json.dump();
    while (text.size() % 4) text.push_back(' ');
    // The padding goes on copies, as this method is const. The format fills its JSON chunk with
    // spaces and its binary chunk with zeros.
    std::vector<uint8_t> b = bin;
    while (b.size() % 4) b.push_back(0);
    std::vector<uint8_t> out;
    // Writes the low byte first whatever the machine's own byte order, as the format demands.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    out.insert(out.end(), {'g', 'l', 'T', 'F'});
    u32(2);
    // The total counts the 12-byte header and 8 bytes before each chunk: 100 bytes of JSON and 40
    // of buffer give 12 + 8 + 100 + 8 + 40 = 168.
    u32(static_cast<uint32_t>(12 + 8 + text.size() + (b.empty() ? 0 : 8 + b.size())));
    u32(static_cast<uint32_t>(text.size()));
    u32(0x4E4F534A); // JSON
    out.insert(out.end(), text.begin(), text.end());
    if (!b.empty()) {
        u32(static_cast<uint32_t>(b.size()));
        u32(0x004E4942); // BIN
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

GltfDoc figure_doc(glm::vec4 color) {
    GltfDoc d;
    d.json = {{"asset", {{"version", "2.0"}}}, {"scene", 0}, {"buffers", {{{"byteLength", 0}}}}};
    glm::vec3 world[kJointCount];
    std::vector<Vtx> verts;
    std::vector<uint32_t> idx;
    nlohmann::json nodes = nlohmann::json::array();
    for (int j = 0; j < kJointCount; ++j) {
        const Joint& jt = kJoints[j];
        // No joint is turned in the rest pose, so a position is the plain sum of offsets: the
        // chest stands at 0.9 + 0.12 + 0.25 = 1.27.
        world[j] = jt.offset + (jt.parent >= 0 ? world[jt.parent] : glm::vec3(0.0f));
        glm::vec3 h = jt.size * 0.5f;
        // A standing block starts at its joint and a hanging one ends there. The thigh joint at
        // 0.88 with a height of 0.43 spans 0.45 to 0.88, and the foot block ends at 0.
        glm::vec3 lo = world[j] - glm::vec3(h.x, jt.hang > 0 ? 0 : jt.size.y, h.z);
        add_block(verts, idx, lo, lo + jt.size, static_cast<uint16_t>(j));
        nodes.push_back(
            {{"name", jt.name}, {"translation", {jt.offset.x, jt.offset.y, jt.offset.z}}});
    }
    for (int j = 0; j < kJointCount; ++j)
        if (kJoints[j].parent >= 0)
            nodes[static_cast<size_t>(kJoints[j].parent)]["children"].push_back(j);
    // Added after the joints, so its index is kJointCount; the scene's roots are the hips and this
    // node.
    nodes.push_back({{"name", "body"}, {"mesh", 0}, {"skin", 0}});
    d.json["nodes"] = nodes;
    d.json["scenes"] = {{{"nodes", {0, kJointCount}}}};

    std::vector<float> pos, nrm, uv, wts;
    std::vector<uint16_t> jts;
    // Starts inside out so that the first vertex sets both ends. glTF requires these bounds on
    // POSITION.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const Vtx& v : verts) {
        pos.insert(pos.end(), v.p, v.p + 3);
        nrm.insert(nrm.end(), v.n, v.n + 3);
        uv.insert(uv.end(), v.uv, v.uv + 2);
        jts.insert(jts.end(), v.j, v.j + 4);
        wts.insert(wts.end(), v.w, v.w + 4);
        lo = glm::min(lo, glm::vec3(v.p[0], v.p[1], v.p[2]));
        hi = glm::max(hi, glm::vec3(v.p[0], v.p[1], v.p[2]));
    }
    size_t n = verts.size();
    int a_pos = d.add_accessor(pos.data(), n, kFloat, "VEC3", 12);
    d.json["accessors"][static_cast<size_t>(a_pos)]["min"] = {lo.x, lo.y, lo.z};
    d.json["accessors"][static_cast<size_t>(a_pos)]["max"] = {hi.x, hi.y, hi.z};
    int a_nrm = d.add_accessor(nrm.data(), n, kFloat, "VEC3", 12);
    int a_uv = d.add_accessor(uv.data(), n, kFloat, "VEC2", 8);
    int a_j = d.add_accessor(jts.data(), n, kUShort, "VEC4", 8);
    int a_w = d.add_accessor(wts.data(), n, kFloat, "VEC4", 16);
    int a_idx = d.add_accessor(idx.data(), idx.size(), kUInt, "SCALAR", 4);
    d.json["meshes"] = {{{"primitives",
                          {{{"attributes",
                             {{"POSITION", a_pos},
                              {"NORMAL", a_nrm},
                              {"TEXCOORD_0", a_uv},
                              {"JOINTS_0", a_j},
                              {"WEIGHTS_0", a_w}}},
                            {"indices", a_idx},
                            {"material", 0}}}}}};
    std::vector<float> ibm;
    for (int j = 0; j < kJointCount; ++j) {
        glm::mat4 m(1.0f);
        // With no rotation in the rest pose, the inverse of a joint's matrix is a move by minus
        // its position. m[3] is the translation column, and the 16 floats are already in glTF's
        // column order.
        m[3] = glm::vec4(-world[j], 1.0f);
        const float* f = &m[0][0];
        ibm.insert(ibm.end(), f, f + 16);
    }
    int a_ibm = d.add_accessor(ibm.data(), kJointCount, kFloat, "MAT4", 64);
    nlohmann::json joints = nlohmann::json::array();
    for (int j = 0; j < kJointCount; ++j) joints.push_back(j);
    d.json["skins"] = {{{"joints", joints}, {"inverseBindMatrices", a_ibm}, {"skeleton", 0}}};

    std::vector<uint8_t> png = checker_png();
    // An embedded image is a bare view without an accessor.
    int v_png = d.add_view(png.data(), png.size());
    d.json["images"] = {{{"bufferView", v_png}, {"mimeType", "image/png"}}};
    d.json["textures"] = {{{"source", 0}}};
    d.json["materials"] = {{{"name", "uniform"},
                            {"pbrMetallicRoughness",
                             {{"baseColorFactor", {color.x, color.y, color.z, color.w}},
                              {"baseColorTexture", {{"index", 0}}},
                              {"metallicFactor", 0.0},
                              {"roughnessFactor", 0.8}}}}};
    write_clips(d);
    return d;
}

} // namespace outpost::model
