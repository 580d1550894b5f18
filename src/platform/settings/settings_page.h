#pragma once
#include "platform/engine/component.h"

namespace outpost {

template <class T>
class Describe;

// The settings pages' own buttons that are no setting: the touch layout's editor is opened
// through the application's hook (AppState::on_edit_touch_layout), which nothing may have
// connected yet.
class SettingsPage : public Component {
public:
    int edits = 0; // presses of "Edit", connected or not, for tests

    void edit_touch_layout();
    static void describe(Describe<SettingsPage>& d);
};

} // namespace outpost
