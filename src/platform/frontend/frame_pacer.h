#pragma once

namespace outpost {

// What one pass of the live loop does: how many fixed steps of the world, and whether it
// draws a picture.
struct FramePlan {
    int steps = 0;
    bool draw = false;
};

// Keeps the live loop's pictures to a frame-rate cap while the world goes on in fixed steps
// against the wall clock: at 30 a second each picture follows two steps of 1/60 s, so the
// game runs as fast and the device draws half as often. A display faster than the cap is
// held back; a cap the display cannot reach changes nothing.
class FramePacer {
public:
    // `step`: the world's fixed frame time; `max_steps`: the most steps before one picture
    // (a slow machine slows the game rather than stalling).
    FramePacer(double step, int max_steps) : step_(step), max_steps_(max_steps) {}

    // A pass at wall time `now` (seconds, never going back) under `cap` frames a second.
    FramePlan next(double now, int cap);
    // The clock starts again from `now` with nothing owed (a wait that is not play).
    void restart(double now);

private:
    double step_;
    int max_steps_;
    bool started_ = false;
    double last_ = 0;     // the wall time stepped up to
    double behind_ = 0;   // wall time not yet stepped
    double next_due_ = 0; // when the next picture may be drawn
};

} // namespace outpost
