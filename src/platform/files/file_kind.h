#pragma once
#include <cstddef>
#include <string_view>

namespace outpost {

// The kinds of file the game reads whole, each with the most bytes it takes of one: far above
// the largest of its kind the game ships, far below what would run a phone out of memory.
enum class FileKind { Data, Text, Model, Sound, Picture, Script };

size_t size_cap(FileKind kind);
// "a model file", for messages.
const char* kind_name(FileKind kind);
// By the name's extension: .glb and .gltf models, .wav sounds, .png pictures, .json data;
// anything else is text. (Scripts are named so by whoever reads them.)
FileKind kind_of(std::string_view path);

} // namespace outpost
