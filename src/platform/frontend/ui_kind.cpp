#include "platform/frontend/ui_kind.h"

#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/stick_area.h"
#include "platform/ui/text.h"

namespace outpost {

std::string_view ui_kind(const SceneObject& o) {
    if (o.get_component<StickArea>()) return "stick";
    if (o.get_component<Button>()) return "button";
    if (const Text* t = o.get_component<Text>(); t && t->enabled()) return "text";
    const Image* i = o.get_component<Image>();
    if (!i || !i->enabled()) return "panel";
    // A picture spanning its parent, or one that holds others, is what they stand on.
    const Rect* r = o.get_component<Rect>();
    bool stretched = r && r->anchor_min != r->anchor_max;
    return stretched || !o.transform().children().empty() ? "panel" : "image";
}

} // namespace outpost
