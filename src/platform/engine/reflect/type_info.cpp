/*
 * Answers lookups by name or C++ type over the registered component types. Searches for a type's
 * fields and operations start at the type itself and climb the base chain, so a derived
 * declaration hides a base one of the same name. The registry owns the descriptions, and its two
 * maps only point at them.
 */
#include "platform/engine/reflect/type_info.h"

#include "platform/engine/component.h"

namespace outpost {

size_t OpInfo::word_count() const {
    size_t n = 0;
    // A call taking a three-word vector and a one-word number needs 3 + 1 = 4 words.
    for (const TypeDesc* p : params) n += static_cast<size_t>(p->tokens);
    return n;
}

const FieldInfo* TypeInfo::find_field(std::string_view n, const TypeInfo** owner) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == n) {
                // Reports the type that declares the field, which may be a base of the one asked.
                if (owner) *owner = t;
                return &f;
            }
    return nullptr;
}

const OpInfo* TypeInfo::find_op(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const OpInfo& o : t->ops)
            if (o.name == n) return &o;
    return nullptr;
}

const Component* TypeInfo::prototype() const {
    // Made on first request and then kept; a type without `make` gives nullptr.
    if (!prototype_ && make) prototype_ = make();
    return prototype_.get();
}

const FieldInfo* TypeDesc::find_field(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const std::string* EnumInfo::name_of(int v) const {
    for (auto& [n, i] : values)
        if (i == v) return &n;
    return nullptr;
}

bool EnumInfo::value_of(std::string_view n, int& out) const {
    for (auto& [name, i] : values)
        if (name == n) {
            out = i;
            return true;
        }
    return false;
}

TypeInfo& Registry::insert(std::unique_ptr<TypeInfo> t) {
    TypeInfo* p = t.get();
    // Both keys must be set before insertion.
    by_name_[p->name] = p;
    by_type_[p->cpp_type] = p;
    types_.push_back(std::move(t));
    return *p;
}

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::find(std::type_index t) const {
    auto it = by_type_.find(t);
    return it == by_type_.end() ? nullptr : it->second;
}

Registry& registry() {
    static Registry* r = new Registry; // type descriptions live for the whole process
    return *r;
}

} // namespace outpost
