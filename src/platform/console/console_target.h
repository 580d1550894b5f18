#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/reflect/type_desc.h"
#include "platform/engine/world_value_ctx.h"

namespace outpost {

class World;
class Component;
struct TypeInfo;

// What a console TARGET names: a component type, meaning the first enabled one in creation
// order, or "Type@OBJECT" for the one on that object. `component` stays nullptr when no
// instance exists (static fields and operations are still reachable through the type).
struct ConsoleTarget {
    const TypeInfo* type = nullptr;
    Component* component = nullptr;
};

bool find_console_target(World& world, std::string_view text, ConsoleTarget& out, std::string& err);

// A field reached by a path of names and list indexes ("waves.1.count").
struct FieldPlace {
    const TypeDesc* type = nullptr;
    void* address = nullptr;
    std::function<void()> after_write;
    // The field's own refusal of values that cannot work, when it has one.
    std::function<bool(std::string_view, const ValueCtx&, std::string&)> check_text;
    // Its refusal of values that do not fit the running world, bound to the field's owner.
    std::function<bool(std::string_view, const ValueCtx&, std::string&)> check_live;
};

bool find_field_place(const ConsoleTarget& t, std::string_view path, FieldPlace& out,
                      std::string& err);

// Console arguments name objects as the rest of the platform does.
using ConsoleValueCtx = WorldValueCtx;

} // namespace outpost
