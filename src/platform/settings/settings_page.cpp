/*
 * Counts each press before looking for the application's hook, so a press with nothing connected
 * still shows in `edits`, and registers both by name.
 */
#include "platform/settings/settings_page.h"

#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"

namespace outpost {

void SettingsPage::edit_touch_layout() {
    ++edits;
    if (world().app().on_edit_touch_layout) world().app().on_edit_touch_layout();
}

void SettingsPage::describe(Describe<SettingsPage>& d) {
    d.field("edits", &SettingsPage::edits);
    d.op("edit_touch_layout", &SettingsPage::edit_touch_layout);
}

} // namespace outpost
