#pragma once
// Registration of component types and plain records: a type lists its fields and
// operations once, in its own `static void describe(Describe<T>&)`.
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/engine/first_values.h"
#include "platform/engine/reflect/codec.h"
#include "platform/engine/reflect/type_info.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/sequence.h"

namespace outpost {

template <class T>
class Describe {
public:
    // The form for records: there is no TypeInfo and no operation list, so op and static_op must
    // not be called on it.
    explicit Describe(std::vector<FieldInfo>& fields) : fields_(&fields) {}
    Describe(TypeInfo& info) : info_(&info), fields_(&info.fields), ops_(&info.ops) {}

    template <class V, class C>
        requires std::is_base_of_v<C, T>
    Describe& field(std::string name, V C::*member) {
        // The owner passed to `address` must point to the T object itself, because the cast from
        // void* adjusts nothing. The cast to T comes before the member pointer is applied, which
        // lets a member of a base class C be listed too.
        FieldInfo f;
        f.name = std::move(name);
        f.type = &type_desc_of<V>();
        f.address = [member](void* owner) -> void* { return &(static_cast<T*>(owner)->*member); };
        fields_->push_back(std::move(f));
        return *this;
    }

    // A field that keeps an invariant: `after` runs after every write through reflection.
    template <class V, class C>
        requires std::is_base_of_v<C, T>
    Describe& field(std::string name, V C::*member, void (*after)(T&)) {
        // The plain overload adds the entry, and the hook then goes on the entry just added. The
        // same pattern serves the overload with `valid`.
        field(std::move(name), member);
        fields_->back().after_write = [after](void* owner) { after(*static_cast<T*>(owner)); };
        return *this;
    }

    // A field whose values must pass `valid` (which sets `err` when it refuses one) wherever
    // they come from: a scene file, a prefab or the console's `set`.
    template <class V, class C>
    requires std::is_base_of_v<C, T> Describe& field(std::string name, V C::*member,
                                                     bool (*valid)(const V&, std::string& err)) {
        field(std::move(name), member);
        FieldInfo& f = fields_->back();
        // Both checks read into a scratch value, so the real field is not touched. `valid` runs
        // after a successful read and never sees a half-read value.
        f.check_json = [valid](const nlohmann::json& j, const ValueCtx& ctx, std::string& err) {
            V v{};
            return type_desc_of<V>().read_json(&v, j, ctx, err) && valid(v, err);
        };
        f.check_text = [valid](std::string_view text, const ValueCtx& ctx, std::string& err) {
            V v{};
            return type_desc_of<V>().parse(&v, text, ctx, err) && valid(v, err);
        };
        return *this;
    }

    // Adds to the last field a refusal that needs the running world, for the console's `set`:
    // `valid` sees the field's owner and the proposed value. A file is checked whole instead,
    // by a scene check.
    template <class V>
    Describe& live_check(bool (*valid)(const T& owner, const V& v, World& w, std::string& err)) {
        // A field must have been added before this call. V comes from the signature of `valid` and
        // has to be the field's own type, since the text is parsed as V. Without a world the text
        // still has to parse, but `valid` is skipped.
        fields_->back().check_live = [valid](const void* owner, std::string_view text,
                                             const ValueCtx& ctx, std::string& err) {
            V v{};
            if (!type_desc_of<V>().parse(&v, text, ctx, err)) return false;
            return !ctx.world() || valid(*static_cast<const T*>(owner), v, *ctx.world(), err);
        };
        return *this;
    }

    // A static of the type: the console reads and writes it through the type, and every new
    // world starts it from the value it has now (its first one: a type registers before
    // anything writes its statics).
    template <class V>
    Describe& static_field(std::string name, V* variable) {
        keep_first_value(variable);
        FieldInfo f;
        f.name = std::move(name);
        f.type = &type_desc_of<V>();
        f.is_static = true;
        f.address = [variable](void*) -> void* { return variable; };
        fields_->push_back(std::move(f));
        return *this;
    }

    template <class R, class C, class... A>
        requires std::is_base_of_v<C, T>
    Describe& op(std::string name, R (C::*fn)(A...)) {
        // Arguments are stored by value with references and const removed, then passed as lvalues.
        // A `const std::string&` parameter therefore binds to a string that lives for the whole
        // call.
        ops_->push_back(make_op<R, A...>(std::move(name),
                                         [fn](Component* c, std::decay_t<A>&... a) -> R {
                                             return (static_cast<T*>(c)->*fn)(a...);
                                         },
                                         false));
        return *this;
    }

    template <class R, class C, class... A>
        requires std::is_base_of_v<C, T>
    Describe& op(std::string name, R (C::*fn)(A...) const) {
        ops_->push_back(make_op<R, A...>(std::move(name),
                                         [fn](Component* c, std::decay_t<A>&... a) -> R {
                                             return (static_cast<T*>(c)->*fn)(a...);
                                         },
                                         false));
        return *this;
    }

