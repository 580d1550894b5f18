/*
 * Turns the bytes of a glTF file, binary or JSON text, into a Model, or into one line saying why
 * it cannot be used. load_model has tinygltf parse the bytes with file access stubbed out and
 * pictures decoded by decode_image, then convert checks the parsed data and copies it across.
 * Images, materials, meshes, skins and clips keep the file's numbering, while nodes are renumbered
 * parents first; the remap table from order_nodes therefore has to exist before nodes, skins and
 * clips are read. The helpers give up by throwing Refused, which load_model catches, so a
 * half-built Model is dropped on the way out.
 */
#include "platform/model/load_model.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include <glm/gtc/type_ptr.hpp>
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include "platform/picture/png_decode.h"

namespace outpost::model {

namespace {

namespace tg = tinygltf;

// Thrown by the helpers below with the bare reason; load_model puts the model's name in front of
// it.
struct Refused {
    std::string reason;
};

// A file names a file beside it: refused, so that a model never makes us read a path.
bool no_file_exists(const std::string&, void*) {
    return false;
}
// Path expansion for the loader's callback table: the path comes back unchanged, so the message of
// no_file_read shows it as the loader passed it.
std::string same_path(const std::string& p, void*) {
    return p;
}
// Failing with a text in err makes the load end with that reason, which is how a model with a
// separate buffer file gets a message its maker can act on.
bool no_file_read(std::vector<unsigned char>*, std::string* err, const std::string& p, void*) {
    if (err) *err = "refers to the outside file '" + p + "'; buffers must be embedded";
    return false;
}
bool no_file_write(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}

// Bytes in one component of an accessor. Any type not listed, doubles among them, gives 0, which
// Reader::span turns into a refusal before anything divides or steps by it.
size_t component_size(int type) {
    switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
        return 4;
    default:
        return 0;
    }
}

// Whether a buffer view lies inside its buffer (which the reader checks for no view).
bool view_fits(const tg::BufferView& v, const tg::Buffer& b) {
    // The first test must come first: it keeps the subtraction in the second from wrapping below
    // zero. With 100 bytes of data and an offset of 40, a length of 60 fits and 61 does not.
    // Adding offset and length instead could overflow and let a huge length through.
    return v.byteOffset <= b.data.size() && v.byteLength <= b.data.size() - v.byteOffset;
}

// Typed reading of accessors, with span() as the one gate: the other methods take their pointer,
// stride and count from it and so do no range checks of their own. It keeps a reference to the
// parsed model, which must outlive the Reader and any Span taken from it.
class Reader {
public:
    explicit Reader(const tg::Model& g) : g_(g) {}

    // The bytes of an accessor's elements, checked to lie inside their view and buffer.
    struct Span {
        const uint8_t* data = nullptr;
        // Bytes from the start of one element to the start of the next, at least the size of an
        // element.
        size_t stride = 0;
        size_t count = 0;
        int component = 0;
        int width = 0; // components an element
        bool normalized = false;
    };

    // Follows accessor to buffer view to buffer, checking each index before it is used. `what`
    // names the data in the refusal, since an accessor number alone says little to whoever made
    // the file.
    Span span(int accessor, const char* what) const {
        if (accessor < 0 || static_cast<size_t>(accessor) >= g_.accessors.size())
            throw Refused{std::string(what) + " names accessor " + std::to_string(accessor) +
                          ", which does not exist"};
        const tg::Accessor& a = g_.accessors[static_cast<size_t>(accessor)];
        std::string where = std::string(what) + " (accessor " + std::to_string(accessor) + ")";
        if (a.sparse.isSparse) throw Refused{where + " is sparse, which is not supported"};
        int width = tg::GetNumComponentsInType(static_cast<uint32_t>(a.type));
        size_t csize = component_size(a.componentType);
        if (width <= 0 || csize == 0) throw Refused{where + " has an unknown element type"};
        if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= g_.bufferViews.size())
            throw Refused{where + " has no buffer view"};
        const tg::BufferView& v = g_.bufferViews[static_cast<size_t>(a.bufferView)];
        if (v.buffer < 0 || static_cast<size_t>(v.buffer) >= g_.buffers.size())
            throw Refused{where + " has no buffer"};
        const tg::Buffer& b = g_.buffers[static_cast<size_t>(v.buffer)];
        size_t elem = csize * static_cast<size_t>(width);
        // A stride of 0 is glTF's way of saying the elements are packed without gaps.
        size_t stride = v.byteStride ? v.byteStride : elem;
        if (stride < elem) throw Refused{where + " has a stride shorter than its elements"};
        // Offsets and counts come straight from the file, as large as it likes: each is set
        // against the room left, never added to or multiplied, so that nothing wraps round.
        if (!view_fits(v, b) || a.byteOffset > v.byteLength)
            throw Refused{where + " is out of range of its buffer"};
        // Bytes from the accessor's start to the end of its view. The last element needs just its
        // own size, not a whole stride: with 36 bytes of room, elements of 12 and a stride of 12,
        // (36 - 12) / 12 = 2 steps fit after the first element, so a count of 3 passes and 4 is
        // refused. The test of room < elem keeps room - elem from wrapping. A count of 0 skips the
        // test, as nothing is read.
        size_t room = v.byteLength - a.byteOffset;
        if (a.count && (room < elem || (a.count - 1) > (room - elem) / stride))
            throw Refused{where + " is out of range of its buffer"};
        return Span{b.data.data() + v.byteOffset + a.byteOffset,
                    stride,
                    a.count,
                    a.componentType,
                    width,
                    a.normalized};
    }

