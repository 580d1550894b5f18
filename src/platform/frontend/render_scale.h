#pragma once
#include <array>

#include <glm/glm.hpp>

namespace outpost {

// How finely the 3D view is drawn, as a share of the window's pixels along each side (the
// interface is always drawn at the window's own resolution). Fixed, or automatic: it starts
// at its highest and steps down while frames come too slowly for 30 a second, and back up
// once they have long come fast, waiting longer each time a step up had to be taken back.
//
// A graphics setting drives it with set_fixed (for example 0.5, 0.75 and 1 of highest() for
// low, medium and high) or set_automatic.
class RenderScale {
public:
    static constexpr float kLowest = 0.25f;

    // Fixed at `scale` (clamped to kLowest..1). The default is fixed at 1.
    void set_fixed(float scale);
    // Following the frame time between `lowest` and `highest` (both clamped to kLowest..1),
    // starting at `highest`; `pixel_budget` (0: none) caps the view's pixels whatever the
    // window's size.
    void set_automatic(float highest, float lowest = 0, double pixel_budget = 0);
    bool automatic() const { return automatic_; }
    float highest() const { return highest_; }
    float lowest() const { return lowest_; }

    // The scale for a window of `size` pixels.
    float value(glm::ivec2 size) const;
    // The view's pixels for that window: at least one each way.
    glm::ivec2 view_size(glm::ivec2 size) const;

    // One frame was shown, `seconds` after the one before: an automatic scale may step.
    void frame_shown(double seconds);

    int steps_down() const { return downs_; }
    int steps_up() const { return ups_; }
    // The lowest and highest the scale has been since it was last set.
    float lowest_seen() const { return low_seen_; }
    float highest_seen() const { return high_seen_; }

    // A frame slower than this is late for 30 frames a second: two frames of a 60 Hz
    // display, and a little more for its jitter (a frame shown at 30 a second is on time).
    static constexpr double kLateSeconds = 0.0345;

private:
    static constexpr int kWindow = 30;            // frames judged together
    static constexpr double kFastSeconds = 0.020; // most frames within one of 60 Hz: room to spare
    static constexpr double kGapSeconds = 0.25;   // a pause, not a frame: not judged
    static constexpr float kDown = 0.85f, kUp = 1.1f;
    void step(float factor);
    void seen();

    bool automatic_ = false;
    float current_ = 1, highest_ = 1, lowest_ = 1;
    double budget_ = 0;
    std::array<float, kWindow> recent_{};
    int filled_ = 0;
    int fast_windows_ = 0; // windows in a row with room to spare
    int fast_needed_ = 4;  // before a step up; doubles when one is taken back
    int windows_since_up_ = 1000;
    int downs_ = 0, ups_ = 0;
    float low_seen_ = 1, high_seen_ = 1;
};

} // namespace outpost
