#pragma once

namespace outpost {

// Holds the live loop's pictures to the player's frame-rate cap, whatever the display's own
// rate: a pass that comes before the next picture is due does nothing (neither steps nor
// draws; the time is stepped with the next picture, so at 30 a second each picture follows
// two steps of 1/60 s and the game runs as fast). A cap the display cannot reach changes
// nothing.
class FrameCap {
public:
    // Whether a picture is due at wall time `now` (seconds, never going back) under `cap`
    // frames a second; when it is, the next is due a frame of the cap later.
    bool due(double now, int cap);
    // The next pass draws, whenever it comes (a wait that was not play).
    void restart() { started_ = false; }

private:
    bool started_ = false;
    double next_ = 0; // when the next picture is due
};

} // namespace outpost
