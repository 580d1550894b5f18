/*
 * Adds the platform's core component types to the registry under string names, then calls a
 * separate registration function for each remaining subsystem.
 */
#include "platform/platform_types.h"

#include "platform/anim/anim_types.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/reflect/describe.h"
#include "platform/nav/nav_types.h"
#include "platform/physics/physics_types.h"
#include "platform/sdk/sdk_types.h"
#include "platform/settings/setting_control.h"
#include "platform/settings/settings_page.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/stick_area.h"
#include "platform/ui/text.h"
#include "platform/video/video_player.h"
#include "platform/visual/visual_types.h"

namespace outpost {

void register_platform_types() {
    // Held by reference, so the additions below land in the registry itself and not in a copy.
    Registry& r = registry();
    // The string is separate from the type: renaming a class does not change its registered name.
    r.add<Camera>("Camera");
    r.add<Rect>("Rect");
    r.add<Image>("Image");
    r.add<Text>("Text");
    r.add<Canvas>("Canvas");
    r.add<Button>("Button");
    r.add<StickArea>("StickArea");
    r.add<AudioSource>("AudioSource");
    r.add<AudioListener>("AudioListener");
    r.add<VideoPlayer>("VideoPlayer");
    r.add<SettingControl>("SettingControl");
    r.add<SettingsPage>("SettingsPage");
    // These take neither the registry nor a name, so their types are chosen inside each function.
    register_physics_types();
    register_nav_types();
    register_anim_types();
    register_sdk_types();
    register_visual_types();
}

} // namespace outpost
