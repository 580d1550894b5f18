/*
 * Provides a component whose hooks append "label.hook" to one shared list, which tests read back
 * to check order. Its plain fields can be set from scene JSON or directly by a test.
 */
#pragma once
// Components that write what happens to them into a trace, for the engine's tests.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/reflect/describe.h"

namespace outpost::testing {

std::vector<std::string>& trace();

class Probe : public Component {
public:
    // Prefix of each trace entry; give probes in one scene different labels or their entries
    // cannot be told apart.
    std::string label = "p";
    int frames_seen = 0;
    int counter = 0;
    float speed = 0;
    Ref<SceneObject> other;
    std::vector<Ref<Transform>> points;
    bool destroy_self_on_create = false;

    void on_create() override;
    void on_enable() override { trace().push_back(label + ".enable"); }
    void on_start() override { trace().push_back(label + ".start"); }
    void on_frame() override {
        ++frames_seen;
        trace().push_back(label + ".frame");
    }
    void on_disable() override { trace().push_back(label + ".disable"); }
    void on_destroy() override { trace().push_back(label + ".destroy"); }
    void on_interrupt() override { trace().push_back(label + ".interrupt"); }

    void Tick() {
        ++counter;
        trace().push_back(label + ".tick");
    }
    int Add(int a, int b) { return a + b; }
    Sequence Count(int n);

    static void describe(Describe<Probe>& d);
};

// Call before loading a scene that names these types; the test fixtures do so in their
// constructors.
void register_probe_types();

} // namespace outpost::testing
