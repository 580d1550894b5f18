/*
 * Moves two playheads through their clips and turns them into weighted samples: play shifts the
 * current one into the previous slot, and advance steps both while a fade lasts, then the current
 * one alone.
 */
#include "platform/model/clip_blend.h"

#include <algorithm>
#include <cmath>

namespace outpost::model {

void ClipBlend::play(int clip, float rate, bool loop, float fade, bool again) {
    if (clip != cur_.clip || again) {
        prev_ = cur_;
        cur_ = Playing{clip, 0, rate, loop};
        // a fade that has barely begun is not faded from: the older clip would pop
        fade_len_ = prev_.clip >= 0 ? std::max(fade, 0.0f) : 0;
        fade_ = 0;
    }
    cur_.rate = rate;
    cur_.loop = loop;
}

void ClipBlend::step(const Model& m, Playing& p, float dt) {
    if (p.clip < 0) return;
    float len = m.clips[static_cast<size_t>(p.clip)].length;
    p.time += dt * p.rate;
    if (len <= 0) {
        p.time = 0;
    } else if (p.loop) {
        p.time = std::fmod(p.time, len);
        // fmod keeps the sign of the time, so backward play needs this shift: in a 2 s clip, -0.5
        // becomes 1.5.
        if (p.time < 0) p.time += len;
    } else {
        p.time = std::clamp(p.time, 0.0f, len);
    }
}

void ClipBlend::advance(const Model& m, float dt) {
    step(m, cur_, dt);
    count_ = 0;
    if (fade_ < fade_len_) {
        fade_ = std::min(fade_ + dt, fade_len_);
        step(m, prev_, dt);
        // A zero fade length does not get into this block, so the divisor is above zero.
        float w = fade_ / fade_len_;
        if (w < 1 && prev_.clip >= 0) samples_[count_++] = {prev_.clip, prev_.time, 1 - w};
        if (cur_.clip >= 0) samples_[count_++] = {cur_.clip, cur_.time, w};
        return;
    }
    if (cur_.clip >= 0) samples_[count_++] = {cur_.clip, cur_.time, 1};
}

} // namespace outpost::model