    // Elements as floats, `width` of them each (an accessor of another width is refused).
    std::vector<float> floats(int accessor, int width, const char* what) const {
        // span() has already held the count against the bytes really present, so a file cannot ask
        // for a huge allocation here by merely claiming many elements.
        Span s = span(accessor, what);
        if (s.width != width)
            throw Refused{std::string(what) + " has " + std::to_string(s.width) +
                          " components where " + std::to_string(width) + " are needed"};
        std::vector<float> out(s.count * static_cast<size_t>(width));
        for (size_t i = 0; i < s.count; ++i)
            for (int c = 0; c < width; ++c)
                out[i * static_cast<size_t>(width) + static_cast<size_t>(c)] =
                    component(s, i, c, true);
        // A NaN or an infinity is caught once here, so positions, weights, matrices and key times
        // can be compared and divided later without each asking again.
        for (float f : out)
            if (!std::isfinite(f)) throw Refused{std::string(what) + " holds a value not finite"};
        return out;
    }

    // The integer counterpart of floats(), for joints and indices. Signed and float components are
    // refused, which leaves unsigned_component three types to tell apart.
    std::vector<uint32_t> uints(int accessor, int width, const char* what) const {
        Span s = span(accessor, what);
        if (s.width != width || (s.component != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                                 s.component != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                                 s.component != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT))
            throw Refused{std::string(what) + " is not of unsigned integers"};
        std::vector<uint32_t> out(s.count * static_cast<size_t>(width));
        for (size_t i = 0; i < s.count; ++i)
            for (int c = 0; c < width; ++c)
                out[i * static_cast<size_t>(width) + static_cast<size_t>(c)] =
                    unsigned_component(s, i, c);
        return out;
    }

    // Elements an accessor holds, checked as span() checks them.
    size_t count(int accessor, const char* what) const { return span(accessor, what).count; }

private:
    // As integers: a float holds every integer only up to 2^24, and one near 2^32 rounds out
    // of the range of the type it goes back to.
    static uint32_t unsigned_component(const Span& s, size_t i, int c) {
        // The stride steps between elements and the component size within one. The wider types are
        // copied out with memcpy, because the file's offsets need not be aligned for them.
        const uint8_t* p =
            s.data + i * s.stride + static_cast<size_t>(c) * component_size(s.component);
        switch (s.component) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return *p;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t v;
            std::memcpy(&v, p, 2);
            return v;
        }
        // uints() lets three types through and two are handled above, so this is a 32-bit unsigned
        // integer.
        default: {
            uint32_t v;
            std::memcpy(&v, p, 4);
            return v;
        }
        }
    }

    // One component as a float, scaled when the accessor is marked normalized: an unsigned byte of
    // 255 becomes 1. Signed types have one more negative value than positive ones, so -128 / 127
    // is about -1.008 and is held at -1.
    static float component(const Span& s, size_t i, int c, bool as_float) {
        const uint8_t* p =
            s.data + i * s.stride + static_cast<size_t>(c) * component_size(s.component);
        bool norm = as_float && s.normalized;
        switch (s.component) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f;
            std::memcpy(&f, p, 4);
            return f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return norm ? *p / 255.0f : *p;
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            auto v = static_cast<int8_t>(*p);
            return norm ? std::max(v / 127.0f, -1.0f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t v;
            std::memcpy(&v, p, 2);
            return norm ? v / 65535.0f : v;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            int16_t v;
            std::memcpy(&v, p, 2);
            return norm ? std::max(v / 32767.0f, -1.0f) : v;
        }
        // What is left after the cases above is a 32-bit unsigned integer, since span() refused
        // the types component_size does not know. It is converted as it stands, normalized or not.
        default: {
            uint32_t v;
            std::memcpy(&v, p, 4);
            return static_cast<float>(v);
        }
        }
    }
    const tg::Model& g_;
};

// Index of the accessor behind a named vertex attribute, or -1 when the primitive lacks it.
// Callers take any negative number as absent.
int attribute(const tg::Primitive& p, const char* name) {
    auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
}

// Follows a texture to the picture behind it and returns an index into the images, which convert
// copies in file order, so it holds for Model::images too. A negative texture means none was given
// and yields -1; a texture that is named but broken is refused instead.
int texture_image(const tg::Model& g, int texture, const char* what) {
    if (texture < 0) return -1;
    if (static_cast<size_t>(texture) >= g.textures.size())
        throw Refused{std::string(what) + " names a texture that does not exist"};
    int source = g.textures[static_cast<size_t>(texture)].source;
    if (source < 0 || static_cast<size_t>(source) >= g.images.size())
        throw Refused{std::string(what) + " has no image"};
    return source;
}

