#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace outpost {

// The kinds of file the game reads whole, each with the most bytes it takes of one: far above
// the largest of its kind the game ships, far below what would run a phone out of memory.
enum class FileKind { Data, Text, Model, Sound, Picture, Script, Store };

size_t size_cap(FileKind kind);
// "a model file", for messages.
const char* kind_name(FileKind kind);
// Why a file of `size` bytes is refused: "is N bytes, more than the M a KIND may be".
std::string size_refusal(unsigned long long size, FileKind kind);
// By the name's extension: .glb and .gltf models, .wav sounds, .png pictures, .json data;
// anything else is text. (Scripts and stores are named so by whoever reads them.)
FileKind kind_of(std::string_view path);

} // namespace outpost
