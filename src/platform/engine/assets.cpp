/*
 * Reads files from the data folder and tracks which of them belong to packages still on their way.
 * expect_package announces a package with its files and needs, package_arrived marks it as here,
 * and until then reads of those files fail with a message naming the package.
 */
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
    // Asked before the disk is, so a file still on its way is reported and counted as awaited
    // rather than as unreadable.
    if (const std::string* p = awaited(relative)) {
        ++awaited_reads_;
        err =
            std::string(relative) + " has not arrived yet (it comes with the package '" + *p + "')";
        return false;
    }
    std::string why;
    if (!read_whole_file(path(relative), kind_of(relative), out, why)) {
        err = std::string(relative) + " " + why;
        return false;
    }
    return true;
}

void Assets::expect_package(std::string package, std::vector<std::string> files,
                            std::vector<std::string> needs) {
    // The name is copied for each file and moved only afterwards; moving it earlier would leave
    // the remaining files with an unspecified package name.
    for (std::string& f : files) package_of_[std::move(f)] = package;
    Package& p = packages_[std::move(package)];
    p.needs = std::move(needs);
    p.here = false;
}

void Assets::package_arrived(std::string_view package) {
    if (auto it = packages_.find(package); it != packages_.end()) it->second.here = true;
}

// Returns the name of the package being waited for, or null when nothing holds the file back.
// Needs are followed one level deep, and a need that was never announced does not count.
const std::string* Assets::awaited(std::string_view relative) const {
    if (package_of_.empty()) return nullptr;
    auto f = package_of_.find(std::string(relative));
    if (f == package_of_.end()) return nullptr;
    auto p = packages_.find(f->second);
    if (p == packages_.end()) return nullptr;
    if (!p->second.here) return &p->first;
    for (const std::string& n : p->second.needs)
        if (auto q = packages_.find(n); q != packages_.end() && !q->second.here) return &q->first;
    return nullptr;
}

// A yes counts as an awaited read, just as a failed read_file does.
bool Assets::not_here_yet(std::string_view relative) const {
    if (!awaited(relative)) return false;
    ++awaited_reads_;
    return true;
}

// True on the first call with a key and false on each later one.
bool Assets::first_time(std::string_view key) {
    if (done_once_.find(key) != done_once_.end()) return false;
    done_once_.emplace(key);
    return true;
}

} // namespace outpost
