#include "platform/engine/assets.h"

#include "platform/files/whole_file.h"

namespace outpost {

std::string Assets::path(std::string_view relative) const {
    std::string p = data_dir_;
    if (!p.empty() && p.back() != '/') p += '/';
    p += relative;
    return p;
}

bool Assets::read_file(std::string_view relative, std::string& out, std::string& err) const {
    // Asset names come from data files; keep them inside the data folder.
    if (relative.empty() || relative.front() == '/' ||
        relative.find("..") != std::string_view::npos) {
        err = "asset name '" + std::string(relative) + "' must be a path inside the data folder";
        return false;
    }
    std::string why;
    if (!read_whole_file(path(relative), kind_of(relative), out, why)) {
        err = std::string(relative) + " " + why;
        return false;
    }
    return true;
}

bool Assets::first_time(std::string_view key) {
    if (done_once_.find(key) != done_once_.end()) return false;
    done_once_.emplace(key);
    return true;
}

} // namespace outpost
