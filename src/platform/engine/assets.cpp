/*
 * Builds paths below the data folder, reads whole files from there, and remembers which one-time
 * keys were already given.
 */
#include "platform/engine/assets.h"

#include <fstream>
#include <sstream>

namespace outpost {

std::string Assets::path(std::string_view relative) const {
    std::string p = data_dir_;
    // Both "data" and "data/" give "data/a.json"; an empty folder leaves the relative name
    // unchanged.
    if (!p.empty() && p.back() != '/') p += '/';
    p += relative;
    return p;
}

bool Assets::read_file(std::string_view relative, std::string& out, std::string& err) const {
    // Asset names come from data files; keep them inside the data folder.
    if (relative.empty() || relative.front() == '/' || relative.find("..") != std::string_view::npos) {
        err = "asset name '" + std::string(relative) + "' must be a path inside the data folder";
        return false;
    }
    std::string full = path(relative);
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        err = std::string(relative) + " cannot be read";
        return false;
    }
    // out is assigned only here, so a failed read leaves the caller's text alone. An empty file
    // succeeds with empty text.
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool Assets::first_time(std::string_view key) {
    if (done_once_.find(key) != done_once_.end()) return false;
    done_once_.emplace(key);
    return true;
}

} // namespace outpost
