/*
 * Drives the game under the bot, its transcript going to a memory stream. start() comes before
 * frame(), run_until() and on_screen(), which use the bot it makes.
 */
#include "bot_fixture.h"

#include "platform/prefs/prefs_store.h"

namespace outpost::testing {

BotTest::BotTest() {
    out_ = open_memstream(&buffer_, &size_);
}

BotTest::~BotTest() {
    // Users go before what they were given by reference: bot and recorder, then transcript, then
    // world. The buffer is freed after fclose, which may still flush into it.
    bot_.reset();
    recorder_.reset();
    transcript_.reset();
    world_.reset();
    if (out_) std::fclose(out_);
    std::free(buffer_);
}

void BotTest::start(bot::BotOptions options) {
    ASSERT_EQ(world().load_scene(0), "");
    transcript_ = std::make_unique<bot::Transcript>(world(), out_, true);
    recorder_ = std::make_unique<bot::Recorder>(world(), *transcript_);
    bot_ = std::make_unique<bot::Bot>(world(), *transcript_, options);
}

void BotTest::frame() {
    bot_->tick();
    // Observed before the step as well as after, so what the tick changed is seen apart from what
    // the step changes.
    recorder_->observe();
    world().step(1.0 / 60.0);
    recorder_->observe();
}

bool BotTest::run_until(const std::function<bool()>& done, int max_frames) {
    for (int i = 0; i < max_frames; ++i) {
        if (done()) return true;
        frame();
    }
    // One more check, for a condition that the last frame made true.
    return done();
}

int BotTest::prefs(const char* key) {
    return world().prefs().get(key);
}

void BotTest::set_prefs(const char* key, int value) {
    world().prefs().set(key, value);
}

std::string BotTest::transcript() {
    // buffer_ and size_ are only up to date after a flush.
    std::fflush(out_);
    return std::string(buffer_, size_);
}

} // namespace outpost::testing
