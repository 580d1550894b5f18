/*
 * Converts field values between memory, JSON and console text. The read functions take JSON, the
 * parse functions take text, and the print functions append text to a string. Those that read
 * composite values accept a null destination and then just check the input, while failures return
 * false with a message that the outer levels prefix with their own context. Records recurse
 * through the type descriptions of their fields, and print_value is the entry for printing a value
 * of a described type.
 */
#include "platform/engine/reflect/codec.h"

#include <charconv>
#include <cmath>
#include <cxxabi.h>
#include <limits>
#include <type_traits>

#include "platform/math/euler.h"

namespace outpost::codec {

void print_float(float v, std::string& out) {
    char buf[32];
    if (v == 0.0f) v = 0.0f; // no "-0"
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void print_double(double v, std::string& out) {
    char buf[40];
    if (v == 0.0) v = 0.0;
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

namespace {
// from_chars accepts a leading minus but not a plus, so the plus is cut here. A lone "+" is left
// in place and fails as a number.
std::string_view strip_plus(std::string_view s) {
    if (s.size() > 1 && s.front() == '+') s.remove_prefix(1);
    return s;
}

// The whole word as a number, with nothing left over; a floating-point one must be finite.
template <class T>
bool parse_number(std::string_view s, T& out) {
    s = strip_plus(s);
    T v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // Leftover characters make the word invalid: "12x" stops at the x and is refused. `out` is
    // written after all checks, so a failed parse leaves it unchanged.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || s.empty()) return false;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v)) return false;
    out = v;
    return true;
}
} // namespace

bool parse_int(std::string_view s, int& out) { return parse_number(s, out); }
bool parse_float(std::string_view s, float& out) { return parse_number(s, out); }
bool parse_double(std::string_view s, double& out) { return parse_number(s, out); }

bool parse_bool(std::string_view s, bool& out) {
    if (s == "true" || s == "1") {
        out = true;
        return true;
    }
    if (s == "false" || s == "0") {
        out = false;
        return true;
    }
    return false;
}

// Splits at spaces and tabs, and runs of them yield no empty words. The results are views into
// `s`, so its text must outlive them.
std::vector<std::string_view> split_words(std::string_view s) {
    std::vector<std::string_view> w;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) w.push_back(s.substr(i, j - i));
        i = j;
    }
    return w;
}

// Describes a value for the "got ..." part of an error. Scalars are quoted with their content,
// lists and objects by kind alone to keep the message short.
std::string json_kind(const json& j) {
    switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return j.get<bool>() ? "true" : "false";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "the integer " + j.dump();
    case json::value_t::number_float: return "the number " + j.dump();
    case json::value_t::string: return "the string " + j.dump();
    case json::value_t::array: return "a list";
    case json::value_t::object: return "an object";
    default: return "an unreadable value";
    }
}

bool json_float(const json& j, float& out, std::string& err) {
    if (!j.is_number()) {
        err = "expected a number, got " + json_kind(j);
        return false;
    }
    double d = j.get<double>();
    // Checked as a double before narrowing, because 1e39 fits a double but not a float. The
    // negated comparison also refuses NaN, for which each comparison is false.
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        err = json_kind(j) + " is out of range";
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool json_int(const json& j, int& out, std::string& err) {
    // The library keeps unsigned and signed integers apart, so each is compared in its own type; a
    // huge unsigned value can't wrap into range. 3000000000 is refused as out of range, and 2.0 as
    // not an integer.
    bool fits = (j.is_number_unsigned() && j.get<unsigned long long>() <= INT32_MAX) ||
                (j.is_number_integer() && !j.is_number_unsigned() && j.get<long long>() >= INT32_MIN &&
                 j.get<long long>() <= INT32_MAX);
    if (!j.is_number_integer()) {
        err = "expected an integer, got " + json_kind(j);
        return false;
    }
    if (!fits) {
        err = json_kind(j) + " is out of range";
        return false;
    }
    out = static_cast<int>(j.get<long long>());
    return true;
}

void print_object_path(const SceneObject* o, std::string& out) {
    out += o ? o->path() : std::string("none");
}

// Prefers the registered name. For other types the compiler's name is demangled and cut after the
// last "::", so outpost::Camera becomes Camera.
std::string type_name_of(const std::type_info& t) {
    if (const TypeInfo* info = registry().find(std::type_index(t))) return info->name;
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && d) ? d : t.name();
    // The demangler allocates its result with malloc, so it is freed here, after the copy into
    // `name`; free accepts the null of a failed call.
    std::free(d);
    if (auto p = name.rfind("::"); p != std::string::npos) name = name.substr(p + 2);
    return name;
}

// Reads an object id in one of two modes. In check mode no object is looked up and `types`
// receives the component types known for the id; otherwise `out` receives the object. A JSON null
// succeeds with both left null, so callers must not take success to mean that there is an object.
bool read_object_ref(const json& j, const ValueCtx& ctx, SceneObject** out,
                     const std::vector<const TypeInfo*>** types, std::string& err) {
    *out = nullptr;
    *types = nullptr;
    if (j.is_null()) return true;
    if (!j.is_string()) {
        err = "expected an object id or null, got " + json_kind(j);
        return false;
    }
    std::string id = j.get<std::string>();
    if (ctx.check_mode()) {
        *types = ctx.types_of(id, err);
        return *types != nullptr;
    }
    *out = ctx.resolve(id, err);
    return *out != nullptr;
}

// The text form of an object reference, where the word "none" stands for no object, matching what
// print_object_path writes for null. It resolves the id directly, without a check mode.
bool parse_object_ref(std::string_view s, const ValueCtx& ctx, SceneObject** out, std::string& err) {
    *out = nullptr;
    if (s == "none") return true;
    *out = ctx.resolve(s, err);
    return *out != nullptr;
}

