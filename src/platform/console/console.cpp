/*
 * Runs a text script against a live world, one command a line. run reads bounded lines and hands
 * each to execute, which splits it into words, tries the built-in commands and then the added
 * ones. Commands that touch fields or operations first resolve their target through
 * find_console_target and then work on it through reflection. Failure travels back as false with a
 * message in err, and run turns the first one into a numbered error and status 2. The frame time
 * is shared state: `frame-time` changes it and later `frames` and `seconds` use it.
 */
#include "platform/console/console.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/console/console_commands.h"
#include "platform/console/console_target.h"
#include "platform/engine/reflect/codec.h"
#include "platform/engine/reflect/type_info.h"
#include "platform/engine/world.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"

namespace outpost {

namespace {

// The words of a line are views into it, so a command can take "the rest" from any word on.
using Words = std::vector<std::string_view>;

// Finds the word's offset by subtracting pointers, so words must be views into this same line and
// not copies. Spacing inside the rest survives: for the line "echo a  b " and index 1 the result
// is "a  b", with both inner spaces and without the trailing one.
std::string_view rest_from(std::string_view line, const Words& words, size_t index) {
    if (index >= words.size()) return {};
    std::string_view r = line.substr(static_cast<size_t>(words[index].data() - line.data()));
    while (!r.empty() && (r.back() == ' ' || r.back() == '\t' || r.back() == '\r'))
        r.remove_suffix(1);
    return r;
}

// The object named by the rest of a line (a name or a path), inactive ones included.
SceneObject* named_object(World& world, std::string_view line, const Words& words,
                          const char* usage, std::string& err) {
    // The words include the command itself, so fewer than two means that no object was named.
    if (words.size() < 2) {
        err = std::string("usage: ") + usage;
        return nullptr;
    }
    return WorldValueCtx(world).resolve(rest_from(line, words, 1), err);
}

// Messages quote what a script said; a line of binary or a megabyte of it stays readable.
std::string printable_message(std::string_view message) {
    constexpr size_t kMax = 300;
    std::string out;
    for (char c : message) {
        // The limit is tested before a character is added, so an escape that starts at 299
        // characters still goes in whole and the text reaches 303 before the dots.
        if (out.size() >= kMax) return out + "...";
        // Where char is signed, bytes from 128 up are negative; they would fail the test below and
        // then index outside hex. As unsigned they pass through unchanged, which keeps UTF-8 text
        // intact, while a byte of 27 becomes \x1b.
        unsigned char u = static_cast<unsigned char>(c);
        if (u >= 32 && u != 127) {
            out += c;
        } else {
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

// Frames one command may run, so that a count always fits the clocks' arithmetic.
constexpr long long kMaxFrames = INT32_MAX;
// The longest frame: a day. Longer ones would carry the clocks out of a float's range.
constexpr double kMaxFrameTime = 86400;

enum class LineRead { Line, End, TooLong };

// One line without its end, as std::getline reads it, but never more than kMaxLine characters
// of it: a stream without line ends (/dev/zero) would otherwise fill the memory.
LineRead read_line(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* b = in.rdbuf();
    bool any = false;
    for (;;) {
        int c = b ? b->sbumpc() : std::char_traits<char>::eof();
        // A last line without a line end still counts as a line; End is returned only when nothing
        // at all was read.
        if (c == std::char_traits<char>::eof()) return any ? LineRead::Line : LineRead::End;
        any = true;
        if (c == '\n') return LineRead::Line;
        // The line end is tested first, so a line of exactly kMaxLine characters is accepted and
        // only one more character makes it too long.
        if (line.size() == Console::kMaxLine) return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
}

// Checks the exact number of words after the command's name and puts the usage text in err when it
// differs.
bool need(std::span<const std::string_view> w, size_t n, const char* usage, std::string& err) {
    if (w.size() == n) return true;
    err = std::string("usage: ") + usage;
    return false;
}

} // namespace

// The log is given the address of log_, so the console must stay where it was built, and the world
// must outlive it because the destructor takes the sink out again.
Console::Console(World& world, std::FILE* out, std::FILE* err)
    : world_(world), out_(out), err_(err) {
    world_.log().add_sink(&log_);
    add_platform_console_commands(*this);
}

Console::~Console() {
    world_.log().remove_sink(&log_);
}

void Console::print(std::string_view line) {
    // An empty view may hold a null pointer, which should not reach fwrite; the line end is
    // written all the same.
    if (!line.empty()) std::fwrite(line.data(), 1, line.size(), out_);
    std::fputc('\n', out_);
}

int Console::run(std::istream& in) {
    std::string line;
    long long n = 0;
    for (;;) {
        LineRead got = read_line(in, line);
        if (got == LineRead::End) break;
        // Blank and comment lines count too, so the number in an error matches the line in the
        // script.
        ++n;
        if (got == LineRead::TooLong) {
            std::fprintf(err_, "error: line %lld: longer than %zu characters\n", n, kMaxLine);
            std::fflush(err_);
            return 2;
        }
        std::string err;
        bool ok = execute(line, err);
        // Flushed before any error is written, so that output and error appear in the right order
        // when both go to the same place.
        std::fflush(out_);
        if (!ok) {
            std::fprintf(err_, "error: line %lld: %s\n", n, printable_message(err).c_str());
            std::fflush(err_);
            return 2;
        }
    }
    return 0;
}

// A stepper replaces world_.step altogether, so it has to step the world itself. A count of 0 runs
// nothing.
void Console::step(long long n) {
    for (long long i = 0; i < n; ++i) {
        if (stepper_)
            stepper_(frame_time_);
        else
            world_.step(frame_time_);
    }
}

bool Console::execute(std::string_view line, std::string& err) {
    // read_line stops at '\n' only, so a line that ends in "\r\n" still carries its '\r' here.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    Words words = codec::split_words(line);
    if (words.empty() || words[0].front() == '#') return true;
    std::string_view cmd = words[0];
    // args leaves out the command's name, so args[2] is words[3]; calls to rest_from count in
    // words.
    std::span<const std::string_view> args(words.data() + 1, words.size() - 1);

    if (cmd == "load") {
        if (!need(args, 1, "load SCENE", err)) return false;
        // load_scene answers with an error text, and an empty one means success.
        err = world_.load_scene(args[0]);
        return err.empty();
    }
    if (cmd == "frames") {
        int n = 0;
        if (!need(args, 1, "frames N", err)) return false;
        if (!codec::parse_int(args[0], n) || n < 0) {
            err = "'" + std::string(args[0]) + "' is not a number of frames";
            return false;
        }
        step(n);
        return true;
    }
    // A span that is not a whole number of frames is rounded up: 0.02 s at 1/60 s a frame is 1.2
    // frames, so two run.
    if (cmd == "seconds") {
        float s = 0;
        if (!need(args, 1, "seconds S", err)) return false;
        if (!codec::parse_float(args[0], s) || s < 0) {
            err = "'" + std::string(args[0]) + "' is not a number of seconds";
            return false;
        }
        // the slack keeps 1 / (1/60) from rounding up to 61 frames
        double frames = std::ceil(static_cast<double>(s) / frame_time_ - 1e-6);
        // Compared while still a double, because converting a value too large for long long is
        // undefined.
        if (frames > static_cast<double>(kMaxFrames)) {
            err = "'" + std::string(args[0]) + "' seconds are more than " +
                  std::to_string(kMaxFrames) + " frames of " + std::to_string(frame_time_) + " s";
            return false;
        }
        step(static_cast<long long>(frames));
        return true;
    }
    if (cmd == "frame-time") {
        double s = 0;
        if (!need(args, 1, "frame-time S", err)) return false;
        // Zero has to be refused because `seconds` divides by the frame time.
        if (!codec::parse_double(args[0], s) || s <= 0 || s > kMaxFrameTime) {
            err = "'" + std::string(args[0]) + "' is not a frame time above 0 and at most " +
                  std::to_string(static_cast<int>(kMaxFrameTime)) + " s";
            return false;
        }
        frame_time_ = s;
        return true;
    }
    if (cmd == "get") return get(args, err);
    // The value is passed as the raw rest of the line, so text with spaces in it arrives whole.
    if (cmd == "set") return set(args, rest_from(line, words, 3), err);
    if (cmd == "call") return call(args, err);
    if (cmd == "prefs") return prefs(args, err);
    if (cmd == "input") return input(args, err);
    if (cmd == "active") {
        SceneObject* o = named_object(world_, line, words, "active OBJECT", err);
        if (!o) return false;
        print(o->active_in_hierarchy() ? "true" : "false");
        return true;
    }
    if (cmd == "count-tag") {
        if (!need(args, 1, "count-tag TAG", err)) return false;
        print(std::to_string(world_.count_with_tag(args[0])));
        return true;
    }
    if (cmd == "press") {
        SceneObject* o = named_object(world_, line, words, "press OBJECT", err);
        if (!o) return false;
        Button* b = o->get_component<Button>();
        if (!b) {
            err = "object '" + o->path() + "' has no Button";
            return false;
        }
        b->click(); // a hidden or unusable button takes no click, as on a screen
        return true;
    }
    if (cmd == "net") {
        if (args.size() == 1 && (args[0] == "on" || args[0] == "off")) {
            world_.app().set_reachability(args[0] == "on" ? NetworkReachability::ViaLocalAreaNetwork
                                                          : NetworkReachability::NotReachable);
            return true;
        }
        err = "usage: net on|off";
        return false;
    }
    if (cmd == "time") {
        if (!need(args, 0, "time", err)) return false;
        std::string s = "time=";
        codec::print_float(world_.time().time(), s);
        s += " scale=";
        codec::print_float(world_.time_scale(), s);
        s += " frame=" + std::to_string(world_.time().frame);
        print(s);
        return true;
    }
    if (cmd == "scene") {
        if (!need(args, 0, "scene", err)) return false;
        print(std::to_string(world_.scene_index()) + " " + world_.scene_name());
        return true;
    }
    if (cmd == "log") {
        if (!need(args, 0, "log", err)) return false;
        for (const std::string& l : log_.take()) print(l);
        return true;
    }
    if (cmd == "echo") {
        print(rest_from(line, words, 1));
        return true;
    }
    // Added commands are looked up last, so one registered under a built-in name is never reached.
    if (auto it = commands_.find(cmd); it != commands_.end()) return it->second(args, *this, err);
    err = "unknown command '" + std::string(cmd) + "'";
    return false;
}

bool Console::get(std::span<const std::string_view> w, std::string& err) {
    if (!need(w, 2, "get TARGET FIELD", err)) return false;
    ConsoleTarget t;
    if (!find_console_target(world_, w[0], t, err)) return false;
    // "enabled" belongs to the component and is handled before the field lookup, so a reflected
    // field of that name cannot be reached by this path. It needs an instance, whereas static
    // fields do not.
    if (w[1] == "enabled") {
        if (!t.component) {
            err = "no enabled " + t.type->name;
            return false;
        }
        print(t.component->enabled() ? "true" : "false");
        return true;
    }
    FieldPlace place;
    if (!find_field_place(t, w[1], place, err)) return false;
    std::string text = print_value(*place.type, place.address);
    // An empty list prints nothing at all, while any other value with empty text still prints a
    // blank line.
    if (!text.empty() || place.type->kind != Kind::List) print(text);
    return true;
}

// Takes the value from rest and not from w, whose words have lost their spacing; w serves for the
// target, the field and the count.
bool Console::set(std::span<const std::string_view> w, std::string_view rest, std::string& err) {
    if (w.size() < 3) {
        err = "usage: set TARGET FIELD VALUE";
        return false;
    }
    ConsoleTarget t;
    if (!find_console_target(world_, w[0], t, err)) return false;
    if (w[1] == "enabled") {
        bool on = false;
        if (!t.component || !codec::parse_bool(rest, on)) {
            err = t.component ? "'" + std::string(rest) + "' is not true or false"
                              : "no enabled " + t.type->name;
            return false;
        }
        t.component->set_enabled(on);
        return true;
    }
    FieldPlace place;
    if (!find_field_place(t, w[1], place, err)) return false;
    if (!place.type->parse) {
        err = "a " + place.type->name + " cannot be set from the console";
        return false;
    }
    ConsoleValueCtx ctx(world_);
    // Both checks run before parse because parse is given the field's own address to write to. A
    // value refused here leaves the field as it was.
    if ((place.check_text && !place.check_text(rest, ctx, err)) ||
        (place.check_live && !place.check_live(rest, ctx, err))) {
        err = "field '" + std::string(w[1]) + "': " + err;
        return false;
    }
    if (!place.type->parse(place.address, rest, ctx, err)) return false;
    // Comes last so that the owner's hook sees the new value, and it is skipped when parsing
    // fails.
    if (place.after_write) place.after_write();
    return true;
}

bool Console::call(std::span<const std::string_view> w, std::string& err) {
    if (w.size() < 2) {
        err = "usage: call TARGET OP [ARG...]";
        return false;
    }
    ConsoleTarget t;
    if (!find_console_target(world_, w[0], t, err)) return false;
    const OpInfo* op = t.type->find_op(w[1]);
    if (!op) {
        err = t.type->name + " has no operation '" + std::string(w[1]) + "'";
        return false;
    }
    // A static operation is called with a null component when no instance was found; any other
    // needs one.
    if (!op->is_static && !t.component) {
        err = "no enabled " + t.type->name + " to call '" + op->name + "' on";
        return false;
    }
    std::vector<std::string> words(w.begin() + 2, w.end());
    ConsoleValueCtx ctx(world_);
    OpResult r = op->call(t.component, words, ctx);
    if (!r.ok) {
        err = r.error;
        return false;
    }
    if (r.has_value) print(r.value);
    return true;
}

// Works on the stored integers directly, without the rules that the `settings` command goes
// through.
bool Console::prefs(std::span<const std::string_view> w, std::string& err) {
    PrefsStore& p = world_.prefs();
    if (w.size() == 2 && w[0] == "get") {
        print(std::to_string(p.get(w[1])));
        return true;
    }
    if (w.size() == 2 && w[0] == "has") {
        print(p.has(w[1]) ? "true" : "false");
        return true;
    }
    if (w.size() == 3 && w[0] == "set") {
        int v = 0;
        if (!codec::parse_int(w[2], v)) {
            err = "'" + std::string(w[2]) + "' is not a 32-bit integer";
            return false;
        }
        // The store's error may be an earlier write's; only this one's loss fails the command.
        if (p.set(w[1], v)) return true;
        err = p.write_error();
        return false;
    }
    err = "usage: prefs get KEY | prefs has KEY | prefs set KEY INT";
    return false;
}

// All values are parsed before the world's input is touched, so one bad number changes nothing. A
// control name without values is passed on, and set() decides whether that is an error.
bool Console::input(std::span<const std::string_view> w, std::string& err) {
    if (w.empty()) {
        err = "usage: input CONTROL VALUE...";
        return false;
    }
    std::vector<float> values;
    for (size_t i = 1; i < w.size(); ++i) {
        float v = 0;
        if (!codec::parse_float(w[i], v)) {
            err = "'" + std::string(w[i]) + "' is not a number";
            return false;
        }
        values.push_back(v);
    }
    return world_.input().set(w[0], values, err);
}

} // namespace outpost
