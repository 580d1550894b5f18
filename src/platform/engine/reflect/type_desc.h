#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace outpost {

class World;
class SceneObject;
struct TypeInfo;

// How values that name other things (objects, assets) are found while reading a value.
// Scene files name objects by id; the console names them by path or name. In check mode a
// scene file is only validated: references are looked up among the objects it will create.
class ValueCtx {
public:
    virtual ~ValueCtx() = default;
    virtual World* world() const = 0;
    virtual bool check_mode() const { return false; }
    // Apply mode: the object a reference names, or nullptr with `err` set.
    virtual SceneObject* resolve(std::string_view ref, std::string& err) const = 0;
    // Check mode: the component types the named object will carry, or nullptr with `err`.
    virtual const std::vector<const TypeInfo*>* types_of(std::string_view ref,
                                                          std::string& err) const {
        (void)ref;
        err = "references cannot be checked here";
        return nullptr;
    }
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
    const std::string* name_of(int v) const;
    bool value_of(std::string_view name, int& out) const;
};

// Specialised next to each enumeration the reflection reads or prints.
template <class E>
const EnumInfo& enum_info();

enum class Kind : uint8_t {
    Bool, Int, Float, Double, String, Vec2, Vec3, Vec4, Quat, Enum,
    ObjectRef, TransformRef, ComponentRef, Asset, LayerMask, List, Record
};

struct TypeDesc;

struct FieldInfo {
    std::string name;
    const TypeDesc* type = nullptr;
    // The member inside its owner (a component or record); static fields ignore the owner.
    std::function<void*(void* owner)> address;
    bool is_static = false;
    // Runs after a write through reflection (for values that keep an invariant).
    std::function<void(void* owner)> after_write;
    // Refuse values of the right type that cannot work (a clock of 0 s, a rate of 0): a file's
    // value, and a console word. Unset: every value of the type is taken.
    std::function<bool(const nlohmann::json& j, const ValueCtx& ctx, std::string& err)> check_json;
    std::function<bool(std::string_view text, const ValueCtx& ctx, std::string& err)> check_text;
    // Refuse a console word that cannot work with the rest of the running world (a wave's wait
    // that outlasts the level's clock). `owner` is the component or record holding the field.
    std::function<bool(const void* owner, std::string_view text, const ValueCtx& ctx,
                       std::string& err)>
        check_live;
};

// Everything the reflection can do with a value of one C++ type.
struct TypeDesc {
    std::string name;
    Kind kind = Kind::Int;
    int tokens = 1; // words the value takes on a console line (3 for a vector of three)
    void (*print)(const void* value, std::string& out) = nullptr;
    // `dest` is nullptr in check mode.
    bool (*read_json)(void* dest, const nlohmann::json& j, const ValueCtx& ctx,
                      std::string& err) = nullptr;
    bool (*parse)(void* dest, std::string_view text, const ValueCtx& ctx,
                  std::string& err) = nullptr;
    // lists
    const TypeDesc* element = nullptr;
    size_t (*list_size)(const void* list) = nullptr;
    void* (*list_at)(void* list, size_t i) = nullptr;
    // records
    std::vector<FieldInfo> fields;
    // enumerations
    const EnumInfo* enumeration = nullptr;

    const FieldInfo* find_field(std::string_view n) const;
};

// Prints a value as the console shows it; lists print one item a line.
std::string print_value(const TypeDesc& t, const void* value);

} // namespace outpost