bool read_quat(void* dest, const json& j, std::string& err) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
        err = "expected Euler angles [x, y, z] or a quaternion [x, y, z, w], got " + json_kind(j);
        return false;
    }
    // Three numbers are Euler angles and four are quaternion parts, with the count alone deciding
    // between them.
    float v[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i)
        if (!json_float(j[i], v[i], err)) {
            err = "in a rotation: " + err;
            return false;
        }
    if (!dest) return true;
    glm::quat& q = *static_cast<glm::quat*>(dest);
    // Data lists w last but glm's constructor takes it first, so [0, 0, 0, 1] becomes glm::quat(1,
    // 0, 0, 0), the identity.
    q = j.size() == 3 ? euler_to_quat({v[0], v[1], v[2]}) : glm::quat(v[3], v[0], v[1], v[2]);
    return true;
}

// Follows the same three-or-four rule as read_quat on words split at blanks, but it needs a real
// destination.
bool parse_quat(void* dest, std::string_view s, std::string& err) {
    auto w = split_words(s);
    if (w.size() != 3 && w.size() != 4) {
        err = "expected three Euler angles or four quaternion parts, got '" + std::string(s) + "'";
        return false;
    }
    float v[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < w.size(); ++i)
        if (!parse_float(w[i], v[i])) {
            err = "'" + std::string(w[i]) + "' is not a number";
            return false;
        }
    glm::quat& q = *static_cast<glm::quat*>(dest);
    q = w.size() == 3 ? euler_to_quat({v[0], v[1], v[2]}) : glm::quat(v[3], v[0], v[1], v[2]);
    return true;
}

// An integer is taken as the raw bits, a list as layer numbers. So 3 means layers 0 and 1, while
// [0, 3] sets bits 0 and 3 and gives 9. An empty list is an empty mask, and repeated layers change
// nothing.
bool read_layer_mask(void* dest, const json& j, std::string& err) {
    LayerMask m;
    if (j.is_number_integer()) {
        long long v = j.get<long long>();
        if (v < 0 || v > 0xffffffffll) {
            err = "layer mask " + std::to_string(v) + " is out of range";
            return false;
        }
        m.bits = static_cast<uint32_t>(v);
    } else if (j.is_array()) {
        for (auto& e : j) {
            // The bound must hold before the shift below, as shifting a 32-bit value by 32 or more
            // is undefined.
            if (!e.is_number_integer() || e.get<long long>() < 0 || e.get<long long>() > 31) {
                err = "expected layer numbers 0 to 31, got " + json_kind(e);
                return false;
            }
            m.bits |= 1u << e.get<int>();
        }
    } else {
        err = "expected a layer mask (an integer or a list of layers), got " + json_kind(j);
        return false;
    }
    if (dest) *static_cast<LayerMask*>(dest) = m;
    return true;
}

// Takes the raw bits as one decimal number; the list form exists in JSON alone. The value is
// parsed as 64-bit so that a mask with the top bit set, such as 4294967295, still fits.
bool parse_layer_mask(void* dest, std::string_view s, std::string& err) {
    long long v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < 0 || v > 0xffffffffll) {
        err = "'" + std::string(s) + "' is not a layer mask";
        return false;
    }
    static_cast<LayerMask*>(dest)->bits = static_cast<uint32_t>(v);
    return true;
}

// Visits the keys present in the JSON, so fields it leaves out keep the values they had in `dest`.
// Fields are written as they are read, which means a failure part way leaves the earlier ones
// changed.
bool read_record(const TypeDesc& d, void* dest, const json& j, const ValueCtx& ctx, std::string& err) {
    if (!j.is_object()) {
        err = "expected an object of " + d.name + " fields, got " + json_kind(j);
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* f = d.find_field(it.key());
        if (!f) {
            err = "unknown field '" + it.key() + "' of " + d.name;
            return false;
        }
        std::string sub;
        // Field addresses are computed from a real record only; in a check they stay null and the
        // nested reader passes that on. Each level adds its field name, giving messages like
        // "field 'a': field 'b': ...".
        if (!f->type->read_json(dest ? f->address(dest) : nullptr, it.value(), ctx, sub) ||
            (f->check_json && !f->check_json(it.value(), ctx, sub))) {
            err = "field '" + f->name + "': " + sub;
            return false;
        }
    }
    return true;
}

// Writes name=value pairs separated by spaces, with list fields in brackets, as in "size=2
// items=[1, 2]".
void print_record(const TypeDesc& d, const void* v, std::string& out) {
    bool first = true;
    for (const FieldInfo& f : d.fields) {
        if (!first) out += ' ';
        first = false;
        out += f.name;
        out += '=';
        // The accessors take non-const pointers, hence the casts; the record is just read here.
        const void* fv = f.address(const_cast<void*>(v));
        if (f.type->kind == Kind::List) {
            out += '[';
            size_t n = f.type->list_size(fv);
            for (size_t i = 0; i < n; ++i) {
                if (i) out += ", ";
                out += print_value(*f.type->element, f.type->list_at(const_cast<void*>(fv), i));
            }
            out += ']';
        } else {
            f.type->print(fv, out);
        }
    }
}

} // namespace outpost::codec

namespace outpost {

// A list at the top level prints one element per line, unlike a list inside a record. A type
// without a print function gives empty text.
std::string print_value(const TypeDesc& t, const void* value) {
    std::string out;
    if (t.kind == Kind::List) {
        size_t n = t.list_size(value);
        for (size_t i = 0; i < n; ++i) {
            if (i) out += '\n';
            out += print_value(*t.element, t.list_at(const_cast<void*>(value), i));
        }
        return out;
    }
    if (t.print) t.print(value, out);
    return out;
}

} // namespace outpost
