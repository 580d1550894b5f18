#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/reflect/type_desc.h"
#include "platform/engine/sequence.h"

namespace outpost {

class Component;
class SceneObject;

struct OpResult {
    bool ok = true;
    std::string error;
    bool has_value = false;
    std::string value;
    SequenceHandle sequence; // what an operation that is a sequence started
};

struct OpInfo {
    std::string name;
    std::vector<const TypeDesc*> params;
    const TypeDesc* result = nullptr; // nullptr: no result
    bool is_static = false;
    bool is_sequence = false;
    // Arguments as console words; a parameter of `tokens` words takes that many.
    std::function<OpResult(Component* self, std::span<const std::string> words,
                           const ValueCtx& ctx)>
        call;
    // Set for operations without parameters: what delayed calls and buttons run.
    std::function<void(Component* self)> call0;

    size_t word_count() const;
};

// A registered component type: its name, how to make one, its fields and operations.
struct TypeInfo {
    std::string name;
    std::type_index cpp_type = typeid(void);
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> make;
    void* (*self)(Component*) = nullptr; // the derived object the fields live in
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    const FieldInfo* find_field(std::string_view n, const TypeInfo** owner = nullptr) const;
    const OpInfo* find_op(std::string_view n) const;
    // A default-made instance, never attached, for type tests ("is this a T?").
    const Component* prototype() const;

private:
    mutable std::unique_ptr<Component> prototype_;
};

template <class T>
class Describe;

// The one registry of component types, serving scene files, button wiring, delayed calls
// and sequences by name, and the console.
class Registry {
public:
    template <class T>
    TypeInfo& add(std::string name);

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index t) const;
    template <class T>
    const TypeInfo* find() const {
        return find(std::type_index(typeid(T)));
    }
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

private:
    TypeInfo& insert(std::unique_ptr<TypeInfo> t);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> by_name_;
    std::unordered_map<std::type_index, TypeInfo*> by_type_;
};

Registry& registry();

} // namespace outpost
