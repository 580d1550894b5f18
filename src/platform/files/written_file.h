#pragma once
#include <string>
#include <string_view>

namespace outpost {

// Writes `bytes` as the whole of the file at `path`, every write checked to its end (a full
// disk, a file-size limit). False with `why` ("No space left on device"); a regular file is
// then removed rather than left cut short.
bool write_whole_file(const std::string& path, std::string_view bytes, std::string& why);

} // namespace outpost
