/*
 * Picks the data folder, checks that it exists, and reads the ordered scene names from its build
 * list. Faults come back as message text, with an empty string for success.
 */
#include "platform/engine/build_list.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/assets.h"
#include "platform/engine/data_json.h"

namespace outpost {

std::string default_data_dir() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("OUTPOST_DATA"); env && *env) return env;
    return OUTPOST_DATA_DIR;
}

std::string check_data_folder(const std::string& dir) {
    // With an error code these queries do not throw; a failed one counts as false.
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return {};
    if (std::filesystem::exists(dir, ec)) return "data folder '" + dir + "' is not a folder";
    return "data folder '" + dir + "' does not exist";
}

std::string read_build_list(const Assets& assets, std::vector<std::string>& names) {
    names.clear();
    if (std::string err = check_data_folder(assets.data_dir()); !err.empty()) return err;
    const std::string file = "the build list '" + assets.path("scenes/build.json") + "'";
    std::string text, err;
    if (!assets.read_file("scenes/build.json", text, err)) return file + " cannot be read";
    nlohmann::json j;
    if (!parse_data_json(text, "scenes/build.json", j, err)) return file + " is not valid JSON (" + err + ")";
    // A top level that is not an object gives end(), so it gets the same message as a missing
    // list.
    auto scenes = j.is_object() ? j.find("scenes") : j.end();
    if (scenes == j.end() || !scenes->is_array())
        return file + " must hold {\"scenes\": [NAME, ...]}";
    // Filled aside and moved over at the end; its size is also the zero-based index of the entry
    // being checked.
    std::vector<std::string> read;
    for (const auto& s : *scenes) {
        if (!s.is_string() || s.get_ref<const std::string&>().empty())
            return file + ": entry " + std::to_string(read.size()) +
                   " of \"scenes\" is not a scene name";
        read.push_back(s.get<std::string>());
    }
    names = std::move(read);
    return {};
}

} // namespace outpost
