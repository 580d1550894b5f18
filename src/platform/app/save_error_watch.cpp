#include "platform/app/save_error_watch.h"

#include "platform/prefs/prefs_store.h"

namespace outpost {

void SaveErrorWatch::check(const PrefsStore& prefs) {
    if (failed_ || prefs.write_error().empty()) return;
    failed_ = true;
    std::fprintf(out_, "error: %s\n", prefs.write_error().c_str());
    std::fflush(out_);
}

} // namespace outpost