Material read_material(const tg::Model& g, const tg::Material& m) {
    Material out;
    const auto& pbr = m.pbrMetallicRoughness;
    for (int i = 0; i < 4; ++i)
        out.base_color[i] = static_cast<float>(pbr.baseColorFactor[static_cast<size_t>(i)]);
    out.base_texture = texture_image(g, pbr.baseColorTexture.index, "a base colour texture");
    out.normal_texture = texture_image(g, m.normalTexture.index, "a normal texture");
    out.normal_scale = static_cast<float>(m.normalTexture.scale);
    out.emissive_texture = texture_image(g, m.emissiveTexture.index, "an emissive texture");
    for (int i = 0; i < 3 && static_cast<size_t>(i) < m.emissiveFactor.size(); ++i)
        out.emissive[i] = static_cast<float>(m.emissiveFactor[static_cast<size_t>(i)]);
    out.metallic = static_cast<float>(pbr.metallicFactor);
    out.roughness = static_cast<float>(pbr.roughnessFactor);
    // An alpha mode other than MASK or BLEND, an unknown word included, is drawn as opaque.
    out.alpha = m.alphaMode == "MASK"    ? AlphaMode::Mask
                : m.alphaMode == "BLEND" ? AlphaMode::Blend
                                         : AlphaMode::Opaque;
    out.alpha_cutoff = static_cast<float>(m.alphaCutoff);
    out.double_sided = m.doubleSided;
    // Ground that runs over many tiles takes its large patches from a picture laid over the
    // world rather than over its own faces (this renderer's own, in the material's extras):
    // {"patchTexture": {"index": texture, "span": metres the picture covers}}.
    if (!m.extras.IsObject() || !m.extras.Has("patchTexture")) return out;
    const tg::Value& patch = m.extras.Get("patchTexture");
    // Get gives a null Value for a key that is not there, so a missing index or span fails the
    // same test as one of the wrong type.
    if (!patch.IsObject() || !patch.Get("index").IsNumber() || !patch.Get("span").IsNumber())
        throw Refused{"a patch texture needs an index and a span"};
    // Extras are free-form JSON, so the number arrives as a double and is held against its range
    // before the cast, as converting an out-of-range double to int is undefined. Written as a
    // negated range, the test turns a NaN away as well. A fraction is cut off: 2.7 picks texture
    // 2.
    double index = patch.Get("index").GetNumberAsDouble();
    if (!(index >= 0 && index < static_cast<double>(g.textures.size())))
        throw Refused{"a patch texture names a texture that does not exist"};
    out.patch_texture = texture_image(g, static_cast<int>(index), "a patch texture");
    // Both ends are excluded, so a span of 0 is refused and patch_span is positive whenever a
    // patch texture is set.
    double metres = patch.Get("span").GetNumberAsDouble();
    if (!(metres > 0.01 && metres < 1e6))
        throw Refused{"a patch texture's span is not a length in metres"};
    out.patch_span = static_cast<float>(metres);
    return out;
}

// What the images of one file have taken so far, and the file they are read from, for the
// image callback (tinygltf hands it the bytes of each image's view as it parses).
struct ImageBudget {
    // Must be the very model the loader is filling, as decode_image looks up its buffer views and
    // buffers while parsing is still going on.
    const tg::Model* file = nullptr;
    // Bytes of decoded pixels, not of compressed PNG data, added up over the images. It does not
    // pass kMaxImageBytes, which keeps the subtraction in decode_image from wrapping.
    size_t bytes = 0;
};

// The one picture decoder of the game, for the images of a model: PNG only, its size checked
// before it is decoded and the images' total against the model's cap. tinygltf copies what
// this returns, sized by the fields set here.
bool decode_image(tg::Image* image, const int index, std::string* err, std::string*, int, int,
                  const unsigned char* bytes, int size, void* user) {
    // `user` is the pointer handed to SetImageLoader in load_model, so this cast has to match the
    // type given there.
    auto& budget = *static_cast<ImageBudget*>(user);
    std::string which = "image " + std::to_string(index);
    auto refuse = [&](const std::string& why) {
        if (err) *err = which + " " + why + "\n";
        return false;
    };
    // Asked before any decoding, so the images beyond the limit cost no work.
    if (index < 0 || static_cast<size_t>(index) >= kMaxImages)
        return refuse("is one image more than " + std::to_string(kMaxImages));
    // tinygltf takes the view's bytes without checking that its buffer holds them.
    if (image->bufferView >= 0) {
        const tg::Model& g = *budget.file;
        auto v = static_cast<size_t>(image->bufferView);
        // The order counts: each test makes the next lookup valid, from the view's index to its
        // buffer's index to the bytes inside that buffer.
        if (v >= g.bufferViews.size() || g.bufferViews[v].buffer < 0 ||
            static_cast<size_t>(g.bufferViews[v].buffer) >= g.buffers.size() ||
            !view_fits(g.bufferViews[v], g.buffers[static_cast<size_t>(g.bufferViews[v].buffer)]))
            return refuse("is out of range of its buffer");
    }
    // A negative size would become an enormous one when cast to size_t below.
    if (size < 0) return refuse("is out of range of its buffer");
    Picture p;
    std::string why;
    if (!decode_png({bytes, static_cast<size_t>(size)}, p, why)) return refuse(why);
    // Compared with what is left of the budget. An RGBA picture of 1024 by 1024 takes 4,194,304
    // bytes of it, however small its PNG was. The picture is decoded by now, so the cap limits
    // what is kept, and one picture may be held on top of it for a moment.
    if (p.rgba.size() > kMaxImageBytes - budget.bytes)
        return refuse("takes the model's images past " + std::to_string(kMaxImageBytes) +
                      " bytes decoded");
    // Has to come before the pixels are moved out below, after which the size of p.rgba can no
    // longer be relied on.
    budget.bytes += p.rgba.size();
    image->width = p.width;
    image->height = p.height;
    // Four channels of 8 bits, matching Picture's RGBA. read_image works out from these fields how
    // many bytes to expect, so they must describe the buffer exactly.
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image = std::move(p.rgba);
    return true;
}

