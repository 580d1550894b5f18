#pragma once
#include <cstdio>

namespace outpost {

class PrefsStore;

// Makes a lost save visible in a run that nobody asks the store about (autoplay, the window):
// the first write the store could not keep is printed as "error: MESSAGE" as it is lost,
// once, however many writes follow. The run goes on.
class SaveErrorWatch {
public:
    SaveErrorWatch(PrefsStore& prefs, std::FILE* out);
    ~SaveErrorWatch(); // the store stops telling it
    SaveErrorWatch(const SaveErrorWatch&) = delete;
    SaveErrorWatch& operator=(const SaveErrorWatch&) = delete;

    bool failed() const { return failed_; }

private:
    PrefsStore& prefs_;
    std::FILE* out_;
    bool failed_ = false;
};

} // namespace outpost
