#include "platform/files/file_kind.h"

namespace outpost {

namespace {

constexpr size_t kMiB = size_t{1} << 20;

struct KindInfo {
    const char* name;
    size_t cap;
};

// The largest shipped, for scale: a scene 120 KB, a text 1 KB, a model 175 KB, a sound 320 KB,
// a picture 2 KB, a script 4 KB, a store a few pages of 4 KB.
constexpr KindInfo kKinds[] = {
    {"a data file", 16 * kMiB},  {"a text file", 1 * kMiB}, {"a model file", 32 * kMiB},
    {"a sound file", 64 * kMiB}, {"a picture", 8 * kMiB},   {"a script", 16 * kMiB},
    {"a store", 64 * kMiB},
};

bool ends_with(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

} // namespace

size_t size_cap(FileKind kind) {
    return kKinds[static_cast<int>(kind)].cap;
}

const char* kind_name(FileKind kind) {
    return kKinds[static_cast<int>(kind)].name;
}

std::string size_refusal(unsigned long long size, FileKind kind) {
    return "is " + std::to_string(size) + " bytes, more than the " +
           std::to_string(size_cap(kind)) + " " + kind_name(kind) + " may be";
}

FileKind kind_of(std::string_view path) {
    if (ends_with(path, ".glb") || ends_with(path, ".gltf")) return FileKind::Model;
    if (ends_with(path, ".wav") || ends_with(path, ".ogg")) return FileKind::Sound;
    if (ends_with(path, ".png")) return FileKind::Picture;
    if (ends_with(path, ".json")) return FileKind::Data;
    return FileKind::Text;
}

} // namespace outpost
