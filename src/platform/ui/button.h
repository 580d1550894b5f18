#pragma once
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace outpost {

template <class T>
class Describe;

// What one click runs: a registered operation of the first component of type `component`
// on `target`, with `arg` as its one argument when the operation takes one.
struct ButtonAction {
    Ref<SceneObject> target;
    std::string component;
    std::string op;
    std::string arg;

    static void describe(Describe<ButtonAction>& d);
};

class Button : public Component {
public:
    bool usable = true;
    std::vector<ButtonAction> actions;
    int clicks = 0; // how often it was clicked, for the window's pressed look and for tests
    // A key that clicks it too, by its name in the window ("Escape", "Return", "P").
    std::string shortcut;
    // An input control (InputState's name: "fire", "jump") held while a finger or the mouse
    // holds the button down: the on-screen controls of a touch screen.
    std::string control;
    // A slider's track: while a finger or the mouse holds it, `slid_to` is the share of its
    // width (0 at the left, 1 at the right) where the pointer last was, for whoever reads it
    // to take (and set back to -1). The pad's focus passes it by: its - and + step instead.
    bool slides = false;
    float slid_to = -1;

    // Runs the actions, as a touch would: only while the button is active and usable.
    // Returns whether it was clicked.
    bool click();
    bool clickable() const;

    static void describe(Describe<Button>& d);
};

} // namespace outpost
