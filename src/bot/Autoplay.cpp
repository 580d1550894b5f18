/*
 * Runs the game unattended from scene 0 and sums up how it went. Each pass lets the bot act, steps
 * the world by one fixed frame and has the recorder look for a level's end. The loop stops at the
 * wanted number of ends, when keep_going declines, on a quit, or when no level has ended for too
 * long. Log sinks feed the transcript and the error text meanwhile, and the summary is written
 * even when the scene fails to load.
 */
#include "bot/Autoplay.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bot/Bot.h"
#include "bot/Recorder.h"
#include "bot/Transcript.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace outpost::bot {

namespace {

// The game's own log lines, shown in the transcript with --verbose.
class TranscriptLogSink : public LogSink {
public:
    explicit TranscriptLogSink(Transcript& t) : t_(t) {}
    void write(std::string_view line) override { t_.detail("log: " + std::string(line)); }

private:
    Transcript& t_;
};

// The first errors the game logged, to say why a run got stuck without --verbose.
class FirstErrorsSink : public LogSink {
public:
    static constexpr size_t kKept = 3;
    void write(std::string_view line) override {
        // A line already kept is skipped, so one error repeated each frame does not use up all the
        // places.
        if (lines_.size() < kKept && line.starts_with("error: ") &&
            std::find(lines_.begin(), lines_.end(), line) == lines_.end())
            lines_.emplace_back(line.substr(0, 300));
    }
    std::string joined() const {
        std::string out;
        // Drops the 7 characters of "error: ", which every kept line starts with because write
        // takes no others.
        for (const std::string& l : lines_) out += (out.empty() ? "" : "; ") + l.substr(7);
        return out;
    }

private:
    std::vector<std::string> lines_;
};

void write_tallies(const Recorder& rec, Transcript& t) {
    for (int env = 0; env < 2; ++env)
        for (int level = 1; level <= 10; ++level) {
            const LevelTally& l = rec.tally(env, level);
            // Levels never tried get no line.
            if (l.tries == 0) continue;
            t.plain("battlefield " + std::to_string(env) + " level " + std::to_string(level) +
                    ": won " + std::to_string(l.wins) + " of " + std::to_string(l.tries));
        }
}

// What the bot last saw in the shop: the gun it carries and the price of the next better one.
LevelRecord with_shop(LevelRecord r, const ShopSight& s) {
    r.gun = carried_gun(s);
    // A negative index means there is no gun to save for, and the price is then recorded as 0.
    int next = saving_for(s);
    r.next_gun_price = next < 0 ? 0 : s.guns[static_cast<size_t>(next)].price;
    return r;
}

} // namespace

AutoplayResult run_autoplay(World& w, const AutoplayOptions& o, std::FILE* out) {
    AutoplayResult r;
    auto wall_start = std::chrono::steady_clock::now();
    Transcript transcript(w, out, o.verbose);
    TranscriptLogSink sink(transcript);
    if (o.verbose) w.log().add_sink(&sink);
    FirstErrorsSink errors;
    // Both sinks are locals that the log holds by address, so they have to be taken off again
    // before this function returns.
    w.log().add_sink(&errors);

    // The bot plays as a person on a touch screen, with the assist it was given and none of
    // the settings of whoever else plays on this store.
    ControlStyle style;
    style.device = LookDevice::Touch;
    style.assist = o.assist;
    w.input().set_style(style);

    std::string err = w.load_scene(0);
    if (!err.empty()) {
        r.error = err;
    } else {
        Recorder rec(w, transcript);
        Bot bot(w, transcript, BotOptions{o.env, o.seed, nullptr, o.skill});
        double last_end = 0;
        int ended = 0;
        while (rec.won() + rec.lost() < o.levels) {
            bot.tick();
            rec.observe();
            w.step(o.frame_time);
            ++r.frames;
            r.sim_time += o.frame_time;
            rec.observe();
            // The total moves only when a level ends, so comparing it with the last one handles
            // each end once. Taking last_end here restarts the stuck clock: with stuck_after at
            // 1800, an end at 2000 s allows the run to go on until 3800 s.
            if (rec.won() + rec.lost() != ended) {
                ended = rec.won() + rec.lost();
                last_end = r.sim_time;
                if (o.on_level_end) o.on_level_end(ended);
                r.records.push_back(with_shop(rec.records().back(), bot.shop_sight()));
                // Stopping here leaves the error empty, and the record just added stays in the
                // result.
                if (o.keep_going && !o.keep_going(r.records.back())) break;
            }
            if (w.app().quit_requested()) {
                r.error = "the game quit";
                break;
            }
            // Measured in stepped frame time, which keeps growing while the game's own clock
            // stands still, so a run caught on a paused screen also ends.
            if (r.sim_time - last_end > o.stuck_after) {
                r.error = std::string("stuck on the screen '") + screen_name(bot.screen()) + "'";
                if (std::string why = errors.joined(); !why.empty())
                    r.error += "; the game logged: " + why;
                break;
            }
        }
        write_tallies(rec, transcript);
        r.won = rec.won();
        r.lost = rec.lost();
        r.coins_earned = rec.coins_earned();
        r.coins_spent = rec.coins_spent();
        r.guns_owned = rec.guns_owned();
    }
    if (o.verbose) w.log().remove_sink(&sink);
    w.log().remove_sink(&errors);
    w.input().clear();
    r.game_time = w.time().now;
    r.wall_time =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    if (!r.error.empty()) transcript.plain("error: " + r.error);
    transcript.plain(summary_line(r));
    return r;
}

std::string summary_line(const AutoplayResult& r) {
    double fps = r.wall_time > 0 ? static_cast<double>(r.frames) / r.wall_time : 0;
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "summary: won=%d lost=%d coins_earned=%lld coins_spent=%lld guns_owned=%d "
                  "game_time=%.1f wall_time=%.2f sim_fps=%.0f",
                  r.won, r.lost, r.coins_earned, r.coins_spent, r.guns_owned, r.game_time,
                  r.wall_time, fps);
    return buf;
}

} // namespace outpost::bot
