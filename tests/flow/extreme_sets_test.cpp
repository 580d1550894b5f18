// `set` can put any value of a field's type into a running level. A sweep of the extremes
// into every number of every component of a level: the level must run on (and, under the
// sanitizer preset, without undefined behaviour), or the value must be refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "flow_fixture.h"
#include "platform/console/console_target.h"
#include "platform/engine/reflect/type_info.h"
#include "platform/prefs/prefs_store.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

class ExtremeSets : public FlowTest {
protected:
    // Writes `text` into every int or float field (as `set` does, refusals included) of every
    // component of the level; returns how many writes were taken.
    int set_all(Kind kind, const std::string& text) {
        int taken = 0;
        for (auto& o : world().objects())
            for (auto& c : o->components())
                for (const TypeInfo* t = c->type_info(); t; t = t->base)
                    for (const FieldInfo& f : t->fields) {
                        if (f.is_static || f.type->kind != kind) continue;
                        FieldPlace place;
                        std::string err;
                        ConsoleValueCtx ctx(world());
                        if (!find_field_place(ConsoleTarget{c->type_info(), c.get()}, f.name, place,
                                              err))
                            continue;
                        if (place.check_text && !place.check_text(text, ctx, err)) continue;
                        if (place.check_live && !place.check_live(text, ctx, err)) continue;
                        if (!place.type->parse(place.address, text, ctx, err)) continue;
                        if (place.after_write) place.after_write();
                        ++taken;
                    }
        return taken;
    }
};

TEST_F(ExtremeSets, ALevelRunsOnWithExtremeNumbersInEveryField) {
    struct Case {
        Kind kind;
        const char* value;
    } cases[] = {
        {Kind::Int, "2147483647"}, {Kind::Int, "-2147483648"}, {Kind::Int, "-1"},
        {Kind::Float, "3.4e38"},   {Kind::Float, "-3.4e38"},   {Kind::Float, "1e-38"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        prefs().set("ActiveLevel", 1);
        load_scene("Scene1");
        frames(30);
        EXPECT_GT(set_all(c.kind, c.value), 50);
        frames(120);
    }
}

} // namespace
