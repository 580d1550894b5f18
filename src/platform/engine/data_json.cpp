/*
 * Parses data files and, when one is faulty, says where. The JSON parser reports each key, value,
 * opening and closing to a callback, which keeps a Position in step with the text. If parsing
 * throws, that Position still stands at the fault and supplies the path for the message.
 */
#include "platform/engine/data_json.h"

#include <vector>

namespace outpost {
namespace {

using json = nlohmann::json;

struct TooDeep {};

// Where the parser is: one frame per open list or object.
class Position {
public:
    void key(const json& k) { frames_.back().key = k.get<std::string>(); }
    // label() is read before the new frame is added, so the frame remembers the key or index its
    // parent had reached. The depth check follows the push: the 65th open container throws, and
    // the path in the message includes it.
    void open(bool list) {
        frames_.push_back({list, 0, {}, {}, label()});
        if (frames_.size() > static_cast<size_t>(kMaxDataDepth)) throw TooDeep{};
    }
    // A closed container was itself an element of its parent, so the parent's index moves on once
    // the frame is gone.
    void close() {
        frames_.pop_back();
        next();
    }
    // A string under the key "name" names the enclosing object for messages, which means a fault
    // that comes before the name in the text is reported without it.
    void value(const json& v) {
        if (!frames_.empty() && !frames_.back().list && frames_.back().key == "name" &&
            v.is_string())
            frames_.back().name = v.get<std::string>();
        next();
    }
    // Builds two paths from the outermost frame inwards, one of object names and one of keys and
    // indexes. For {"objects":[{"name":"A","x":[1, with a fault at the next element, the result is
    // object 'A', at 'objects/0/x/1'.
    std::string describe() const {
        std::string object, at;
        for (const Frame& f : frames_) {
            if (!f.name.empty()) object += (object.empty() ? "" : "/") + f.name;
            if (!f.label.empty()) at += (at.empty() ? "" : "/") + f.label;
        }
        std::string here = label();
        if (!here.empty()) at += (at.empty() ? "" : "/") + here;
        std::string out;
        if (!object.empty()) out += "object '" + tail(object) + "', ";
        return out + "at '" + (at.empty() ? std::string("the top") : tail(at)) + "'";
    }

private:
    // Deep in a file the way there is long; its last steps say where.
    static std::string tail(const std::string& s) {
        constexpr size_t kMax = 100;
        return s.size() <= kMax ? s : "..." + s.substr(s.size() - kMax);
    }
    struct Frame {
        bool list;
        size_t index;
        std::string key, name, label;
    };
    std::string label() const {
        if (frames_.empty()) return {};
        const Frame& f = frames_.back();
        return f.list ? std::to_string(f.index) : f.key;
    }
    void next() {
        if (!frames_.empty() && frames_.back().list) ++frames_.back().index;
    }
    std::vector<Frame> frames_;
};

// A short, printable cut of a parser's message (they quote the input).
std::string printable(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (out.size() >= 120) return out + "...";
        unsigned char u = static_cast<unsigned char>(c);
        out += (u >= 32 && u < 127) ? c : '?';
    }
    return out;
}

} // namespace

bool parse_data_json(std::string_view text, const std::string& file, json& out, std::string& err) {
    Position pos;
    auto track = [&pos](int, json::parse_event_t ev, json& parsed) {
        switch (ev) {
        case json::parse_event_t::key:
            pos.key(parsed);
            break;
        case json::parse_event_t::object_start:
            pos.open(false);
            break;
        case json::parse_event_t::array_start:
            pos.open(true);
            break;
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
            pos.close();
            break;
        case json::parse_event_t::value:
            pos.value(parsed);
            break;
        }
        // True tells the parser to keep the value; false would drop it from the result.
        return true;
    };
    try {
        out = json::parse(text, track);
        return true;
    } catch (const TooDeep&) {
        err = file + ": " + pos.describe() + ": lists and objects nest deeper than " +
              std::to_string(kMaxDataDepth) + " levels";
    } catch (const json::exception& e) {
        err = file + ": not valid JSON: " + pos.describe() + ": " + printable(e.what());
    }
    // A failed parse leaves a null value, so the caller never sees what `out` held before.
    out = json();
    return false;
}

} // namespace outpost
