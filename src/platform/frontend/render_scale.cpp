#include "platform/frontend/render_scale.h"

#include <algorithm>
#include <cmath>

namespace outpost {

namespace {
float clamp_scale(float s) {
    return std::isfinite(s) ? std::clamp(s, RenderScale::kLowest, 1.0f) : 1.0f;
}
} // namespace

void RenderScale::set_fixed(float scale) {
    automatic_ = false;
    current_ = highest_ = lowest_ = clamp_scale(scale);
    budget_ = 0;
    filled_ = 0;
    seen();
    low_seen_ = high_seen_ = current_;
}

void RenderScale::set_automatic(float highest, float lowest, double pixel_budget) {
    automatic_ = true;
    highest_ = clamp_scale(highest);
    lowest_ = std::min(highest_, clamp_scale(lowest));
    current_ = highest_;
    budget_ = std::isfinite(pixel_budget) ? std::max(0.0, pixel_budget) : 0.0;
    filled_ = 0;
    fast_windows_ = 0;
    fast_needed_ = 4;
    windows_since_up_ = 1000;
    low_seen_ = high_seen_ = current_;
}

float RenderScale::value(glm::ivec2 size) const {
    float s = current_;
    double px = static_cast<double>(std::max(size.x, 1)) * std::max(size.y, 1);
    if (budget_ > 0 && px * s * s > budget_)
        s = std::max(lowest_, static_cast<float>(std::sqrt(budget_ / px)));
    return s;
}

glm::ivec2 RenderScale::view_size(glm::ivec2 size) const {
    float s = value(size);
    return {std::max(1, static_cast<int>(std::lround(static_cast<float>(size.x) * s))),
            std::max(1, static_cast<int>(std::lround(static_cast<float>(size.y) * s)))};
}

void RenderScale::seen() {
    low_seen_ = std::min(low_seen_, current_);
    high_seen_ = std::max(high_seen_, current_);
}

void RenderScale::step(float factor) {
    float next = std::clamp(current_ * factor, lowest_, highest_);
    // within a hair of an end, go to the end rather than creep towards it
    if (std::abs(next - highest_) < 0.02f) next = highest_;
    if (std::abs(next - lowest_) < 0.02f) next = lowest_;
    if (next < current_) ++downs_;
    if (next > current_) ++ups_;
    current_ = next;
    seen();
}

void RenderScale::frame_shown(double seconds) {
    if (!automatic_ || !(seconds >= 0) || seconds > kGapSeconds) return;
    recent_[static_cast<size_t>(filled_++)] = static_cast<float>(seconds);
    if (filled_ < kWindow) return;
    filled_ = 0;
    ++windows_since_up_;
    std::array<float, kWindow> sorted = recent_;
    // a window is late when more than a tenth of its frames were: the fourth slowest of 30
    constexpr int kNinetieth = kWindow * 9 / 10 - 1;
    std::nth_element(sorted.begin(), sorted.begin() + kNinetieth, sorted.end());
    double p90 = sorted[kNinetieth];
    if (p90 > kLateSeconds) {
        fast_windows_ = 0;
        // a step up that is taken back at once: wait twice as long before the next one
        if (windows_since_up_ <= 2) fast_needed_ = std::min(64, fast_needed_ * 2);
        step(kDown);
        return;
    }
    std::nth_element(sorted.begin(), sorted.begin() + kWindow / 2, sorted.end());
    double median = sorted[kWindow / 2];
    // room to spare: most frames within a display frame of 60 Hz and hardly any late
    if (median >= kFastSeconds) {
        fast_windows_ = 0;
        return;
    }
    if (++fast_windows_ >= fast_needed_ && current_ < highest_) {
        fast_windows_ = 0;
        windows_since_up_ = 0;
        step(kUp);
    }
}

} // namespace outpost
