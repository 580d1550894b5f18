#pragma once
// Worlds for the combat feedback.
#include <string>

#include "feedback/EnemyController.h"
#include "feedback/canvasactive.h"
#include "flow/GuiManager.h"
#include "platform/prefs/prefs_store.h"
#include "support/world_fixture.h"

namespace outpost::testing {

class FeedbackTest : public WorldTest {
protected:
    int coins() { return world().prefs().get("TotalCurrency"); }
    float now() { return world().time().time(); }
    bool shown(const std::string& path) {
        SceneObject* o = world().find_any(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->active_self();
    }
};

// A marker display (an image inside it) and a hit-marker component that shows it, with the
// gate at `edead`; `more` are further objects.
inline std::string marker_scene(float edead, const std::string& more = "") {
    return R"({"objects": [
      {"name": "Display", "id": "display", "children": [
        {"name": "Picture", "id": "picture", "components": [{"type": "Image", "sprite": "blank"}]}]},
      {"name": "Squad", "id": "squad", "components": [{"type": "canvasactive", "Canvas": "display",
        "edead": )" +
           std::to_string(edead) +
           R"(, "Body": "body", "Head": "head", "coinImage": "picture"}]})" +
           (more.empty() ? "" : ",\n" + more) + "]}";
}

} // namespace outpost::testing
