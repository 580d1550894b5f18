#pragma once
#include <string>
#include <vector>

namespace outpost {

class Assets;

// OUTPOST_DATA from the environment, else the data folder of the build.
std::string default_data_dir();

// Why `dir` cannot serve as the data folder; empty when it can.
std::string check_data_folder(const std::string& dir);

// Reads scenes/build.json, {"scenes": [NAME, ...]}, into `names` (index order). Returns why it
// could not, naming the file, and leaves `names` empty then: a list with a bad entry would
// shift every index after it.
std::string read_build_list(const Assets& assets, std::vector<std::string>& names);

// What the game needs of a build list beyond its form (a scene it loads by index where it
// expects it): the fault, or empty. Added when the game registers its types; a list that
// fails one is not used, as one that cannot be read.
using BuildListCheck = std::string (*)(const std::vector<std::string>& names);
void add_build_list_check(BuildListCheck check);

} // namespace outpost
