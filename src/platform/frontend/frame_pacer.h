#pragma once

namespace outpost {

// Keeps the game's fixed steps on real time in a live window: each shown frame runs the
// steps the wall clock owes, and when a frame took so long that even the most steps one
// frame may take leave the game behind, the next picture is left out (a picture costs far
// more than a step) until the game has caught up. Only a stall longer than a frame can make
// up for (the machine busy elsewhere, a debugger) loses game time, and that is counted.
class FramePacer {
public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr int kMaxSteps = 8;       // a frame's worth: 133 ms of game time
    static constexpr int kMaxDropsInRow = 3;  // the picture still moves when behind
    static constexpr double kMaxBehind = 0.5; // owed beyond this is lost, not caught up

    struct Plan {
        int steps = 0;
        bool draw = true;
    };
    // `elapsed`: wall seconds since the last frame.
    Plan plan(double elapsed);
    // Starts afresh, owing nothing (the page was hidden, the game waited on a save): the
    // time in between is neither caught up nor counted as lost.
    void restart() { behind_ = 0; }
    // Steps taken outside a plan (a bot playing as fast as it can), for the count.
    void add_steps(int n) { steps_ += n; }

    long long steps() const { return steps_; }
    long long draws_dropped() const { return dropped_; }
    double seconds_lost() const { return lost_; }

private:
    double behind_ = 0;
    int drops_in_row_ = 0;
    long long steps_ = 0;
    long long dropped_ = 0;
    double lost_ = 0;
};

} // namespace outpost