// Copies a parsed image into tightly packed RGBA, whatever its channel count from 1 to 4.
Image read_image(const tg::Image& im, size_t index) {
    std::string which = "image " + std::to_string(index);
    if (im.image.empty() || im.width <= 0 || im.height <= 0) throw Refused{which + " is missing"};
    // Tested before width and height are multiplied, which keeps the pixel count small enough not
    // to overflow.
    if (im.width > kMaxTextureSize || im.height > kMaxTextureSize)
        throw Refused{which + " is " + std::to_string(im.width) + "x" + std::to_string(im.height) +
                      ", more than " + std::to_string(kMaxTextureSize) + " a side"};
    if (im.bits != 8) throw Refused{which + " is not of 8 bits a channel"};
    Image out{im.width, im.height, {}};
    size_t n = static_cast<size_t>(im.width) * static_cast<size_t>(im.height);
    auto comp = static_cast<size_t>(im.component);
    // The bytes are counted against width, height and channels, because the loop below reads them
    // without looking at the array's end again.
    if (comp < 1 || comp > 4 || im.image.size() < n * comp) throw Refused{which + " is damaged"};
    out.rgba.resize(n * 4);
    for (size_t i = 0; i < n; ++i) {
        const unsigned char* p = &im.image[i * comp];
        // One or two channels are grey, spread over red, green and blue, and the second of two is
        // alpha: (90, 128) becomes (90, 90, 90, 128). Without an alpha channel the pixel is
        // opaque.
        uint8_t r = p[0], gch = comp > 2 ? p[1] : p[0], b = comp > 2 ? p[2] : p[0];
        uint8_t a = comp == 4 ? p[3] : comp == 2 ? p[1] : 255;
        uint8_t* o = &out.rgba[i * 4];
        o[0] = r;
        o[1] = gch;
        o[2] = b;
        o[3] = a;
    }
    return out;
}

