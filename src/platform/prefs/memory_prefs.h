#pragma once
#include "platform/prefs/prefs_map.h"
#include "platform/prefs/prefs_store.h"

namespace outpost {

// Prefs that live and die with the process: tests and `--memory-prefs` runs.
class MemoryPrefs final : public PrefsStore {
public:
    int get(std::string_view key) const override;
    bool set(std::string_view key, int value) override;
    bool set_all(std::span<const PrefsWrite> writes) override;
    bool has(std::string_view key) const override;
    const std::string& write_error() const override { return no_error_; }

private:
    PrefsMap values_;
    std::string no_error_;
};

} // namespace outpost
