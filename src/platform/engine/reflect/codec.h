/*
 * Turns a C++ field type into a table of functions, chosen at compile time: one `if constexpr`
 * chain fills in the name, the kind and the lambdas that read JSON, parse text and print. The
 * finished table is cached per type, and lists and records reach the tables of their elements and
 * fields through that cache, recursively. The lambdas take untyped pointers, so a caller must pass
 * the address of a real V. Reading JSON accepts a null destination and then just checks the value;
 * parsing and printing need a real one.
 */
#pragma once
// How each kind of field value is read from scene files, parsed from console words and
// printed. `type_desc_of<V>()` gives the one descriptor of a C++ type V.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/engine/assets.h"
#include "platform/engine/component.h"
#include "platform/engine/layer_mask.h"
#include "platform/engine/pool_containers.h"
#include "platform/engine/ref.h"
#include "platform/engine/reflect/type_desc.h"
#include "platform/engine/reflect/type_info.h"
#include "platform/engine/scene_object.h"

namespace outpost {

// Declared but not defined here, because describe.h includes this header. The templates below need
// the full class when they are instantiated for a record, so code that reflects a record must
// include describe.h.
template <class T>
class Describe;

// Declared ahead of its definition because the list and record branches of make_desc call it for
// other types.
template <class V>
const TypeDesc& type_desc_of();

Assets& world_assets(World& w);

namespace codec {

using json = nlohmann::json;

void print_float(float v, std::string& out);
void print_double(double v, std::string& out);
bool parse_int(std::string_view s, int& out);
bool parse_float(std::string_view s, float& out);
bool parse_double(std::string_view s, double& out);
bool parse_bool(std::string_view s, bool& out);
std::vector<std::string_view> split_words(std::string_view s);
std::string json_kind(const json& j);
// A number of a file as a float: false, with `err`, for a non-number or one beyond a float.
bool json_float(const json& j, float& out, std::string& err);
// A whole number of a file as an int: false, with `err`, for any other value.
bool json_int(const json& j, int& out, std::string& err);
// `o` may be null: the printer of references passes null for an empty one.
void print_object_path(const SceneObject* o, std::string& out);
std::string type_name_of(const std::type_info& t);

// Object references share one reading: null or an id/path string.
bool read_object_ref(const json& j, const ValueCtx& ctx, SceneObject** out,
                     const std::vector<const TypeInfo*>** types, std::string& err);
bool parse_object_ref(std::string_view s, const ValueCtx& ctx, SceneObject** out, std::string& err);

// For the three read functions here `dest` may be null, since the descriptors hand theirs straight
// on. The parse functions get the destination of a `parse` call.
bool read_quat(void* dest, const json& j, std::string& err);
bool parse_quat(void* dest, std::string_view s, std::string& err);
bool read_layer_mask(void* dest, const json& j, std::string& err);
bool parse_layer_mask(void* dest, std::string_view s, std::string& err);
bool read_record(const TypeDesc& d, void* dest, const json& j, const ValueCtx& ctx, std::string& err);
void print_record(const TypeDesc& d, const void* v, std::string& out);

// These traits pick a branch in make_desc and expose the wrapped type as `type`, which is why the
// primary templates have no such member.
template <class X>
struct is_ref : std::false_type {};
template <class X>
struct is_ref<Ref<X>> : std::true_type {
    using type = X;
};
// Matches a vector with whatever allocator, so a vector with a custom allocator is still a list.
template <class X>
struct is_vector : std::false_type {};
template <class X, class A>
struct is_vector<std::vector<X, A>> : std::true_type {
    using type = X;
};
template <class X>
struct is_asset : std::false_type {};
template <class X>
struct is_asset<AssetRef<X>> : std::true_type {
    using type = X;
};

// Components are shut out although they too have a describe function: they are held by reference,
// not stored as a value inside a field.
template <class V>
concept Record = !std::is_base_of_v<Component, V> && requires(Describe<V>& d) { V::describe(d); };

// Points a reference at `o` itself, its transform, or its first component of the type.
template <class X>
bool assign_ref(Ref<X>& r, SceneObject* o, std::string& err) {
    // A null object is a valid value that empties the reference, not an error.
    if (!o) {
        r = nullptr;
        return true;
    }
    if constexpr (std::is_same_v<X, SceneObject>) {
        r = o;
    } else if constexpr (std::is_same_v<X, Transform>) {
        r = &o->transform();
    } else {
        // The lookup comes before the write, so when the component is missing `r` keeps what it
        // pointed at.
        X* c = o->get_component<X>();
        if (!c) {
            err = "object '" + o->path() + "' has no " + type_name_of(typeid(X));
            return false;
        }
        r = c;
    }
    return true;
}

// Puts spaces between the values but not around them, so three values give three words.
// split_words in parse_floats then finds the count it needs.
template <int N, class V>
void print_floats(const V& v, std::string& out) {
    for (int i = 0; i < N; ++i) {
        if (i) out += ' ';
        print_float(v[i], out);
    }
}

// Reads exactly N numbers, or checks them when `dest` is null.
template <int N, class V>
bool read_floats(V* dest, const json& j, std::string& err) {
    if (!j.is_array() || j.size() != N) {
        err = "expected an array of " + std::to_string(N) + " numbers, got " + json_kind(j);
        return false;
    }
    // The values gather in a local first, so a bad element leaves `dest` untouched. For a vec3,
    // [1, 2, "x"] fails at i = 2 and the error starts with "at [2]: ".
    V v{};
    for (int i = 0; i < N; ++i)
        if (!json_float(j[i], v[i], err)) {
            err = "at [" + std::to_string(i) + "]: " + err;
            return false;
        }
    if (dest) *dest = v;
    return true;
}

// The text twin of read_floats: same exact count and same all-or-nothing write, but `dest` must
// not be null.
template <int N, class V>
bool parse_floats(V* dest, std::string_view s, std::string& err) {
    auto w = split_words(s);
    if (w.size() != N) {
        err = "expected " + std::to_string(N) + " numbers, got '" + std::string(s) + "'";
        return false;
    }
    V v{};
    for (int i = 0; i < N; ++i)
        if (!parse_float(w[i], v[i])) {
            err = "'" + std::string(w[i]) + "' is not a number";
            return false;
        }
    *dest = v;
    return true;
}

// Builds the descriptor for one type. The first branch that matches wins, and the others are
// discarded at compile time. The lambdas capture nothing: what they need at run time they get
// again from type_desc_of or enum_info, so they do not depend on the local `d` that is being
// returned. A new field type needs its own branch here.
template <class V>
TypeDesc make_desc() {
    TypeDesc d;
    if constexpr (std::is_same_v<V, bool>) {
        d.name = "bool";
        d.kind = Kind::Bool;
        d.print = [](const void* v, std::string& out) { out += *static_cast<const bool*>(v) ? "true" : "false"; };
        d.read_json = [](void* dest, const json& j, const ValueCtx&, std::string& err) {
            if (!j.is_boolean()) {
                err = "expected true or false, got " + json_kind(j);
                return false;
            }
            // The same null test recurs in the readers below: the value has been checked in full
            // by this point, and without a destination the work ends here.
            if (dest) *static_cast<bool*>(dest) = j.get<bool>();
            return true;
        };
        d.parse = [](void* dest, std::string_view s, const ValueCtx&, std::string& err) {
            if (!parse_bool(s, *static_cast<bool*>(dest))) {
                err = "'" + std::string(s) + "' is not true or false";
                return false;
            }
            return true;
        };
    } else if constexpr (std::is_same_v<V, int>) {
        d.name = "int";
        d.kind = Kind::Int;
        d.print = [](const void* v, std::string& out) { out += std::to_string(*static_cast<const int*>(v)); };
        d.read_json = [](void* dest, const json& j, const ValueCtx&, std::string& err) {
            // Read into a local first, so a refused number leaves the field as it was.
            int v = 0;
            if (!json_int(j, v, err)) return false;
            if (dest) *static_cast<int*>(dest) = v;
            return true;
        };
        d.parse = [](void* dest, std::string_view s, const ValueCtx&, std::string& err) {
            if (!parse_int(s, *static_cast<int*>(dest))) {
                err = "'" + std::string(s) + "' is not an integer";
                return false;
            }
            return true;
        };
    } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
        d.name = std::is_same_v<V, float> ? "float" : "double";
        d.kind = std::is_same_v<V, float> ? Kind::Float : Kind::Double;
        d.print = [](const void* v, std::string& out) {
            if constexpr (std::is_same_v<V, float>)
                print_float(*static_cast<const float*>(v), out);
            else
                print_double(*static_cast<const double*>(v), out);
        };
        d.read_json = [](void* dest, const json& j, const ValueCtx&, std::string& err) {
            if constexpr (std::is_same_v<V, float>) {
                float v = 0;
                if (!json_float(j, v, err)) return false;
                if (dest) *static_cast<float*>(dest) = v;
            } else {
                // Whole numbers are accepted too: 3 in a file becomes 3.0. The float branch goes
                // through json_float instead because a number can be too large for a float.
                if (!j.is_number()) {
                    err = "expected a number, got " + json_kind(j);
                    return false;
                }
                if (dest) *static_cast<double*>(dest) = j.get<double>();
            }
            return true;
        };
        d.parse = [](void* dest, std::string_view s, const ValueCtx&, std::string& err) {
            bool ok;
            if constexpr (std::is_same_v<V, float>)
                ok = parse_float(s, *static_cast<float*>(dest));
            else
                ok = parse_double(s, *static_cast<double*>(dest));
            if (!ok) err = "'" + std::string(s) + "' is not a number";
            return ok;
        };
    } else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, PoolString>) {
        d.name = "string";
        d.kind = Kind::String;
        d.print = [](const void* v, std::string& out) { out += *static_cast<const V*>(v); };
        d.read_json = [](void* dest, const json& j, const ValueCtx&, std::string& err) {
            if (!j.is_string()) {
                err = "expected a string, got " + json_kind(j);
                return false;
            }
            // Straight from the document's own text: a spawn copies no temporary.
            const std::string& text = j.get_ref<const std::string&>();
            // Passing a pointer and a length suits both string types and keeps embedded zero
            // characters.
            if (dest) static_cast<V*>(dest)->assign(text.data(), text.size());
            return true;
        };
        d.parse = [](void* dest, std::string_view s, const ValueCtx&, std::string&) {
            // Text is taken as it stands, with no quotes or escapes handled, so this cannot refuse
            // a value.
            static_cast<V*>(dest)->assign(s.data(), s.size());
            return true;
        };
    } else if constexpr (std::is_same_v<V, glm::vec2> || std::is_same_v<V, glm::vec3> ||
                         std::is_same_v<V, glm::vec4>) {
        // The component count of the glm type drives the name, the kind and the exact number of
        // values accepted, so the three vector types share one branch.
        constexpr int N = V::length();
        d.name = "vec" + std::to_string(N);
        d.kind = N == 2 ? Kind::Vec2 : N == 3 ? Kind::Vec3 : Kind::Vec4;
        // How many words of a command line make one value. An operation call joins that many words
        // with spaces before it runs `parse`.
        d.tokens = N;
        d.print = [](const void* v, std::string& out) { print_floats<N>(*static_cast<const V*>(v), out); };
        d.read_json = [](void* dest, const json& j, const ValueCtx&, std::string& err) {
            return read_floats<N>(static_cast<V*>(dest), j, err);
        };
        d.parse = [](void* dest, std::string_view s, const ValueCtx&, std::string& err) {
            return parse_floats<N>(static_cast<V*>(dest), s, err);
        };
    } else if constexpr (std::is_same_v<V, glm::quat>) {
        d.name = "rotation";
        d.kind = Kind::Quat;
        d.tokens = 4;
        d.print = [](const void* v, std::string& out) {
            const glm::quat& q = *static_cast<const glm::quat*>(v);
            // Spelled out as x, y, z, w, because the order of glm's own quaternion constructor and
            // indexing is not the same in every configuration. Going through a vec4 fixes the
            // printed order.
            print_floats<4>(glm::vec4(q.x, q.y, q.z, q.w), out);
        };
        d.read_json = [](void* dest, const json& j, const ValueCtx&, std::string& err) {
            return read_quat(dest, j, err);
        };
        d.parse = [](void* dest, std::string_view s, const ValueCtx&, std::string& err) {
            return parse_quat(dest, s, err);
        };
    } else if constexpr (std::is_enum_v<V>) {
        const EnumInfo& e = enum_info<V>();
        d.name = e.name;
        d.kind = Kind::Enum;
        // The address is kept, so enum_info must return an object that outlives the descriptor.
        d.enumeration = &e;
        d.print = [](const void* v, std::string& out) {
            // A value without a name is printed as its number, which `parse` below accepts, so
            // such values survive a round trip through text.
            int i = static_cast<int>(*static_cast<const V*>(v));
            if (const std::string* n = enum_info<V>().name_of(i))
                out += *n;
            else
                out += std::to_string(i);
        };
        d.read_json = [](void* dest, const json& j, const ValueCtx&, std::string& err) {
            int i = 0;
            // A string must be a known name, while an integer is taken without a look in the
            // table. A number written with a fraction, even 1.0, is not an integer to the JSON
            // library and is refused.
            if (j.is_string()) {
                if (!enum_info<V>().value_of(j.get_ref<const std::string&>(), i)) {
                    err = "'" + j.get<std::string>() + "' is not a " + enum_info<V>().name;
                    return false;
                }
            } else if (j.is_number_integer()) {
                if (!json_int(j, i, err)) return false;
            } else {
                err = "expected a " + enum_info<V>().name + " name, got " + json_kind(j);
                return false;
            }
            if (dest) *static_cast<V*>(dest) = static_cast<V>(i);
            return true;
        };
        // Names, or any integer: callers may pass values outside the table.
        d.parse = [](void* dest, std::string_view s, const ValueCtx&, std::string& err) {
            int i = 0;
            // The name is tried first and the number second, so text that is both would be read as
            // the name.
            if (!enum_info<V>().value_of(s, i) && !parse_int(s, i)) {
                err = "'" + std::string(s) + "' is not a " + enum_info<V>().name;
                return false;
            }
            *static_cast<V*>(dest) = static_cast<V>(i);
            return true;
        };
    } else if constexpr (std::is_same_v<V, LayerMask>) {
        d.name = "layers";
        d.kind = Kind::LayerMask;
        d.print = [](const void* v, std::string& out) {
            out += std::to_string(static_cast<const LayerMask*>(v)->bits);
        };
        d.read_json = [](void* dest, const json& j, const ValueCtx&, std::string& err) {
            return read_layer_mask(dest, j, err);
        };
        d.parse = [](void* dest, std::string_view s, const ValueCtx&, std::string& err) {
            return parse_layer_mask(dest, s, err);
        };
    } else if constexpr (is_ref<V>::value) {
        using X = typename is_ref<V>::type;
        // Object and transform references get fixed names; a component reference is named after
        // its component type.
        d.name = std::is_same_v<X, SceneObject> ? "object"
                 : std::is_same_v<X, Transform> ? "transform"
                                                : type_name_of(typeid(X));
        d.kind = std::is_same_v<X, SceneObject> ? Kind::ObjectRef
                 : std::is_same_v<X, Transform> ? Kind::TransformRef
                                                : Kind::ComponentRef;
        d.print = [](const void* v, std::string& out) {
            // A reference is printed as the path of the object it belongs to, whatever its type.
            // An empty one passes null on to print_object_path.
            const X* x = static_cast<const V*>(v)->get();
            const SceneObject* o = nullptr;
            if constexpr (std::is_same_v<X, SceneObject>)
                o = x;
            else if (x)
                o = &x->object();
            print_object_path(o, out);
        };
        d.read_json = [](void* dest, const json& j, const ValueCtx& ctx, std::string& err) {
            // Reading takes two steps: read_object_ref resolves the value, and assign_ref below
            // turns the object into the kind of pointer this field holds. `types` may stay null,
            // and then the component check is skipped.
            SceneObject* o = nullptr;
            const std::vector<const TypeInfo*>* types = nullptr;
            if (!read_object_ref(j, ctx, &o, &types, err)) return false;
            if constexpr (std::is_base_of_v<Component, X>) {
                if (types) {
                    bool has = false;
                    // Each prototype stands in for the component that would exist on the object.
                    // The dynamic cast also accepts derived types, so a reference to a base
                    // component is satisfied by a subclass.
                    for (const TypeInfo* t : *types)
                        if (dynamic_cast<const X*>(t->prototype())) has = true;
                    if (!has) {
                        err = "object '" + j.get<std::string>() + "' has no " + type_name_of(typeid(X));
                        return false;
                    }
                }
            }
            // In check mode nothing is assigned even when a destination is given, so a caller then
            // finds its reference unchanged. The checks above have already run.
            if (!dest || ctx.check_mode()) return true;
            return assign_ref(*static_cast<V*>(dest), o, err);
        };
        d.parse = [](void* dest, std::string_view s, const ValueCtx& ctx, std::string& err) {
            SceneObject* o = nullptr;
            if (!parse_object_ref(s, ctx, &o, err)) return false;
            // Text has no list of component types to consult, so a missing component is reported
            // by assign_ref, from the live object.
            return assign_ref(*static_cast<V*>(dest), o, err);
        };
    } else if constexpr (is_asset<V>::value) {
        using A = typename is_asset<V>::type;
        d.name = type_name_of(typeid(A));
        d.kind = Kind::Asset;
        d.print = [](const void* v, std::string& out) {
            const A* a = static_cast<const V*>(v)->get();
            // "none" stands for an empty reference, and `parse` below turns the same word back
            // into null.
            out += a ? a->name : std::string("none");
        };
        d.read_json = [](void* dest, const json& j, const ValueCtx& ctx, std::string& err) {
            const A* a = nullptr;
            // JSON null clears the reference. Other values must be a string that names an asset
            // the world can find; without a world a name cannot be resolved, and the read fails.
            if (!j.is_null()) {
                if (!j.is_string()) {
                    err = "expected an asset name, got " + json_kind(j);
                    return false;
                }
                a = ctx.world() ? world_assets(*ctx.world()).template find<A>(j.get_ref<const std::string&>(), err)
                                : nullptr;
                if (!a) return false;
            }
            if (dest) static_cast<V*>(dest)->ptr = a;
            return true;
        };
        d.parse = [](void* dest, std::string_view s, const ValueCtx& ctx, std::string& err) {
            const A* a = nullptr;
            // The word is reserved: it is tested before the lookup, so it clears the reference
            // without needing a world.
            if (s != "none") {
                a = ctx.world() ? world_assets(*ctx.world()).template find<A>(s, err) : nullptr;
                if (!a) return false;
            }
            static_cast<V*>(dest)->ptr = a;
            return true;
        };
    } else if constexpr (is_vector<V>::value) {
        using E = typename is_vector<V>::type;
        // Fetching this builds the element's descriptor if it does not exist yet. It is a static,
        // so the pointer stored below stays valid.
        const TypeDesc& e = type_desc_of<E>();
        d.name = "list of " + e.name;
        d.kind = Kind::List;
        d.element = &e;
        d.list_size = [](const void* v) { return static_cast<const V*>(v)->size(); };
        // Gives an address inside the vector's own storage. The index is not checked, and the
        // address is invalid once the list is resized.
        d.list_at = [](void* v, size_t i) -> void* { return &(*static_cast<V*>(v))[i]; };
        d.read_json = [](void* dest, const json& j, const ValueCtx& ctx, std::string& err) {
            if (!j.is_array()) {
                err = "expected a list, got " + json_kind(j);
                return false;
            }
            V* list = static_cast<V*>(dest);
            if (list) {
                // Clearing before resizing gives fresh elements; resizing alone would keep the old
                // ones, and whatever a reader leaves unset would show through. The old contents
                // are gone even if an element then fails.
                list->clear();
                list->resize(j.size());
            }
            const TypeDesc& et = type_desc_of<E>();
            for (size_t i = 0; i < j.size(); ++i) {
                std::string sub;
                // With no list the elements are still checked one by one, against a null
                // destination. Errors nest from the outside in: a bad first number in the third
                // vec3 of a list gives "[2]: at [0]: " and then the reason.
                if (!et.read_json(list ? &(*list)[i] : nullptr, j[i], ctx, sub)) {
                    err = "[" + std::to_string(i) + "]: " + sub;
                    return false;
                }
            }
            return true;
        };
    } else if constexpr (Record<V>) {
        // Tested last, so a type handled above never counts as a record. There is no `parse` here,
        // nor one for lists, so neither can be written as an operation's argument.
        d.kind = Kind::Record;
        d.name = type_name_of(typeid(V));
        // This constructor hands over a field list and nothing else, so a record can declare
        // fields but not operations. The describe call fills d.fields in the order the type lists
        // them.
        Describe<V> des(d.fields);
        V::describe(des);
        d.read_json = [](void* dest, const json& j, const ValueCtx& ctx, std::string& err) {
            // The descriptor is fetched at call time, since `d` is still being built when this
            // lambda is made.
            return read_record(type_desc_of<V>(), dest, j, ctx, err);
        };
        d.print = [](const void* v, std::string& out) { print_record(type_desc_of<V>(), v, out); };
    } else {
        // The condition depends on V, so it fails when this branch is chosen for a type and not
        // whenever the header is compiled.
        static_assert(sizeof(V) == 0, "this field type is not known to the reflection");
    }
    return d;
}


} // namespace codec

template <class V>
const TypeDesc& type_desc_of() {
    // Built on the first call and kept for the life of the program, with initialization guarded by
    // the language. Building a record asks for its fields' descriptors, so a record must not
    // contain itself, even through a list: that would enter this initialization again.
    static const TypeDesc d = codec::make_desc<V>();
    return d;
}

} // namespace outpost