// Appends one primitive to the vertex and index arrays that all meshes of the model share, and
// records its range of indices in the mesh. A refusal halfway leaves those arrays partly filled,
// which does no harm because convert's Model is then discarded.
void read_primitive(const tg::Model& g, const Reader& rd, const tg::Primitive& p, Model& out,
                    Mesh& mesh) {
    if (p.mode != TINYGLTF_MODE_TRIANGLES) throw Refused{"a primitive is not of triangles"};
    // A negative material passes: it means the primitive names none, and is stored as it is.
    if (p.material >= static_cast<int>(g.materials.size()))
        throw Refused{"a primitive names a material that does not exist"};
    int pos = attribute(p, "POSITION");
    if (pos < 0) throw Refused{"a primitive has no positions"};
    std::vector<float> positions = rd.floats(pos, 3, "POSITION");
    size_t n = positions.size() / 3;
    if (out.vertices.size() + n > kMaxVertices)
        throw Refused{"more than " + std::to_string(kMaxVertices) + " vertices"};
    // Where this primitive's vertices begin in the shared array. The file counts its indices from
    // 0 in each primitive, so with 100 vertices already there, its index 5 is stored as 105.
    auto base = static_cast<uint32_t>(out.vertices.size());
    out.vertices.resize(out.vertices.size() + n);
    Vertex* v = &out.vertices[base];
    // floats() has already checked the width, so comparing lengths compares element counts. The
    // copy loops run to n, the number of positions, and would read past the end of a shorter
    // array.
    auto check_count = [&](const std::vector<float>& f, int width, const char* what) {
        if (f.size() != n * static_cast<size_t>(width))
            throw Refused{std::string(what) + " does not match the positions in count"};
    };
    for (size_t i = 0; i < n; ++i) v[i].position = glm::make_vec3(&positions[i * 3]);
    // Attributes other than the positions are optional; where one is absent the vertices keep the
    // defaults of Vertex.
    if (int a = attribute(p, "NORMAL"); a >= 0) {
        auto f = rd.floats(a, 3, "NORMAL");
        check_count(f, 3, "NORMAL");
        for (size_t i = 0; i < n; ++i) v[i].normal = glm::make_vec3(&f[i * 3]);
    }
    if (int a = attribute(p, "TEXCOORD_0"); a >= 0) {
        auto f = rd.floats(a, 2, "TEXCOORD_0");
        check_count(f, 2, "TEXCOORD_0");
        for (size_t i = 0; i < n; ++i) v[i].uv = glm::make_vec2(&f[i * 2]);
    }
    // Passed on as has_tangents, the one sign that the tangents came from the file and are not
    // just Vertex's default.
    bool tangents = false;
    if (int a = attribute(p, "TANGENT"); a >= 0) {
        auto f = rd.floats(a, 4, "TANGENT");
        check_count(f, 4, "TANGENT");
        for (size_t i = 0; i < n; ++i) v[i].tangent = glm::make_vec4(&f[i * 4]);
        tangents = true;
    }
    int ja = attribute(p, "JOINTS_0"), wa = attribute(p, "WEIGHTS_0");
    // Either both or neither: a joint without its weight, or the reverse, says nothing about how
    // the vertex moves.
    if ((ja >= 0) != (wa >= 0))
        throw Refused{"a primitive has joints without weights or weights without joints"};
    if (ja >= 0) {
        auto j = rd.uints(ja, 4, "JOINTS_0");
        auto w = rd.floats(wa, 4, "WEIGHTS_0");
        if (j.size() != n * 4) throw Refused{"JOINTS_0 does not match the positions in count"};
        check_count(w, 4, "WEIGHTS_0");
        for (size_t i = 0; i < n; ++i) {
            glm::vec4 wt = glm::make_vec4(&w[i * 4]);
            float sum = wt.x + wt.y + wt.z + wt.w;
            for (int c = 0; c < 4; ++c) {
                uint32_t joint = j[i * 4 + static_cast<size_t>(c)];
                // Checked before the number is narrowed to 16 bits, and also where its weight is
                // 0. The limit is the renderer-wide kMaxJoints, not the size of one skin, because
                // a primitive does not say which skin it will be drawn with; that is set on the
                // node.
                if (joint >= static_cast<uint32_t>(kMaxJoints))
                    throw Refused{"a vertex names joint " + std::to_string(joint) + ", beyond " +
                                  std::to_string(kMaxJoints)};
                v[i].joints[c] = static_cast<uint16_t>(joint);
            }
            // Weights are scaled to add up to 1, so (2, 1, 1, 0) becomes (0.5, 0.25, 0.25, 0).
            // When they add up to nothing, dividing would give NaN, so the vertex follows its
            // first joint entirely.
            v[i].weights = sum > 1e-6f ? wt / sum : glm::vec4(1, 0, 0, 0);
        }
    }
    Primitive prim;
    prim.first_index = static_cast<uint32_t>(out.indices.size());
    prim.material = p.material;
    prim.has_tangents = tangents;
    // The count is taken first, so that the limit is applied before uints() allocates. A primitive
    // without indices uses its vertices in order, three to a triangle.
    size_t index_count = p.indices >= 0 ? rd.count(p.indices, "indices") : n;
    if (index_count > kMaxIndices - out.indices.size())
        throw Refused{"more than " + std::to_string(kMaxIndices) + " indices"};
    if (p.indices >= 0) {
        auto idx = rd.uints(p.indices, 1, "indices");
        for (uint32_t i : idx) {
            // Compared with this primitive's own vertex count, before base is added; otherwise an
            // index could reach into the vertices of another primitive.
            if (i >= n) throw Refused{"an index is out of range of its vertices"};
            out.indices.push_back(base + i);
        }
    } else {
        for (uint32_t i = 0; i < n; ++i) out.indices.push_back(base + i);
    }
    prim.index_count = static_cast<uint32_t>(out.indices.size()) - prim.first_index;
    if (prim.index_count % 3) throw Refused{"a primitive's indices are not whole triangles"};
    mesh.primitives.push_back(prim);
}

