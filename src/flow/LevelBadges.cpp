/*
 * Refreshes the level marks by polling two sources: each button's usable flag, which GuiManager's
 * CheckLevelButtons sets, and the stored count of levels won.
 */
#include "flow/LevelBadges.h"

#include "flow/ProgressKeys.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_writes.h"

namespace outpost {

void LevelBadges::on_frame() {
    if (marks_.size() != Buttons.size()) {
        marks_.clear();
        for (const Ref<SceneObject>& b : Buttons) {
            SceneObject* o = b.get();
            // A null button still gets an empty entry, so marks_ and Buttons keep matching
            // indices.
            marks_.push_back(o ? Marks{child_named(*o, "Lock"), child_named(*o, "Won")} : Marks{});
        }
    }
    int won = ProgressKey.empty() ? 0 : read_key(world(), ProgressKey);
    for (size_t i = 0; i < Buttons.size(); ++i) {
        const SceneObject* o = Buttons[i].get();
        const Button* b = o ? o->get_component<Button>() : nullptr;
        show(marks_[i].lock, b && !b->usable);
        // With 2 won, buttons 0 and 1 are marked.
        show(marks_[i].won, static_cast<int>(i) + 1 <= won);
    }
}

void LevelBadges::describe(Describe<LevelBadges>& d) {
    d.field("Buttons", &LevelBadges::Buttons).field("ProgressKey", &LevelBadges::ProgressKey);
}

} // namespace outpost
