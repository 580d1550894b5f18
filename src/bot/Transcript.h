#pragma once
#include <cstdio>
#include <string_view>

namespace outpost {
class World;
}

namespace outpost::bot {

// The readable record of an autoplay run: one line per event, led by the game time at
// which it happened ("[  123.45] level 3 of battlefield 0 starts"). Only game time goes into
// the lines, so two runs with the same seed write the same record.
class Transcript {
public:
    Transcript(World& w, std::FILE* out, bool verbose) : world_(w), out_(out), verbose_(verbose) {}

    void line(std::string_view text);
    // Lines only --verbose shows: each touch of the bot, the game's own log.
    void detail(std::string_view text) {
        if (verbose_) line(text);
    }
    bool verbose() const { return verbose_; }
    // The last line, without the game time in front (the summary).
    void plain(std::string_view text);

private:
    World& world_;
    std::FILE* out_;
    bool verbose_;
};

} // namespace outpost::bot
