/*
 * Keeps times and weights for named clips and works out how much each one counts in the blend.
 * play and cross_fade set weights, targets and fade rates; advance then moves the weights and
 * times and halts clips that have faded out or run off an end. Clips of one layer replace each
 * other, while clips of other layers play on beside them.
 */
#include "platform/anim/clip_player.h"

#include <algorithm>
#include <climits>

#include "platform/anim/anim_world.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "platform/math/angles.h"

namespace outpost {
namespace {

// Clears the fade along with the time, so that nothing of an old fade is left when the clip starts
// again. Speed, wrap and layer are settings and stay.
void halt(AnimClip& c) {
    c.playing = false;
    c.time = 0;
    c.weight = 0;
    c.target_weight = 0;
    c.fade_rate = 0;
}

// Leaves a clip that already plays untouched, both time and weight. A clip with negative speed
// begins at its end: 2 seconds long at speed -1, it runs from 2 down to 0.
void start(AnimClip& c, float weight) {
    if (!c.playing) {
        c.playing = true;
        c.time = c.speed < 0 ? c.length : 0;
        c.weight = weight;
    }
}

} // namespace

template <>
const EnumInfo& enum_info<WrapMode>() {
    static const EnumInfo e{"WrapMode", {{"Default", 0}, {"Once", 1}, {"Loop", 2}}};
    return e;
}

void AnimClip::describe(Describe<AnimClip>& d) {
    d.field("name", &AnimClip::name)
        .field("length", &AnimClip::length)
        .field("wrap", &AnimClip::wrap)
        .field("layer", &AnimClip::layer)
        .field("speed", &AnimClip::speed)
        .field("playing", &AnimClip::playing)
        .field("time", &AnimClip::time)
        .field("weight", &AnimClip::weight);
}

ClipPlayer::ClipPlayer() = default;

ClipPlayer::~ClipPlayer() {
    if (anim_) anim_->remove(*this);
}

void ClipPlayer::on_enable() {
    if (AnimWorld* a = AnimWorld::of(world())) a->add(*this);
}

void ClipPlayer::on_disable() {
    if (anim_) anim_->remove(*this);
}

AnimClip* ClipPlayer::clip(std::string_view name) {
    for (AnimClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

const AnimClip* ClipPlayer::clip(std::string_view name) const {
    // The other overload only reads, so sharing its search through the cast changes nothing in the
    // player.
    return const_cast<ClipPlayer*>(this)->clip(name);
}

AnimClip* ClipPlayer::find_or_report(std::string_view name) {
    if (AnimClip* c = clip(name)) return c;
    if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
        reported_.emplace_back(name);
        world().log().write("error: ClipPlayer on '" + object().path() + "': no clip called '" +
                            std::string(name) + "'");
    }
    return nullptr;
}

bool ClipPlayer::play(std::string_view name) {
    AnimClip* c = find_or_report(name);
    if (!c) return false;
    for (AnimClip& o : clips)
        if (&o != c && o.layer == c->layer) halt(o);
    start(*c, 1);
    // start skips a clip that already plays, so the weight is set here as well; this ends a fade
    // in progress at full weight.
    c->weight = 1;
    c->target_weight = 1;
    c->fade_rate = 0;
    return true;
}

bool ClipPlayer::cross_fade(std::string_view name, float fade_time) {
    // A zero, negative or NaN fade time gives no usable rate, so the change is made at once.
    if (!(fade_time > 0)) return play(name);
    AnimClip* c = find_or_report(name);
    if (!c) return false;
    // The rate is weight per second: a fade time of 0.5 gives 2, so a frame of 0.1 s moves a
    // weight by 0.2.
    float rate = 1 / fade_time;
    for (AnimClip& o : clips)
        if (&o != c && o.layer == c->layer && o.playing) {
            o.target_weight = 0;
            o.fade_rate = rate;
        }
    // The 0 applies only to a clip that was not playing; one caught while fading out climbs back
    // from its present weight.
    start(*c, 0);
    c->target_weight = 1;
    c->fade_rate = rate;
    return true;
}

void ClipPlayer::stop() {
    for (AnimClip& c : clips) halt(c);
}

void ClipPlayer::stop_clip(std::string_view name) {
    if (AnimClip* c = find_or_report(name)) halt(*c);
}

bool ClipPlayer::is_playing(std::string_view name) const {
    const AnimClip* c = clip(name);
    return c && c->playing;
}

bool ClipPlayer::is_playing_any() const {
    return std::any_of(clips.begin(), clips.end(), [](const AnimClip& c) { return c.playing; });
}

float ClipPlayer::clip_length(std::string_view name) const {
    const AnimClip* c = clip(name);
    return c ? c->length : 0;
}

// Say a higher layer holds one clip at 0.25, which leaves 0.75. Two clips at weight 1 in this
// layer sum to 2, so each gets 1 / 2 * 0.75 = 0.375. A layer that sums to less than 1 is not
// scaled up.
float ClipPlayer::blend_weight(std::string_view name) const {
    const AnimClip* c = clip(name);
    if (!c || !c->playing) return 0;
    auto layer_sum = [&](int layer) {
        float s = 0;
        for (const AnimClip& o : clips)
            if (o.playing && o.layer == layer) s += o.weight;
        return s;
    };
    // Walk the layers above this one from the top down; each takes what it weighs.
    float remaining = 1;
    int above = INT_MAX;
    while (remaining > 0) {
        bool any = false;
        int next = INT_MIN;
        // Finds the highest playing layer that is above this clip's layer and below the one taken
        // last.
        for (const AnimClip& o : clips)
            if (o.playing && o.layer < above && o.layer > c->layer && o.layer >= next) {
                next = o.layer;
                any = true;
            }
        if (!any) break;
        // The min stops the remainder at 0 when a layer sums to more than 1.
        remaining -= std::min(remaining, layer_sum(next));
        above = next;
    }
    float own = layer_sum(c->layer);
    return (own > 1 ? c->weight / own : c->weight) * remaining;
}

void ClipPlayer::advance(float dt) {
    if (!(dt > 0)) return;
    for (AnimClip& c : clips) {
        if (!c.playing) continue;
        if (c.weight != c.target_weight) {
            // Without a fade rate the step is 1, enough to cross the range from 0 to 1 in a single
            // frame.
            float step = c.fade_rate > 0 ? c.fade_rate * dt : 1;
            c.weight = c.weight < c.target_weight ? std::min(c.target_weight, c.weight + step)
                                                  : std::max(c.target_weight, c.weight - step);
        }
        if (c.target_weight <= 0 && c.weight <= 0) {
            halt(c); // faded out
            continue;
        }
        // Time moves before the end test, so a backward clip, which starts at its full length, is
        // already below it when the test runs.
        c.time += dt * c.speed;
        if (wrap_of(c) == WrapMode::Loop) {
            c.time = repeat(c.time, c.length);
        } else if (c.time >= c.length || c.time < 0) {
            halt(c);
        }
    }
}

void ClipPlayer::describe(Describe<ClipPlayer>& d) {
    d.field("clips", &ClipPlayer::clips)
        .field("wrap_mode", &ClipPlayer::wrap_mode)
        .op("play", &ClipPlayer::play_op)
        .op("cross_fade", &ClipPlayer::cross_fade_op)
        .op("stop", &ClipPlayer::stop)
        .op("stop_clip", &ClipPlayer::stop_clip_op)
        .op("is_playing", &ClipPlayer::is_playing_op)
        .op("clip_length", &ClipPlayer::clip_length_op)
        .op("blend_weight", &ClipPlayer::blend_weight_op);
}

} // namespace outpost
