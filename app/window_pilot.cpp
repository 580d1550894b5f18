#include "app/window_pilot.h"

#include <cstdio>

#include "bot/Bot.h"
#include "bot/Hands.h"
#include "bot/Recorder.h"
#include "bot/Transcript.h"
#include "platform/engine/world.h"
#include "platform/render/device_hands.h"
#include "platform/ui/button.h"

namespace outpost {

namespace {

class BotPilot : public PlayPilot, private bot::Hands {
public:
    BotPilot(World& w, render::DeviceHands& hands, uint64_t seed)
        : hands_(hands), transcript_(w, stdout, false), recorder_(w, transcript_),
          bot_(w, transcript_, bot::BotOptions{-1, seed, this}) {}

    void before_frame() override {
        bot_.tick();
        recorder_.observe();
    }
    void after_frame() override { recorder_.observe(); }
    int levels_ended() const override { return recorder_.won() + recorder_.lost(); }
    int levels_won() const override { return recorder_.won(); }

private:
    // A button the bot sees is laid out; should it not be, the touch misses, as a finger
    // on a stale picture would, and the bot tries again on the screen it still sees.
    void touch(Button& b) override { hands_.press(b.object()); }
    void close_ad() override { hands_.close_ad(); }

    render::DeviceHands& hands_;
    bot::Transcript transcript_;
    bot::Recorder recorder_;
    bot::Bot bot_;
};

} // namespace

PilotMaker bot_pilot(uint64_t seed) {
    return [seed](World& w, render::DeviceHands& hands) -> std::unique_ptr<PlayPilot> {
        return std::make_unique<BotPilot>(w, hands, seed);
    };
}

} // namespace outpost
