// The browser's half of prefs_sync.h: the store's folder is IndexedDB's (web/saves_folder.js
// mounts it and loads it before main), and after each commit the folder is copied there.
// One copy runs at a time; commits made while it runs go in the next one, so none is left out
// and none waits behind a queue of copies. A copy lists the folder's files before it reads
// them, so a file that SQLite removes in between (its log, as the store closes) fails it
// without any write being lost: a failed copy is tried once more, over the folder as it then
// is, before its writes are called lost. After that, while copies fail (the browser's storage
// full or refusing), the game says on screen that progress is not being saved, and the copy is
// tried again now and then; the first that gets through saves the folder whole again.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <emscripten.h>

#include "platform/prefs/lost_write_message.h"
#include "platform/prefs/prefs_sync.h"

namespace outpost {

namespace {

struct SyncState {
    std::string path;
    std::string in_flight; // the keys the running copy carries
    std::string waiting;   // keys committed since it started
    bool running = false;
    bool again = false;   // the folder changed since the running copy listed it
    bool retried = false; // the running copy is the second try of its writes
    std::function<void(const std::string&, const std::string&)> on_loss;
    std::string trouble;  // why copies fail, since the last one that got through
    int wait_ms = 0;      // before the next try on its own
    bool try_due = false; // a try on its own is waiting for its time
};

constexpr int kFirstWaitMs = 2000, kLongestWaitMs = 32000;

SyncState& state() {
    static SyncState s;
    return s;
}

void add_keys(std::string& into, const std::string& keys) {
    if (keys.empty()) return;
    if (!into.empty()) into += ", ";
    into += keys;
}

// The copy's end comes back through outpost_prefs_synced with why it failed (empty when not),
// in memory that function frees. Module.outpostPrefsSyncs counts copies for the page.
EM_JS(void, start_idb_copy, (), {
    var syncs = Module["outpostPrefsSyncs"];
    syncs.started++;
    FS.syncfs(
        false, function(err) {
            var why = "";
            if (err) {
                why = String(err.message || err.name || err);
                syncs.failed++;
            }
            syncs.failing = why;
            syncs.finished++;
            var size = lengthBytesUTF8(why) + 1;
            var text = _malloc(size);
            stringToUTF8(why, text, size);
            Module["_outpost_prefs_synced"](text);
        });
});

// What the page (web/saves_folder.js) set as Module[KEY] before main, "" when nothing.
EM_JS(char*, page_said, (const char* key), {
    var why = Module[UTF8ToString(key)] || "";
    var size = lengthBytesUTF8(why) + 1;
    var text = _malloc(size);
    stringToUTF8(why, text, size);
    return text;
});

std::string page_text(const char* key) {
    char* text = page_said(key);
    std::string why = text;
    std::free(text);
    return why;
}

void start_copy();

// A try on its own, over the folder as it is, while copies fail: nothing else may come to
// start one (a player who has stopped buying or winning).
void try_again(void*) {
    SyncState& s = state();
    s.try_due = false;
    if (s.trouble.empty() || s.running) return; // a running copy's end sees to the next
    start_copy();
}

void start_copy() {
    SyncState& s = state();
    s.in_flight = std::exchange(s.waiting, {});
    s.running = true;
    s.again = false;
    s.retried = false;
    start_idb_copy();
}

void folder_changed(const std::string& path, const std::string& keys) {
    SyncState& s = state();
    s.path = path;
    add_keys(s.waiting, keys);
    if (s.running) {
        s.again = true;
    } else {
        start_copy();
    }
}

void report_loss(const SyncState& s, const std::string& keys, const std::string& why) {
    if (keys.empty()) {
        // Only the close's checkpoint is missing: the last copy still holds every commit.
        std::fprintf(
            stderr,
            "error: prefs file '%s' was not copied to the browser's storage as it closed (%s)\n",
            s.path.c_str(), why.c_str());
    } else if (s.on_loss) {
        s.on_loss(keys, why);
    } else {
        std::fprintf(stderr, "error: %s\n", lost_write_message(keys, s.path, why).c_str());
    }
}

} // namespace

void sync_prefs_commit(const std::string& path, std::span<const PrefsWrite> writes) {
    folder_changed(path, written_keys(writes));
}

void sync_prefs_close(const std::string& path) {
    folder_changed(path, {});
}

void on_prefs_sync_loss(std::function<void(const std::string&, const std::string&)> handler) {
    state().on_loss = std::move(handler);
}

bool prefs_sync_pending() {
    return state().running;
}

std::string prefs_save_trouble() {
    const SyncState& s = state();
    if (!s.trouble.empty()) return s.trouble;
    // Set by the page before main, for the whole run.
    static const std::string volatile_reason = page_text("outpostPrefsVolatile");
    return volatile_reason;
}

std::string prefs_claim_error() {
    return page_text("outpostPrefsClaim");
}

} // namespace outpost

extern "C" EMSCRIPTEN_KEEPALIVE void outpost_prefs_synced(char* failure) {
    using namespace outpost;
    std::string why = failure;
    std::free(failure);
    SyncState& s = state();
    if (!why.empty() && !s.retried) {
        // The second try carries whatever was committed since, too.
        add_keys(s.in_flight, std::exchange(s.waiting, {}));
        s.again = false;
        s.retried = true;
        start_idb_copy();
        return;
    }
    s.running = false;
    std::string keys = std::exchange(s.in_flight, {});
    if (why.empty()) {
        s.trouble.clear();
        s.wait_ms = 0;
    } else {
        // A try on its own carries no keys of its own: its failure loses nothing new.
        if (!keys.empty() || s.trouble.empty())
            report_loss(s, keys, "the browser did not keep it (" + why + ")");
        s.trouble = "the browser refuses to store it (" + why +
                    "); keep this page open while it tries again";
        s.wait_ms = s.wait_ms ? std::min(s.wait_ms * 2, kLongestWaitMs) : kFirstWaitMs;
        if (!s.again && !s.try_due) {
            s.try_due = true;
            emscripten_async_call(try_again, nullptr, s.wait_ms);
        }
    }
    if (s.again) start_copy();
}
