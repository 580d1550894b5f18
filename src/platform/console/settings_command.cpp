/*
 * Adds a `settings` command on top of the world's stored preferences. Reading goes through
 * read_setting with the setting's rule and writing through write_setting, so neither touches the
 * store directly as `prefs` does.
 */
#include "platform/console/settings_command.h"

#include <string>

#include "platform/console/console.h"
#include "platform/engine/reflect/codec.h"
#include "platform/engine/world.h"
#include "platform/settings/settings.h"

namespace outpost {

namespace {

constexpr const char* kUsage = "usage: settings list | settings get KEY | settings set KEY VALUE";

bool settings_command(std::span<const std::string_view> w, Console& console, std::string& err) {
    World& world = console.world();
    if (w.size() == 1 && w[0] == "list") {
        // Prints one "KEY VALUE" line for each rule, in the order all_settings gives.
        for (const SettingRule& s : all_settings())
            console.print(std::string(s.key) + " " +
                          std::to_string(read_setting(world.prefs(), world.log(), s)));
        return true;
    }
    if (w.size() == 2 && w[0] == "get") {
        const SettingRule* s = find_setting(w[1]);
        if (!s) {
            err = "'" + std::string(w[1]) + "' is not a setting";
            return false;
        }
        console.print(std::to_string(read_setting(world.prefs(), world.log(), *s)));
        return true;
    }
    if (w.size() == 3 && w[0] == "set") {
        int v = 0;
        // Only the number's form is checked here; whether the key and the value are acceptable is
        // left to write_setting, which reports through err.
        if (!codec::parse_int(w[2], v)) {
            err = "'" + std::string(w[2]) + "' is not a 32-bit integer";
            return false;
        }
        return write_setting(world.prefs(), w[1], v, err);
    }
    err = kUsage;
    return false;
}

} // namespace

void add_settings_console_command(Console& console) {
    console.add_command("settings", settings_command);
}

} // namespace outpost