// Orders nodes parents first from the roots of the scene's hierarchy; -1 for a node not in it.
std::vector<int> order_nodes(const tg::Model& g, std::vector<int>& order) {
    size_t count = g.nodes.size();
    // The file lists children, so parents are worked out here. A node listed twice, even by the
    // same parent, or listing itself is refused, which leaves a forest or closed loops.
    std::vector<int> parent(count, -1);
    for (size_t i = 0; i < count; ++i)
        for (int c : g.nodes[i].children) {
            if (c < 0 || static_cast<size_t>(c) >= count)
                throw Refused{"node " + std::to_string(i) + " has a child that does not exist"};
            if (parent[static_cast<size_t>(c)] >= 0 || static_cast<size_t>(c) == i)
                throw Refused{"node " + std::to_string(c) + " has more than one parent"};
            parent[static_cast<size_t>(c)] = static_cast<int>(i);
        }
    // Maps a node's number in the file to its new one, while order maps the other way. If node 2
    // has child 0 and node 0 has child 1, order becomes {2, 0, 1} and remap {1, 2, 0}. Nodes that
    // no scene lists are numbered too, so on return no entry is -1.
    std::vector<int> remap(count, -1);
    for (size_t i = 0; i < count; ++i)
        if (parent[i] < 0) {
            remap[i] = static_cast<int>(order.size());
            order.push_back(static_cast<int>(i));
        }
    // Breadth first, with order serving as the queue: it grows while it is walked, hence the index
    // in place of an iterator, which growth would invalidate.
    for (size_t k = 0; k < order.size(); ++k)
        for (int c : g.nodes[static_cast<size_t>(order[k])].children) {
            remap[static_cast<size_t>(c)] = static_cast<int>(order.size());
            order.push_back(c);
        }
    // In a loop each node has a parent, so none of them is a root and the walk does not reach
    // them. With 0 and 1 as each other's child, order stays empty against a count of 2.
    if (order.size() != count) throw Refused{"the node hierarchy has a cycle"};
    return remap;
}

