#pragma once
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "bot/Bot.h"
#include "bot/Recorder.h"
#include "bot/Transcript.h"
#include "support/world_fixture.h"

namespace outpost::testing {

// The shipped game with the bot at its controls, from the splash, and the transcript it
// writes kept in memory.
class BotTest : public WorldTest {
protected:
    BotTest();
    ~BotTest() override;

    // Starts the road at the splash; prefs may be set before.
    void start(bot::BotOptions options = {});
    // One frame the way autoplay runs it.
    void frame();
    // Frames until `done` holds; false when `max_frames` pass first.
    bool run_until(const std::function<bool()>& done, int max_frames = 60 * 600);
    bool on_screen(bot::Screen s) { return bot_->screen() == s; }
    int prefs(const char* key);
    void set_prefs(const char* key, int value);
    // What the transcript holds so far.
    std::string transcript();

    std::FILE* out_ = nullptr;
    char* buffer_ = nullptr;
    size_t size_ = 0;
    std::unique_ptr<bot::Transcript> transcript_;
    std::unique_ptr<bot::Recorder> recorder_;
    std::unique_ptr<bot::Bot> bot_;
};

} // namespace outpost::testing
