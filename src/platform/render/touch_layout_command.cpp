/*
 * Registers a console command that opens the touch-layout editor or does what one of its buttons
 * does. Each call is checked in turn for word count, known word and open editor, and a failure
 * sets `err` and returns false before the editor is touched.
 */
#include "platform/render/touch_layout_command.h"

#include <span>
#include <string>
#include <string_view>

#include "platform/console/console.h"
#include "platform/render/play_game.h"

namespace outpost::render {

// The handler keeps a reference to `g`, which must outlive the registered command.
void add_touch_layout_command(Console& console, PlayGame& g) {
    console.add_command("touchlayout", [&g](std::span<const std::string_view> w, Console&,
                                            std::string& err) {
        static constexpr const char* kUsage = "usage: touchlayout edit|save|reset|mirror|cancel";
        if (w.size() != 1) {
            err = kUsage;
            return false;
        }
        if (w[0] == "edit") {
            g.open_touch_layout_editor(); // as the settings page's Edit does
            return true;
        }
        // Tested before the open check, so a misspelt word gets the usage text even while the
        // editor is closed.
        if (w[0] != "save" && w[0] != "reset" && w[0] != "mirror" && w[0] != "cancel") {
            err = kUsage;
            return false;
        }
        if (!g.editor.is_open()) {
            err = "the touch layout editor is not open (touchlayout edit opens it as the next "
                  "frame begins)";
            return false;
        }
        // Gives the editor the current screen before any action works on it.
        g.editor.set_screen(g.touch_screen());
        if (w[0] == "reset") g.editor.reset();
        if (w[0] == "mirror") g.editor.mirror();
        if (w[0] == "cancel") g.editor.close();
        if (w[0] == "save") return g.editor.save(g.world.prefs(), err);
        return true;
    });
}

} // namespace outpost::render
