/*
 * Builds a small 17-joint figure as a glTF document in memory, writes it out as bytes and checks
 * what the model loader makes of them. The sound figure must come through with its counts,
 * picture, material and clips. For refusals, a table pairs one change to the document's JSON or
 * binary part with words the error must contain, and a shared check applies it to a fresh figure
 * and loads the result. Changes either edit the JSON in place or append data, then point an
 * existing reference at the new view or accessor.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/model/figure.h"
#include "platform/model/load_model.h"

using namespace outpost::model;
using nlohmann::json;

namespace {

// The bytes stay in a named local because load_model is given a view of them. The name passed here
// is the one expect_refused looks for at the start of the error.
LoadResult load(const GltfDoc& d) {
    std::vector<uint8_t> b = d.glb();
    return load_model(b, "figure.glb");
}

// A PNG of w x h, for images too big to draw.
std::vector<uint8_t> png(int w, int h) {
    // Three bytes a pixel, all the same grey. The product is worked out in int before the cast, so
    // it has to fit one: the largest picture made here, 2048x2048, needs 12,582,912 bytes.
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 3), 128);
    return encode_png(w, h, px.data());
}

// Gives the accessor's index, not its view or its data; callers follow it through "accessors" and
// "bufferViews". The document is const here, so the name must be one the first primitive has: a
// const lookup does not add a missing key.
int attr(const GltfDoc& d, const char* name) {
    return d.json["meshes"][0]["primitives"][0]["attributes"][name].get<int>();
}

TEST(LoadModel, TheFigureComesThroughWhole) {
    LoadResult r = load(figure_doc());
    ASSERT_TRUE(r.model) << r.error;
    const Model& m = *r.model;
    EXPECT_EQ(m.joint_count(), 17);
    ASSERT_EQ(m.meshes.size(), 1u);
    // One box to a joint: six faces of 4 corners make 24 vertices, and two triangles a face make
    // 36 indices. Corners are not shared between faces, so the totals are 408 and 612.
    EXPECT_EQ(m.vertices.size(), 17u * 24u);
    EXPECT_EQ(m.indices.size(), 17u * 36u);
    ASSERT_EQ(m.images.size(), 1u);
    EXPECT_EQ(m.images[0].width, 8);
    // Decoded pictures are held at four bytes a pixel, so 8x8 gives 256 bytes.
    EXPECT_EQ(m.images[0].rgba.size(), 8u * 8u * 4u);
    ASSERT_EQ(m.materials.size(), 1u);
    EXPECT_EQ(m.materials[0].base_texture, 0);
    EXPECT_FLOAT_EQ(m.materials[0].roughness, 0.8f);
    for (const char* c : {"idle", "walk", "run", "crouch", "aim", "fire", "reload", "hit", "die"})
        EXPECT_GE(m.clip_index(c), 0) << c;
    // parents come before their children, whatever order the file lists them in
    for (size_t i = 0; i < m.nodes.size(); ++i) EXPECT_LT(m.nodes[i].parent, static_cast<int>(i));
    EXPECT_FLOAT_EQ(m.clips[static_cast<size_t>(m.clip_index("die"))].length, 0.8f);
}

// The stand-in soldier the prefabs draw is the figure as the code makes it now: rewrite it
// with `outpost_figure data/models/figure.glb` after a change.
TEST(LoadModel, TheFigureInTheDataFolderIsTheOneTheCodeMakes) {
    const char* data = std::getenv("OUTPOST_DATA");
    // Stops the test before a null pointer is made into a std::string, which is undefined.
    ASSERT_TRUE(data);
    std::ifstream in(std::string(data) + "/models/figure.glb", std::ios::binary);
    // The inner parentheses keep this from being read as a function declaration. The iterators
    // take raw bytes without skipping whitespace, and a file that did not open leaves the vector
    // empty, so the comparison below fails.
    std::vector<uint8_t> kept((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    // Byte for byte, so this also needs figure_doc() and glb() to give the same output on each
    // run.
    EXPECT_TRUE(kept == figure_doc().glb());
}

TEST(LoadModel, TextFormWithEmbeddedBufferReadsTheSame) {
    GltfDoc d = figure_doc();
    static const char* b64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string enc;
    size_t n = d.bin.size();
    for (size_t i = 0; i < n; i += 3) {
        // Up to three bytes fill 24 bits from the top and missing ones stay zero. Bytes 1, 2, 3
        // give 0x010203, which splits into the six-bit values 0, 16, 8, 3 and so the characters
        // "AQID".
        uint32_t v = static_cast<uint32_t>(d.bin[i]) << 16;
        if (i + 1 < n) v |= static_cast<uint32_t>(d.bin[i + 1]) << 8;
        if (i + 2 < n) v |= d.bin[i + 2];
        size_t chars = std::min<size_t>(4, n - i + 1); // 1 byte: 2 characters, 2: 3, 3: 4
        for (size_t k = 0; k < 4; ++k) enc += k < chars ? b64[(v >> (18 - 6 * k)) & 63] : '=';
    }
    // The buffer now travels inside the JSON, so the dumped text alone is the whole model, with no
    // binary part after it.
    d.json["buffers"][0]["uri"] = "data:application/octet-stream;base64," + enc;
    std::string text = d.json.dump();
    LoadResult r =
        load_model({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, "f.gltf");
    ASSERT_TRUE(r.model) << r.error;
    EXPECT_EQ(r.model->vertices.size(), 17u * 24u);
}

struct Damage {
    const char* what;
    std::function<void(GltfDoc&)> harm;
    const char* reason; // a part of the one error
};

// The figure with the damage done is refused with one line naming the reason.
void expect_refused(const Damage& c) {
    // A new figure for each case, so one damage cannot hide or cause the refusal of the next.
    GltfDoc d = figure_doc();
    c.harm(d);
    LoadResult r = load(d);
    EXPECT_FALSE(r.model) << c.what;
    // rfind with position 0 matches only at the very start, so this is a test for a prefix.
    EXPECT_EQ(r.error.rfind("model 'figure.glb': ", 0), 0u) << c.what << ": " << r.error;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.what << ": " << r.error;
}

TEST(LoadModel, DamagedFilesAreRefusedWithTheirReason) {
    const Damage cases[] = {
        {"too many joints",
         [](GltfDoc& d) {
             // The figure's own 17 joints and these 50 make the 67 in the message. Repeating joint
             // 0 keeps the entries themselves valid.
             for (int i = 0; i < 50; ++i) d.json["skins"][0]["joints"].push_back(0);
         },
         "67 joints, more than 64"},
        {"a vertex names a joint beyond the limit",
         [](GltfDoc& d) {
             // Goes from attribute to accessor to view to find where the joint data starts. The
             // first byte there belongs to the first vertex, and 200 is far past the figure's 17
             // joints.
             auto& v = d.json["bufferViews"]
                             [d.json["accessors"][attr(d, "JOINTS_0")]["bufferView"].get<size_t>()];
             d.bin[v["byteOffset"].get<size_t>()] = 200;
         },
         "names joint 200"},
        {"an accessor runs past its view",
         [](GltfDoc& d) { d.json["accessors"][attr(d, "NORMAL")]["count"] = 100000; },
         "NORMAL (accessor 1) is out of range"},
        {"a view runs past its buffer",
         [](GltfDoc& d) { d.json["bufferViews"][0]["byteLength"] = 1 << 24; }, ""},
        {"an accessor that does not exist",
         [](GltfDoc& d) { d.json["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = 999; },
         ""},
        {"an index beyond the vertices",
         [](GltfDoc& d) {
             auto& a =
                 d.json["accessors"][d.json["meshes"][0]["primitives"][0]["indices"].get<size_t>()];
             auto& v = d.json["bufferViews"][a["bufferView"].get<size_t>()];
             // The second byte is the high one of a little-endian 16-bit index, and 408 vertices
             // need at least 16 bits. The first index becomes 0x7f00 or more, 32,512 against 408
             // vertices.
             d.bin[v["byteOffset"].get<size_t>() + 1] = 0x7f;
         },
         "an index is out of range"},
        {"a texture too big",
         [](GltfDoc& d) {
             // Only the width breaks the limit, so the sides must be checked singly: 4096x1 has
             // far fewer pixels than a permitted 2048x2048.
             std::vector<uint8_t> p = png(4096, 1);
             d.json["images"][0]["bufferView"] = d.add_view(p.data(), p.size());
         },
         "image 0 is 4096x1, more than 2048 a side"},
        {"an image that is not a picture",
         [](GltfDoc& d) {
             uint8_t junk[16] = {1, 2, 3};
             d.json["images"][0]["bufferView"] = d.add_view(junk, sizeof junk);
         },
         "image"},
        {"an image outside the file",
         [](GltfDoc& d) {
             // The view has to go, or the image would still have its embedded picture as a source
             // beside the uri.
             d.json["images"][0].erase("bufferView");
             d.json["images"][0]["uri"] = "../../secret.png";
         },
         "image"},
        {"a buffer outside the file",
         [](GltfDoc& d) {
             d.json["buffers"].push_back({{"byteLength", 4}, {"uri", "/etc/passwd"}});
         },
         "/etc/passwd"},
        {"a node its own ancestor", [](GltfDoc& d) { d.json["nodes"][4]["children"] = {0}; },
         "the node hierarchy has a cycle"},
        {"a node of two parents", [](GltfDoc& d) { d.json["nodes"][4]["children"] = {1}; },
         "node 1 has more than one parent"},
        {"key times out of order",
         [](GltfDoc& d) {
             auto& s = d.json["animations"][0]["samplers"][0];
             auto& v =
                 d.json["bufferViews"]
                       [d.json["accessors"][s["input"].get<size_t>()]["bufferView"].get<size_t>()];
             float late = 5;
             // Overwrites the first key time with 5 seconds, so that the key after it comes
             // earlier. It is copied as bytes because the buffer is a plain byte vector.
             std::memcpy(&d.bin[v["byteOffset"].get<size_t>()], &late, 4);
         },
         "clip 'idle' has key times out of order"},
        {"a patch texture that does not exist",
         [](GltfDoc& d) {
             d.json["materials"][0]["extras"] = {{"patchTexture", {{"index", 7}, {"span", 32}}}};
         },
         "a patch texture names a texture that does not exist"},
        {"a patch texture's span that is no length",
         [](GltfDoc& d) {
             // Index 0 does exist, so the span is the only thing wrong.
             d.json["materials"][0]["extras"] = {{"patchTexture", {{"index", 0}, {"span", -1}}}};
         },
         "a patch texture's span is not a length in metres"},
        {"a patch texture without its span",
         [](GltfDoc& d) {
             d.json["materials"][0]["extras"] = {{"patchTexture", {{"index", 0}}}};
         },
         "a patch texture needs an index and a span"},
        {"lines, not triangles",
         [](GltfDoc& d) { d.json["meshes"][0]["primitives"][0]["mode"] = 1; }, "not of triangles"},
        {"no JSON at all", [](GltfDoc& d) { d.json = json::array(); }, ""},
    };
    for (const Damage& c : cases) expect_refused(c);
}

// What a small file can ask for, refused on its counts before anything that big is made: a
// count that wraps round 2^64 when multiplied (a two-float vector written a count long), one
// too big to allocate (std::length_error, which ended the game), pictures not PNG (a 16-bit
// PNM that tinygltf copied twice the size of, a Radiance picture that never finished), and
// the totals that one view or accessor named a thousand times adds up to.
TEST(LoadModel, HostileCountsAndTotalsAreRefusedBeforeTheyAreRead) {
    // However many images are asked for, they share one view: the file stays small while the
    // decoded total grows with the count.
    auto image_view = [](GltfDoc& d, const std::string& bytes, int images) {
        int v = d.add_view(bytes.data(), bytes.size());
        d.json["images"] = json::array();
        for (int i = 0; i < images; ++i) d.json["images"].push_back({{"bufferView", v}});
    };
    auto png_bytes = [](int w, int h) {
        std::vector<uint8_t> p = png(w, h);
        // Built from a range, so zero bytes inside the PNG are kept.
        return std::string(p.begin(), p.end());
    };
    // The json& return type matters: without it the lambda would return a copy, and indices set
    // through it would never reach the document.
    auto primitive = [](GltfDoc& d) -> json& { return d.json["meshes"][0]["primitives"][0]; };
    auto indices = [](GltfDoc& d, size_t n) {
        // Every index is 0, a vertex that exists, and takes one byte (5121 is glTF's unsigned
        // byte). Three million of them add only 3 MB, and nothing but their number can be refused.
        std::vector<uint8_t> idx(n, 0);
        return d.add_accessor(idx.data(), n, 5121, "SCALAR", 1);
    };
    // The totals are tried at their edges. A 2048x2048 picture decodes to 16,777,216 bytes, so
    // images 0 to 3 fill 67,108,864 exactly and image 4 is the first past it. Likewise images 0 to
    // 63 are allowed and image 64 is the 65th.
    const Damage cases[] = {
        {"a count that wraps round when multiplied",
         [](GltfDoc& d) {
             // Times three floats this is 2^64 + 2, which wraps to 2; times twelve bytes it wraps
             // to 8. A check on the wrapped product would find it well inside the buffer.
             d.json["accessors"][attr(d, "POSITION")]["count"] = 6148914691236517206u;
         },
         "POSITION (accessor 0) is out of range of its buffer"},
        {"a count of 2^62",
         [](GltfDoc& d) { d.json["accessors"][attr(d, "NORMAL")]["count"] = uint64_t{1} << 62; },
         "NORMAL (accessor 1) is out of range of its buffer"},
        {"an accessor's offset past its view",
         [](GltfDoc& d) {
             // The count is left right, so the offset alone puts the data outside.
             d.json["accessors"][attr(d, "NORMAL")]["byteOffset"] = uint64_t{1} << 63;
         },
         "NORMAL (accessor 1) is out of range of its buffer"},
        {"a 16-bit PNM as an image",
         [&](GltfDoc& d) {
             // The samples are complete, 8,192 bytes for 64x64 at two bytes each, so the format is
             // the reason for refusal and not a short file.
             image_view(d, "P5\n64 64\n65535\n" + std::string(2 * 64 * 64, '\0'), 1);
         },
         "image 0 is not a PNG picture"},
        {"a Radiance picture as an image",
         [&](GltfDoc& d) {
             image_view(d, "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 100\n\x02\x02", 1);
         },
         "image 0 is not a PNG picture"},
        {"an image's view outside its buffer",
         [](GltfDoc& d) {
             d.json["bufferViews"][d.json["images"][0]["bufferView"].get<size_t>()]["byteLength"] =
                 1 << 24;
         },
         "image 0 is out of range of its buffer"},
        {"30 images of 16384x16384", [&](GltfDoc& d) { image_view(d, png_bytes(16384, 1), 30); },
         "image 0 is 16384x1, more than 2048 a side"},
        {"1,000 images of 2048x2048 on one view",
         [&](GltfDoc& d) { image_view(d, png_bytes(2048, 2048), 1000); },
         "image 4 takes the model's images past 67108864 bytes decoded"},
        {"65 images", [&](GltfDoc& d) { image_view(d, png_bytes(1, 1), 65); },
         "image 64 is one image more than 64"},
        {"2,000 primitives on one accessor",
         [&](GltfDoc& d) {
             // A copy, not a reference: the array it comes from is replaced below.
             json p = primitive(d);
             p["indices"] = indices(d, 3);
             d.json["meshes"][0]["primitives"] = json::array();
             for (int i = 0; i < 2000; ++i) d.json["meshes"][0]["primitives"].push_back(p);
         },
         "2000 primitives, more than 1024"},
        {"two primitives on one accessor of 3 million indices",
         [&](GltfDoc& d) {
             // One list of 3,000,000 is under the limit of 4,194,304; the two together, 6,000,000,
             // are over it although they share the same data.
             primitive(d)["indices"] = indices(d, 3000000);
             d.json["meshes"][0]["primitives"].push_back(primitive(d));
         },
         "more than 4194304 indices"},
        {"20,000 animation channels",
         [](GltfDoc& d) {
             json& a = d.json["animations"][0]["channels"];
             // Copied before the loop, since push_back may move the array's elements. The figure's
             // own channels count too, so the expected text leaves out the number.
             json c = a[0];
             for (int i = 0; i < 20000; ++i) a.push_back(c);
         },
         " animation channels, more than 4096"},
        {"4,000 channels on a sampler of 300 keys",
         [](GltfDoc& d) {
             std::vector<float> t(300), v(300 * 3, 0.0f);
             // Rising times, so the clip is not refused for its key order first.
             for (size_t i = 0; i < t.size(); ++i) t[i] = static_cast<float>(i);
             int in = d.add_accessor(t.data(), t.size(), 5126, "SCALAR", 4);
             int out = d.add_accessor(v.data(), t.size(), 5126, "VEC3", 12);
             json c = {{"sampler", 0}, {"target", {{"node", 0}, {"path", "translation"}}}};
             d.json["animations"] = {
                 {{"samplers", {{{"input", in}, {"output", out}}}}, {"channels", json::array()}}};
             // 4,000 channels pass the limit of 4,096, but at 300 keys each they come to 1,200,000
             // keys, past 1,048,576. The sampler is stored once and counted for each channel that
             // uses it.
             for (int i = 0; i < 4000; ++i) d.json["animations"][0]["channels"].push_back(c);
         },
         "more than 1048576 animation keys"},
        {"65 skins",
         [](GltfDoc& d) {
             // With the skin the figure already has, 64 copies make 65.
             for (int i = 0; i < 64; ++i) d.json["skins"].push_back(d.json["skins"][0]);
         },
         "65 skins, more than 64"},
    };
    for (const Damage& c : cases) expect_refused(c);
}

// Unsigned integers are read as integers: through a float, an index of 2^32 - 1 came back
// out of the range of its type (undefined; in practice often 0, an index that passes).
TEST(LoadModel, AnIndexOfTwoToThe32MinusOneIsOutOfRange) {
    GltfDoc d = figure_doc();
    json& p = d.json["meshes"][0]["primitives"][0];
    auto n = d.json["accessors"][p["indices"].get<size_t>()]["count"].get<size_t>();
    // As many indices as before, so the triangles still come out whole, and all 0 but one, so only
    // that one can be out of range.
    std::vector<uint32_t> idx(n, 0);
    idx[1] = 0xFFFFFFFFu;
    // 5125 is glTF's unsigned 32-bit type, the only index type wide enough. As a float the value
    // would round up to 4,294,967,296, one more than the type holds.
    p["indices"] = d.add_accessor(idx.data(), n, 5125, "SCALAR", 4);
    LoadResult r = load(d);
    EXPECT_FALSE(r.model);
    EXPECT_NE(r.error.find("an index is out of range of its vertices"), std::string::npos)
        << r.error;
}

// Ground that runs over many tiles names, in its material's extras, a picture laid over the
// world; other extras are left alone.
TEST(LoadModel, AMaterialsPatchTextureComesFromItsExtras) {
    GltfDoc d = figure_doc();
    d.json["materials"][0]["extras"] = {{"patchTexture", {{"index", 0}, {"span", 96}}}};
    LoadResult r = load(d);
    ASSERT_TRUE(r.model) << r.error;
    // 0 is a real texture index here, which is why a material without a patch texture has to read
    // -1 below.
    EXPECT_EQ(r.model->materials[0].patch_texture, 0);
    EXPECT_FLOAT_EQ(r.model->materials[0].patch_span, 96);
    d.json["materials"][0]["extras"] = {{"note", "made by hand"}};
    r = load(d);
    ASSERT_TRUE(r.model) << r.error;
    EXPECT_EQ(r.model->materials[0].patch_texture, -1);
}

TEST(LoadModel, BrokenBytesAreRefused) {
    std::vector<uint8_t> glb = figure_doc().glb();
    // In turn: nothing at all, the four magic bytes without the rest of the header, a sound file
    // cut in half so that it is shorter than its header says, and JSON that ends inside a string.
    const std::vector<uint8_t> cases[] = {
        {},
        {'g', 'l', 'T', 'F'},
        std::vector<uint8_t>(glb.begin(), glb.begin() + static_cast<long>(glb.size() / 2)),
        {'{', '"', 'a'},
    };
    for (const auto& bytes : cases) {
        LoadResult r = load_model(bytes, "x.glb");
        EXPECT_FALSE(r.model);
        // Even when nothing could be parsed, the error still begins with the name the caller gave.
        EXPECT_EQ(r.error.rfind("model 'x.glb': ", 0), 0u) << r.error;
    }
}

} // namespace
