#pragma once
#include <string>

#include "platform/files/file_kind.h"

namespace outpost {

// Reads a whole file of a kind: only a regular file (a device, a pipe or a folder would never
// end or never begin) of at most the kind's cap. False with `why` as the rest of a sentence
// that starts with the file's name: "cannot be read", "is not a regular file", "is N bytes,
// more than the M a sound file may be".
bool read_whole_file(const std::string& path, FileKind kind, std::string& out, std::string& why);

} // namespace outpost
