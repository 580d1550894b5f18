#pragma once
#include <cstdio>

#include "platform/engine/world.h"

namespace outpost {

class PrefsStore;

// Makes a lost save visible in a run that nobody asks the store about (autoplay, the window):
// the first write the store could not keep is printed as "error: MESSAGE", once, however
// many frames or writes follow. The run goes on.
class SaveErrorWatch final : public Service {
public:
    explicit SaveErrorWatch(std::FILE* out) : out_(out) {}

    void after_frame_hooks(World& w) override { check(w.prefs()); }
    // For writes after the last frame.
    void check(const PrefsStore& prefs);
    bool failed() const { return failed_; }

private:
    std::FILE* out_;
    bool failed_ = false;
};

} // namespace outpost