// Creates the nodes in their new order, so that file node i ends up at remap[i], then links them.
// As order_nodes puts parents first, a node's parent has a lower number than the node, and one
// pass from the front can work out world transforms.
void read_nodes(const tg::Model& g, Model& out, const std::vector<int>& order,
                const std::vector<int>& remap) {
    for (int gi : order) {
        const tg::Node& n = g.nodes[static_cast<size_t>(gi)];
        Node node;
        node.name = n.name;
        // Mesh and skin keep the file's numbers, and negative ones mean the node has none.
        if (n.mesh >= static_cast<int>(g.meshes.size()) ||
            n.skin >= static_cast<int>(g.skins.size()))
            throw Refused{"node '" + n.name + "' names a mesh or skin that does not exist"};
        node.mesh = n.mesh;
        node.skin = n.skin;
        // A matrix is taken apart into move, turn and scale. The length of each of the first three
        // columns is the scale on that axis, and the column divided by it is a column of the
        // rotation: (0, 2, 0) gives a scale of 2 and the axis (0, 1, 0).
        if (n.matrix.size() == 16) {
            glm::dmat4 m = glm::make_mat4(n.matrix.data());
            glm::mat4 mf(m);
            node.translation = glm::vec3(mf[3]);
            node.scale = {glm::length(glm::vec3(mf[0])), glm::length(glm::vec3(mf[1])),
                          glm::length(glm::vec3(mf[2]))};
            // A column of length 0 would be divided by just below, filling the rotation with NaN.
            if (node.scale.x <= 0 || node.scale.y <= 0 || node.scale.z <= 0)
                throw Refused{"node '" + n.name + "' has a matrix of no size"};
            glm::mat3 r(glm::vec3(mf[0]) / node.scale.x, glm::vec3(mf[1]) / node.scale.y,
                        glm::vec3(mf[2]) / node.scale.z);
            node.rotation = glm::quat_cast(r);
        }
        if (n.translation.size() == 3)
            node.translation = glm::vec3(glm::make_vec3(n.translation.data()));
        // glTF stores a quaternion as x, y, z, w, while glm's constructor takes w first. It is
        // normalised because a quaternion that is not of unit length would not be a pure rotation.
        if (n.rotation.size() == 4)
            node.rotation = glm::normalize(
                glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                          static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
        if (n.scale.size() == 3) node.scale = glm::vec3(glm::make_vec3(n.scale.data()));
        out.nodes.push_back(node);
    }
    // The children lists hold file numbers, so both ends of each link go through remap. Nodes not
    // listed as a child keep Node's default parent.
    for (size_t i = 0; i < g.nodes.size(); ++i)
        for (int c : g.nodes[i].children)
            out.nodes[static_cast<size_t>(remap[static_cast<size_t>(c)])].parent = remap[i];
}

// Copies the skins in file order, so the skin numbers stored on the nodes stay valid. The joints
// are nodes and go through remap.
void read_skins(const tg::Model& g, const Reader& rd, Model& out, const std::vector<int>& remap) {
    for (const tg::Skin& s : g.skins) {
        Skin skin;
        if (s.joints.empty()) throw Refused{"a skin has no joints"};
        if (s.joints.size() > static_cast<size_t>(kMaxJoints))
            throw Refused{"a skin has " + std::to_string(s.joints.size()) + " joints, more than " +
                          std::to_string(kMaxJoints)};
        for (int j : s.joints) {
            if (j < 0 || static_cast<size_t>(j) >= g.nodes.size())
                throw Refused{"a skin names a joint node that does not exist"};
            // The list keeps the file's order, because the joint numbers in the vertices are
            // positions in it; the node behind each position is all that changes.
            skin.joints.push_back(remap[static_cast<size_t>(j)]);
        }
        // Identity matrices stand where the file gives none, which glTF defines as the default.
        skin.inverse_bind.assign(s.joints.size(), glm::mat4(1.0f));
        if (s.inverseBindMatrices >= 0) {
            auto f = rd.floats(s.inverseBindMatrices, 16, "inverseBindMatrices");
            if (f.size() != s.joints.size() * 16)
                throw Refused{"a skin's inverse bind matrices do not match its joints in count"};
            for (size_t j = 0; j < s.joints.size(); ++j)
                skin.inverse_bind[j] = glm::make_mat4(&f[j * 16]);
        }
        out.skins.push_back(std::move(skin));
    }
}

// Copies the animations as clips, each channel with its own keys. Several channels may share one
// sampler in the file; its keys are then copied, and counted against the limit, once for each.
void read_clips(const tg::Model& g, const Reader& rd, Model& out, const std::vector<int>& remap) {
    size_t channels = 0, key_total = 0;
    // Added up over the whole file before any keys are read. Channels for morph weights count here
    // although they are skipped below.
    for (const tg::Animation& a : g.animations) channels += a.channels.size();
    if (channels > kMaxChannels)
        throw Refused{std::to_string(channels) + " animation channels, more than " +
                      std::to_string(kMaxChannels)};
    for (size_t ai = 0; ai < g.animations.size(); ++ai) {
        const tg::Animation& a = g.animations[ai];
        Clip clip;
        // An unnamed animation is called after its position, so the third becomes "clip2".
        clip.name = a.name.empty() ? "clip" + std::to_string(ai) : a.name;
        for (const tg::AnimationChannel& c : a.channels) {
            if (c.target_path == "weights") continue; // morph targets are not drawn
            if (c.sampler < 0 || static_cast<size_t>(c.sampler) >= a.samplers.size())
                throw Refused{"clip '" + clip.name + "' has a channel without a sampler"};
            if (c.target_node < 0 || static_cast<size_t>(c.target_node) >= g.nodes.size())
                throw Refused{"clip '" + clip.name + "' moves a node that does not exist"};
            const tg::AnimationSampler& s = a.samplers[static_cast<size_t>(c.sampler)];
            Channel ch;
            // Channels name nodes by the file's numbers, so a channel stored without remap would
            // move the wrong node.
            ch.node = remap[static_cast<size_t>(c.target_node)];
            int width = 3;
            if (c.target_path == "translation")
                ch.path = Path::Translation;
            else if (c.target_path == "rotation")
                ch.path = Path::Rotation, width = 4;
            else if (c.target_path == "scale")
                ch.path = Path::Scale;
            else
                throw Refused{"clip '" + clip.name + "' animates '" + c.target_path + "'"};
            if (s.interpolation == "STEP")
                ch.interpolation = Interpolation::Step;
            else if (s.interpolation == "CUBICSPLINE")
                ch.interpolation = Interpolation::CubicSpline;
            else if (s.interpolation.empty() || s.interpolation == "LINEAR")
                ch.interpolation = Interpolation::Linear;
            else
                throw Refused{"clip '" + clip.name + "' has an unknown interpolation"};
            // Counted before floats() allocates. key_total does not exceed kMaxKeys, so the
            // subtraction in the test cannot wrap.
            size_t keys = rd.count(s.input, "an animation's key times");
            if (keys > kMaxKeys - key_total)
                throw Refused{"more than " + std::to_string(kMaxKeys) + " animation keys"};
            key_total += keys;
            ch.times = rd.floats(s.input, 1, "an animation's key times");
            if (ch.times.empty())
                throw Refused{"clip '" + clip.name + "' has a channel without keys"};
            // Times must rise strictly. Equal neighbours are refused as well, so the span between
            // two keys is never 0 when a position between them is worked out.
            for (size_t k = 1; k < ch.times.size(); ++k)
                if (!(ch.times[k] > ch.times[k - 1]))
                    throw Refused{"clip '" + clip.name + "' has key times out of order"};
            auto vals = rd.floats(s.output, width, "an animation's values");
            // A cubic spline stores three entries a key: the tangent coming in, the value and the
            // tangent going out. Five keys of a rotation thus need 5 * 3 * 4 = 60 floats and
            // become 15 entries in ch.values, where linear or stepped keys would need 20 floats.
            size_t per_key = ch.interpolation == Interpolation::CubicSpline ? 3 : 1;
            if (vals.size() != ch.times.size() * per_key * static_cast<size_t>(width))
                throw Refused{"clip '" + clip.name + "' has values that do not match its keys"};
            ch.values.resize(vals.size() / static_cast<size_t>(width));
            for (size_t k = 0; k < ch.values.size(); ++k) {
                // Moves and scales fill x, y and z and leave w at 0; a rotation keeps the file's
                // x, y, z, w order, so w is last here and has to be handed to glm's quaternion by
                // name.
                glm::vec4 v(0.0f);
                for (int w = 0; w < width; ++w)
                    v[w] = vals[k * static_cast<size_t>(width) + static_cast<size_t>(w)];
                ch.values[k] = v;
            }
            // The clip lasts until the latest last key among its channels; a channel that ends
            // sooner does not shorten it.
            clip.length = std::max(clip.length, ch.times.back());
            clip.channels.push_back(std::move(ch));
        }
        // Kept even when all its channels were skipped, so that a clip's number is the animation's
        // number in the file.
        out.clips.push_back(std::move(clip));
    }
}

// Builds the Model from the parsed file. The limits on nodes, primitives and skins are tested
// before any of them is copied; those on vertices, indices and keys are tested as the arrays grow.
std::unique_ptr<Model> convert(const tg::Model& g, std::string_view name) {
    auto out = std::make_unique<Model>();
    out->name = std::string(name);
    if (g.nodes.size() > kMaxNodes)
        throw Refused{"more than " + std::to_string(kMaxNodes) + " nodes"};
    size_t primitives = 0;
    for (const tg::Mesh& m : g.meshes) primitives += m.primitives.size();
    if (primitives > kMaxPrimitives)
        throw Refused{std::to_string(primitives) + " primitives, more than " +
                      std::to_string(kMaxPrimitives)};
    if (g.skins.size() > kMaxSkins)
        throw Refused{std::to_string(g.skins.size()) + " skins, more than " +
                      std::to_string(kMaxSkins)};
    Reader rd(g);
    for (size_t i = 0; i < g.images.size(); ++i) out->images.push_back(read_image(g.images[i], i));
    for (const tg::Material& m : g.materials) out->materials.push_back(read_material(g, m));
    for (const tg::Mesh& m : g.meshes) {
        Mesh mesh;
        for (const tg::Primitive& p : m.primitives) read_primitive(g, rd, p, *out, mesh);
        out->meshes.push_back(std::move(mesh));
    }
    std::vector<int> order;
    // Has to precede the three calls below, which translate node numbers through remap; order is
    // filled in by the same call.
    std::vector<int> remap = order_nodes(g, order);
    read_nodes(g, *out, order, remap);
    read_skins(g, rd, *out, remap);
    read_clips(g, rd, *out, remap);
    // A file can hold meshes that no node places. Such a model would load and show nothing, so it
    // is refused with a reason instead.
    bool draws = false;
    for (const Node& n : out->nodes) draws = draws || n.mesh >= 0;
    if (!draws) throw Refused{"no node draws a mesh"};
    return out;
}

// Cuts the parser's report, which may run over several lines, down to its first for a one-line
// error: "a\nb\n" becomes "a". A report that is blank, or starts with an empty line, gives the
// general text.
std::string first_line(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    if (auto nl = s.find('\n'); nl != std::string::npos) s.resize(nl);
    return s.empty() ? "the file is not a model" : s;
}

} // namespace

