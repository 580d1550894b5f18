#pragma once

namespace outpost {
class Console;
}

namespace outpost::render {

struct PlayGame;

// touchlayout edit|save|reset|mirror|cancel: the touch-layout editor opened over the game (as
// the next frame begins, as the settings page opens it), and its buttons pressed by name, for
// window scripts and the page's tests. `save` fails (the editor staying open) where the
// controls cannot be kept apart.
void add_touch_layout_command(Console& console, PlayGame& game);

} // namespace outpost::render
