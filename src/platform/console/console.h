#pragma once
#include <cstdio>
#include <functional>
#include <istream>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/log.h"

namespace outpost {

class World;

// The line-based way into a running world: load scenes, step frames, read and write fields,
// call operations, press buttons, set input. One command a line; blank lines and lines
// starting with '#' are skipped. Output is flushed after every command.
class Console {
public:
    // A command of a later layer (the simulated ad networks add `ads`). `words` are the
    // words after the command's name.
    using Command = std::function<bool(std::span<const std::string_view> words, Console& console,
                                       std::string& err)>;

    Console(World& world, std::FILE* out, std::FILE* err);
    ~Console();

    // Runs every line; the first failing command prints "error: line N: MESSAGE" to the error
    // stream and ends the run with status 2, as does a line longer than kMaxLine. Returns 0
    // otherwise.
    int run(std::istream& in);
    // Far longer than any command, and a bound on what a stream without line ends can take.
    static constexpr size_t kMaxLine = size_t{1} << 20;
    // One line; false with `err` set when the command fails.
    bool execute(std::string_view line, std::string& err);

    void add_command(std::string name, Command c) { commands_[std::move(name)] = std::move(c); }
    // How `frames` and `seconds` run one frame: world.step(frame time) unless replaced (the
    // window also draws each frame).
    using Stepper = std::function<void(double frame_time)>;
    void set_stepper(Stepper s) { stepper_ = std::move(s); }
    void print(std::string_view line);
    World& world() { return world_; }
    double frame_time() const { return frame_time_; }

private:
    bool get(std::span<const std::string_view> w, std::string& err);
    bool set(std::span<const std::string_view> w, std::string_view rest, std::string& err);
    bool call(std::span<const std::string_view> w, std::string& err);
    bool prefs(std::span<const std::string_view> w, std::string& err);
    bool input(std::span<const std::string_view> w, std::string& err);
    void step(long long n);

    World& world_;
    std::FILE* out_;
    std::FILE* err_;
    double frame_time_ = 1.0 / 60.0;
    CaptureLogSink log_;
    std::map<std::string, Command, std::less<>> commands_;
    Stepper stepper_;
};

} // namespace outpost