LoadResult load_model(std::span<const uint8_t> bytes, std::string_view name) {
    LoadResult r;
    // Builds the failing result: no model, and the reason behind the model's name. It moves r out,
    // so each use has to return at once and leave r alone afterwards.
    auto fail = [&](const std::string& why) {
        r.model.reset();
        r.error = "model '" + std::string(name) + "': " + why;
        return std::move(r);
    };
    if (bytes.empty()) return fail("the file is empty");
    // The loader takes the length as a 32-bit number, and the cast below would cut a longer one
    // down to a wrong size.
    if (bytes.size() > UINT32_MAX) return fail("the file is larger than a model can be");
    // Whatever goes wrong in a load is the load's refusal: a file too big for memory, or a
    // fault in the parser's own checks, must not end the game.
    try {
        tg::TinyGLTF loader;
        // Has to be set before parsing starts, since buffers that refer to other files are looked
        // up during the parse.
        loader.SetFsCallbacks(
            {&no_file_exists, &same_path, &no_file_read, &no_file_write, nullptr});
        tg::Model g;
        // Made anew for each load, so one model's pictures do not count against the next. It must
        // live until parsing ends, as the loader holds a plain pointer to it.
        ImageBudget budget{&g};
        loader.SetImageLoader(&decode_image, &budget);
        std::string err, warn;
        // A binary glTF file starts with these four letters; anything else is read as JSON text.
        // The length is tested first so that memcmp does not read past a shorter file.
        bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
        bool ok = binary ? loader.LoadBinaryFromMemory(&g, &err, &warn, bytes.data(),
                                                       static_cast<unsigned>(bytes.size()), "")
                         : loader.LoadASCIIFromString(&g, &err, &warn,
                                                      reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<unsigned>(bytes.size()), "");
        if (!ok) return fail(first_line(err));
        // Inside the try, so that a Refused thrown anywhere in convert ends in the handlers below.
        r.model = convert(g, name);
    } catch (const Refused& e) {
        return fail(e.reason);
    } catch (const std::bad_alloc&) {
        // This handler stands before the one for std::exception, its base class, which would
        // otherwise take the exception and give the vaguer message.
        return fail("it needs more memory than there is");
    } catch (const std::exception& e) {
        return fail(std::string("unreadable: ") + e.what());
    } catch (...) {
        return fail("unreadable");
    }
    return r;
}

} // namespace outpost::model
