/*
 * Loads clips from one JSON file and turns the unscaled clock into a frame number for the player.
 * Enabling stores the starting clock value and decides whether there is anything to play. Each
 * frame then derives the time from that stored start instead of adding up steps, so a long frame
 * does not make playback fall behind.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/engine/data_json.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "platform/video/video_player.h"

namespace outpost {

std::unique_ptr<VideoClip> VideoClip::load(Assets& assets, std::string_view name, std::string& err) {
    std::string text;
    if (!assets.read_file("video/clips.json", text, err)) return nullptr;
    nlohmann::json j;
    if (!parse_data_json(text, "video/clips.json", j, err)) return nullptr;
    auto it = j.is_object() ? j.find(std::string(name)) : j.end();
    if (!j.is_object() || it == j.end()) {
        err = "no video clip called '" + std::string(name) + "' in video/clips.json";
        return nullptr;
    }
    const auto& c = *it;
    // a missing key reads as null, which every test below refuses
    auto key = [&c](const char* k) { return c.is_object() ? c.value(k, nlohmann::json()) : nlohmann::json(); };
    const nlohmann::json length = key("length"), frame_count = key("frame_count"), frame_rate = key("frame_rate");
    // The type tests come first because reading a number from another JSON type throws. A length
    // or frame count of 0 is accepted.
    if (!length.is_number() || !frame_count.is_number_integer() || !frame_rate.is_number() ||
        length.get<double>() < 0 || length.get<double>() > 1e9 || frame_count.get<long long>() < 0 ||
        frame_rate.get<double>() <= 0 || frame_rate.get<double>() > 1e6) {
        err = "video/clips.json: clip '" + std::string(name) +
              "' needs a length (seconds), a frame_count and a frame_rate above 0";
        return nullptr;
    }
    auto v = std::make_unique<VideoClip>();
    v->name = std::string(name);
    v->length = length.get<double>();
    v->frame_count = frame_count.get<int64_t>();
    v->frame_rate = frame_rate.get<double>();
    if (const auto title = key("title"); title.is_string()) v->title = title.get<std::string>();
    return v;
}

int VideoPlayer::frame_count() const {
    // The count is stored in 64 bits, so it is capped before narrowing to int.
    return clip ? static_cast<int>(std::min<int64_t>(clip->frame_count, INT32_MAX)) : 0;
}

void VideoPlayer::on_enable() {
    time = 0;
    started_at_ = world().time().unscaled_now;
    // A clip without frames never starts, and its frame stays at -1.
    playing = static_cast<bool>(clip) && clip->frame_count > 0;
    frame = playing ? 0 : -1;
}

// Time and frame keep their last values until enabling resets them.
void VideoPlayer::on_disable() { playing = false; }

void VideoPlayer::on_frame() {
    if (!playing || !clip) return;
    // nanosecond steps, so that sums of 1/60 s frames land on whole seconds
    time = std::round((world().time().unscaled_now - started_at_) * 1e9) / 1e9;
    if (time >= clip->length) {
        // The length test keeps fmod from dividing by zero. Looping a 5 s clip at 12.5 s gives 2.5
        // s.
        if (looping && clip->length > 0) {
            time = std::fmod(time, clip->length);
        } else {
            time = clip->length;
            playing = false;
        }
    }
    // The small addition keeps a product just under a whole number, such as 2.9999999, from
    // falling back to frame 2.
    double f = std::floor(time * clip->frame_rate + 1e-6);
    // At the end of a 5 s clip with 150 frames at 30 a second, f is 150 and is held to 149.
    frame = static_cast<int>(std::clamp<double>(f, 0, std::max(0, frame_count() - 1)));
}

void VideoPlayer::describe(Describe<VideoPlayer>& d) {
    d.field("clip", &VideoPlayer::clip)
        .field("looping", &VideoPlayer::looping)
        .field("alpha", &VideoPlayer::alpha)
        .field("time", &VideoPlayer::time)
        .field("frame", &VideoPlayer::frame)
        .field("playing", &VideoPlayer::playing);
}

} // namespace outpost
