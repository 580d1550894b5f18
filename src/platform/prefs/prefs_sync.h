#pragma once
#include <functional>
#include <span>
#include <string>

#include "platform/prefs/prefs_store.h"

namespace outpost {

// What it takes for a committed write to outlast the program. In a native build nothing more:
// SQLite's commit has the rows on disk when it returns. In the browser the store's file lives
// in memory and is copied into IndexedDB after each commit; that copy ends a few milliseconds
// later, and only then would a closed page keep the write.

// Called after each commit of `writes` to the store at `path`.
void sync_prefs_commit(const std::string& path, std::span<const PrefsWrite> writes);

// Called once the store at `path` has closed, which changes its files after the last commit.
void sync_prefs_close(const std::string& path);

// Who is told of a commit whose copy failed, with the keys (as written_keys names them) and
// why: the open store. With none (the store closed before its last copy ended), the loss is
// printed as "error: MESSAGE" on standard error. An empty one ends that.
void on_prefs_sync_loss(
    std::function<void(const std::string& keys, const std::string& why)> handler);

// True while a committed write is still on its way to lasting storage. The frame loop holds
// the world still while it is, so that a page closed right after a purchase or a won level
// loses nothing.
bool prefs_sync_pending();

// Empty where this program may own its store; else why not, worded to follow "prefs file
// 'PATH' " (another tab of the page has the store, the browser's storage cannot be read).
std::string prefs_claim_error();

// Empty while saved writes outlast the program; else why they do not, worded to follow
// "progress is not being saved: " (the browser refuses to store it, and the copies are tried
// again; the browser gives the page no storage at all). Natively a commit is on disk or fails
// on its own, which the store reports.
std::string prefs_save_trouble();

} // namespace outpost
