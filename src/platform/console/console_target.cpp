/*
 * Turns the text of a console target and field path into a component and a typed address.
 * find_console_target picks the type and, where there is one, an instance; find_field_place then
 * starts from that result and walks the path through lists and records. The address and the bound
 * hooks point into live objects, so they are for use at once and must not be kept across a change
 * to the world or the list.
 */
#include "platform/console/console_target.h"

#include "platform/engine/reflect/codec.h"
#include "platform/engine/reflect/type_info.h"
#include "platform/engine/world.h"

namespace outpost {

namespace {
// Follows the base links upwards, so a type matches itself and each of its bases; a null type
// matches nothing.
bool is_a(const TypeInfo* t, const TypeInfo* wanted) {
    for (; t; t = t->base)
        if (t == wanted) return true;
    return false;
}

std::function<bool(std::string_view, const ValueCtx&, std::string&)>
bind_live_check(const FieldInfo& f, const void* owner) {
    if (!f.check_live || !owner) return nullptr; // static fields have no owner to check against
    return [check = f.check_live, owner](std::string_view text, const ValueCtx& ctx,
                                         std::string& err) { return check(owner, text, ctx, err); };
}
} // namespace

bool find_console_target(World& world, std::string_view text, ConsoleTarget& out,
                         std::string& err) {
    std::string_view type_name = text, object_name;
    if (auto at = text.find('@'); at != std::string_view::npos) {
        type_name = text.substr(0, at);
        object_name = text.substr(at + 1);
    }
    out.type = registry().find(type_name);
    if (!out.type) {
        err = "unknown component type '" + std::string(type_name) + "'";
        return false;
    }
    out.component = nullptr;
    // "Type@" with nothing after it falls through to the search by type alone. With an object
    // named, a disabled component is accepted too, and only removed ones are passed over.
    if (!object_name.empty()) {
        SceneObject* o = WorldValueCtx(world).resolve(object_name, err);
        if (!o) return false;
        for (auto& c : o->components())
            if (!c->is_removed() && is_a(c->type_info(), out.type)) {
                out.component = c.get();
                break;
            }
        if (!out.component) {
            err = "object '" + o->path() + "' has no " + out.type->name;
            return false;
        }
        return true;
    }
    // A component on an active object wins at once. The first enabled one on an inactive object is
    // remembered and used only when the loop finds no better.
    Component* enabled_anywhere = nullptr;
    for (Component* c : world.components()) {
        if (c->is_removed() || !c->enabled() || !is_a(c->type_info(), out.type)) continue;
        if (c->object().active_in_hierarchy()) {
            out.component = c;
            return true;
        }
        if (!enabled_anywhere) enabled_anywhere = c;
    }
    out.component = enabled_anywhere;
    return true; // may be none: static members are still reachable
}

// Resolves the first name on the component type and each later part on the value reached so far.
// For "waves.1.count" that is the field waves, its element at index 1, then that record's count.
bool find_field_place(const ConsoleTarget& t, std::string_view path, FieldPlace& out,
                      std::string& err) {
    std::string_view head = path.substr(0, path.find('.'));
    std::string_view rest =
        head.size() < path.size() ? path.substr(head.size() + 1) : std::string_view{};
    const TypeInfo* owner = nullptr;
    const FieldInfo* f = t.type->find_field(head, &owner);
    if (!f) {
        err = t.type->name + " has no field '" + std::string(head) + "'";
        return false;
    }
    if (!f->is_static && !t.component) {
        err = "no enabled " + t.type->name + " to read '" + std::string(head) + "' from";
        return false;
    }
    // self() of the type that find_field reports turns the component into the pointer that the
    // field's accessors and hooks take.
    void* self = f->is_static ? nullptr : owner->self(t.component);
    out.type = f->type;
    out.address = f->address(self);
    if (f->after_write) out.after_write = [fn = f->after_write, self] { fn(self); };
    out.check_text = f->check_text;
    out.check_live = bind_live_check(*f, self);
    while (!rest.empty()) {
        std::string_view part = rest.substr(0, rest.find('.'));
        rest = part.size() < rest.size() ? rest.substr(part.size() + 1) : std::string_view{};
        // The hooks found so far judge or follow a write to the whole enclosing value, so they are
        // dropped on each step down. A record's field then brings its own checks, while a list
        // element has none.
        out.after_write = nullptr;
        out.check_text = nullptr;
        out.check_live = nullptr;
        if (out.type->kind == Kind::List) {
            int i = -1;
            if (!codec::parse_int(part, i) || i < 0 ||
                static_cast<size_t>(i) >= out.type->list_size(out.address)) {
                err = "'" + std::string(part) + "' is not an index of this list of " +
                      std::to_string(out.type->list_size(out.address));
                return false;
            }
            // The address has to move before the type does, since list_at belongs to the list's
            // type and not to its element's.
            out.address = out.type->list_at(out.address, static_cast<size_t>(i));
            out.type = out.type->element;
        } else if (out.type->kind == Kind::Record) {
            const FieldInfo* rf = out.type->find_field(part);
            if (!rf) {
                err = out.type->name + " has no field '" + std::string(part) + "'";
                return false;
            }
            // Bound while out.address is still the record, which is the owner this check expects;
            // the next line moves it to the field.
            out.check_live = bind_live_check(*rf, out.address);
            out.address = rf->address(out.address);
            out.type = rf->type;
            out.check_text = rf->check_text;
        } else {
            err = "'" + std::string(part) + "': a " + out.type->name + " has no parts";
            return false;
        }
    }
    return true;
}

} // namespace outpost