    template <class R, class... A>
    Describe& static_op(std::string name, R (*fn)(A...)) {
        // The component pointer is dropped here, so the function never sees which object the call
        // came through.
        ops_->push_back(make_op<R, A...>(std::move(name),
                                         [fn](Component*, std::decay_t<A>&... a) -> R { return fn(a...); },
                                         true));
        return *this;
    }

    // Fields and operations of a registered base class are found through it.
    template <class B>
    Describe& base() {
        // The lookup happens while T is being described, so B has to be registered before T. For a
        // record there is no TypeInfo, and the call does nothing.
        if (info_) info_->base = registry().find<B>();
        return *this;
    }

private:
    // Wraps a function as a named operation that takes words. `fn` already has the uniform shape
    // of a component pointer followed by the stored arguments, so members and static functions
    // share this code.
    template <class R, class... A, class F>
    static OpInfo make_op(std::string name, F fn, bool is_static) {
        OpInfo op;
        op.name = name;
        op.is_static = is_static;
        op.is_sequence = std::is_same_v<R, Sequence>;
        (op.params.push_back(&type_desc_of<std::decay_t<A>>()), ...);
        if constexpr (!std::is_void_v<R> && !std::is_same_v<R, Sequence>) op.result = &type_desc_of<R>();
        // Interned once at registration, so later calls reuse the number.
        uint32_t seq_name = intern_name(name);
        op.call = [fn, seq_name, name](Component* self, std::span<const std::string> words,
                                       const ValueCtx& ctx) -> OpResult {
            (void)seq_name; // read only where R is Sequence; clang warns of the capture elsewhere
            OpResult res;
            // Arguments start as default values and are filled in from left to right, so parameter
            // types must be default constructible.
            std::tuple<std::decay_t<A>...> args{};
            size_t next = 0;
            bool ok = true;
            auto read_one = [&](auto& value) {
                // After one failure the remaining arguments are skipped, which keeps the first
                // error message.
                if (!ok) return;
                const TypeDesc& t = type_desc_of<std::decay_t<decltype(value)>>();
                size_t n = static_cast<size_t>(t.tokens);
                // For two vec3 parameters, the first takes words 0 to 2 and moves `next` to 3, and
                // the second takes words 3 to 5. With five words, 3 + 3 exceeds 5 and the call is
                // refused.
                if (next + n > words.size()) {
                    ok = false;
                    res.error = "too few arguments for '" + name + "'";
                    return;
                }
                std::string text = words[next];
                for (size_t i = 1; i < n; ++i) text += " " + words[next + i];
                next += n;
                if (!t.parse) {
                    ok = false;
                    res.error = "'" + name + "' takes a " + t.name + ", which cannot be written as text";
                    return;
                }
                if (!t.parse(&value, text, ctx, res.error)) ok = false;
            };
            std::apply([&](auto&... a) { (read_one(a), ...); }, args);
            // Leftover words are an error, so the function runs when the words match its
            // parameters exactly.
            if (ok && next != words.size()) {
                ok = false;
                res.error = "too many arguments for '" + name + "'";
            }
            if (!ok) {
                res.ok = false;
                return res;
            }
            if constexpr (std::is_void_v<R>) {
                std::apply([&](auto&... a) { fn(self, a...); }, args);
            } else if constexpr (std::is_same_v<R, Sequence>) {
                Sequence s = std::apply([&](auto&... a) { return fn(self, a...); }, args);
                // The sequence is started on `self`, which must not be null here, and is handed
                // back in the result for the caller to follow.
                res.sequence = start_named_sequence(*self, std::move(s), seq_name);
            } else {
                R r = std::apply([&](auto&... a) { return fn(self, a...); }, args);
                res.has_value = true;
                type_desc_of<R>().print(&r, res.value);
            }
            return res;
        };
        // A shortcut for operations without parameters: no words are read and a returned value is
        // dropped, but a sequence is still started under its name.
        if constexpr (sizeof...(A) == 0) {
            op.call0 = [fn, seq_name](Component* self) {
                (void)seq_name;
                if constexpr (std::is_same_v<R, Sequence>)
                    start_named_sequence(*self, fn(self), seq_name);
                else
                    (void)fn(self);
            };
        }
        return op;
    }

    TypeInfo* info_ = nullptr;
    std::vector<FieldInfo>* fields_;
    std::vector<OpInfo>* ops_ = nullptr;
};

template <class T>
TypeInfo& Registry::add(std::string name) {
    // Creates the entry for component type T, with functions to make one and to turn a Component
    // pointer into the T address that the fields expect.
    auto t = std::make_unique<TypeInfo>();
    t->name = std::move(name);
    t->cpp_type = std::type_index(typeid(T));
    t->make = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    t->self = [](Component* c) -> void* { return static_cast<T*>(c); };
    // Inserted before it is described, so the builder writes straight into the registry's entry.
    // `t` is empty from here on.
    TypeInfo& info = insert(std::move(t));
    Describe<T> d(info);
    T::describe(d);
    return info;
}

} // namespace outpost
