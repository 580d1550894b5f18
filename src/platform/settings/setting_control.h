#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace outpost {

template <class T>
class Describe;

// One row of the settings pages: its buttons step or choose one setting, written to
// the store at once, and the row shows the stored value each frame (a figure or a word, a
// bar's fill, the chosen button lit), so a change made anywhere shows here too.
class SettingControl : public Component {
public:
    std::string key;                       // the setting's key (setting_keys.h)
    Ref<SceneObject> readout;              // a Text that shows the value; may be none
    Ref<SceneObject> bar;                  // an Image whose fill shows where the value lies
    Ref<SceneObject> slide;                // a sliding Button over the bar: a drag sets it
    int snap = 1;                          // a slid value is a whole number of these from lo
    std::vector<std::string> words;        // the readout's word for each value from the least
    std::vector<Ref<SceneObject>> choices; // buttons lit while the value is theirs...
    std::vector<int> values;               // ...which is, each, this one
    glm::vec4 ground{1, 1, 1, 1};          // an unlit button's face and text
    glm::vec4 ink{1, 1, 1, 1};
    glm::vec4 lit_ground{1, 1, 1, 1}; // a lit button's
    glm::vec4 lit_ink{0, 0, 0, 1};
    int writes = 0; // the changes it wrote, for tests

    // The value moves by `by`, held to the setting's range (or to the next value it may
    // hold, for a setting of a few values).
    void step(int by);
    void choose(int value);
    int value();

    void on_start() override { show(); }
    void on_frame() override {
        follow_slide();
        show();
    }
    static void describe(Describe<SettingControl>& d);

private:
    void write(int value);
    void follow_slide();
    void show();
};

} // namespace outpost
