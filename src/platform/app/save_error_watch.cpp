/*
 * Listens for the store's lost writes while it lives; the destructor clears the callback, which
 * holds a pointer to this object.
 */
#include "platform/app/save_error_watch.h"

#include "platform/prefs/prefs_store.h"

namespace outpost {

SaveErrorWatch::SaveErrorWatch(PrefsStore& prefs, std::FILE* out) : prefs_(prefs), out_(out) {
    prefs_.on_lost_write([this](const std::string& why) {
        if (failed_) return;
        failed_ = true;
        std::fprintf(out_, "error: %s\n", why.c_str());
        std::fflush(out_);
    });
}

SaveErrorWatch::~SaveErrorWatch() {
    prefs_.on_lost_write({});
}

} // namespace outpost
