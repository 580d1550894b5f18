#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"

namespace outpost {

class AnimWorld;
template <class T>
class Describe;

struct AnimParam {
    std::string name;
    bool value = false;
    static void describe(Describe<AnimParam>& d);
};

// A move from one state to another once a bool parameter holds a value. An empty `from`
// leaves any state.
struct AnimTransition {
    std::string from;
    std::string to;
    std::string when;
    bool is = true;
    static void describe(Describe<AnimTransition>& d);
};

// A state-machine animator as state: bool parameters, and optionally states with
// transitions between them, taken after the frame hooks (at most one a frame, the first
// that applies in list order). The first state is where it starts. Unknown names are
// logged once and otherwise ignored.
class Animator : public Component {
public:
    std::vector<AnimParam> parameters;
    std::vector<std::string> states;
    std::vector<AnimTransition> transitions;
    std::string state;    // the current state; empty without states
    float state_time = 0; // game time spent in it

    Animator();
    ~Animator() override;

    void set_bool(std::string_view name, bool value);
    bool get_bool(std::string_view name) const;
    bool has_parameter(std::string_view name) const;

    void advance(float dt);

    void on_create() override;
    void on_enable() override;
    void on_disable() override;

    static void describe(Describe<Animator>& d);

private:
    friend class AnimWorld;
    // Forms for the console, whose operations take owned strings.
    void set_bool_op(std::string n, bool v) { set_bool(n, v); }
    bool get_bool_op(std::string n) const { return get_bool(n); }
    void report(const std::string& what);
    AnimWorld* anim_ = nullptr;
    int slot_ = -1;
    std::vector<std::string> reported_;
};

} // namespace outpost
