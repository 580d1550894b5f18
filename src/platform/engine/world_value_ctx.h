#pragma once
#include <string>
#include <string_view>

#include "platform/engine/reflect/type_desc.h"

namespace outpost {

// Looks objects up by path or name among all objects, inactive ones included: how console
// arguments, a button's wiring and a sequence started by name with words name them.
class WorldValueCtx : public ValueCtx {
public:
    explicit WorldValueCtx(World& w) : w_(w) {}
    World* world() const override { return &w_; }
    SceneObject* resolve(std::string_view ref, std::string& err) const override;

private:
    World& w_;
};

} // namespace outpost
