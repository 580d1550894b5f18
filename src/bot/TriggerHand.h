#pragma once
#include "bot/SkillParams.h"

namespace outpost::bot {

// Works the fire control as a finger does. Each pull lets go every third frame, so that a
// gun that fires once per pull fires again. A person of some skill, once it fires, holds the
// trigger for a burst of rounds whether the sights stay on or not, and rests a moment before
// the next; the expert taps, only while its sights are on.
class TriggerHand {
public:
    explicit TriggerHand(const SkillParams& skill) : skill_(skill) {}

    // A new level: no burst under way and no rest to sit out.
    void reset();
    // The foe changed: the burst at the last one ends here, with no rest after it.
    void drop_burst() { burst_until_ = -1; }

    // Whether a burst under way keeps the trigger down with `magazine` rounds on the HUD.
    // The burst ends once its rounds are gone, the magazine is dry or it has run its longest,
    // and the rest before the next starts then.
    bool in_burst(double now, int magazine);
    // Whether the rest after the last burst is over.
    bool rested(double now) const { return now >= next_burst_; }
    // A pull that the bot chose to make (not one within a burst) with `magazine` rounds
    // showing: for a person of some skill, a burst starts with it.
    void start_burst(double now, int magazine);

    // This frame's state of the fire control while the bot pulls.
    bool pull() { return (++pull_frames_ % 3) != 0; }

private:
    SkillParams skill_;
    int burst_until_ = -1; // magazine count at which the burst under way ends
    double burst_end_ = 0; // the latest it ends, whatever the count
    double next_burst_ = 0;
    // The cadence goes on across levels and foes: it only has to let go now and then.
    int pull_frames_ = 0;
};

} // namespace outpost::bot
