#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace outpost {

class AudioSource;
class World;

// A spoken line as the screen writes it, while it shows.
struct SpokenLine {
    std::string who;  // "Ally", "Enemy"
    std::string text; // the words
    float shown = 0;  // seconds it has shown
    float length = 0; // seconds it shows in all
};

// Which lines are being spoken, for the subtitles: a one-shot of a clip the table of lines
// knows, started by a source the listener hears clearly enough (see subtitles.cpp), shows
// its words for as long as the line lasts or it takes to read them, whichever is longer.
// Plain state; the window draws it.
class Subtitles {
public:
    static constexpr size_t kMostShown = 2; // newest last; an older line gives way

    // The table: data/audio/lines.json, clip name to {"who": ..., "text": ...}.
    bool load(const std::string& file, std::string& err);
    void add_line(const std::string& clip, std::string who, std::string text);

    // After each step of the world: lines started in it, and the time shown of the rest
    // (game time: a paused game keeps its words up).
    void update(const World& w);
    const std::vector<SpokenLine>& shown() const { return shown_; }

private:
    struct Words {
        std::string who, text;
    };
    std::map<std::string, Words, std::less<>> lines_; // by clip name
    // One-shots seen, by source (object serial), sorted; kept in capacity with the sources'
    // list, so that a frame allocates nothing.
    std::vector<std::pair<uint64_t, uint64_t>> started_, seen_;
    std::vector<AudioSource*> sources_;
    std::vector<SpokenLine> shown_;
};

// How long a line of `chars` characters takes to read, in seconds.
float reading_time(size_t chars);

} // namespace outpost
