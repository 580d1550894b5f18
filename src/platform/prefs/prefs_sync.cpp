#include "platform/prefs/prefs_sync.h"

// The browser's copy into IndexedDB is web/idb_sync.cpp, built only there; a native store has
// its writes on disk when the commit returns, and its file lock refuses a second process.
#ifndef __EMSCRIPTEN__
namespace outpost {

void sync_prefs_commit(const std::string&, std::span<const PrefsWrite>) {}

void sync_prefs_close(const std::string&) {}

void on_prefs_sync_loss(std::function<void(const std::string&, const std::string&)>) {}

bool prefs_sync_pending() {
    return false;
}

std::string prefs_claim_error() {
    return {};
}

std::string prefs_save_trouble() {
    return {};
}

} // namespace outpost
#endif
