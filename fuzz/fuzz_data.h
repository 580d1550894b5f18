#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace outpost::fuzz {

// A private copy of the game's data folder in the temporary folder, made on first use and
// removed at exit, so that a harness can put its input in place of one data file and read
// it back through the real loader, with every other file as the game ships it.
const std::string& scratch_data_dir();

// Writes `bytes` as the file `relative` of the scratch data folder.
void put_data_file(std::string_view relative, std::string_view bytes);

inline std::string_view as_text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace outpost::fuzz
