#include "bot/FightPilot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "bot/Cover.h"
#include "bot/NavPath.h"
#include "bot/Screen.h"
#include "bot/Transcript.h"
#include "platform/engine/camera.h"
#include "platform/engine/world.h"
#include "kits/fps/PlayerCharacter.h"
#include "platform/math/vector_angle.h"
#include "platform/nav/nav_world.h"
#include "platform/ui/rect.h"

namespace outpost::bot {

namespace {

constexpr float kReaction = 0.15f;  // seconds from first sight to the first shot
constexpr float kFightTurn = 9.0f;  // degrees per frame while aiming (540 a second)
constexpr float kWalkTurn = 6.0f;   // degrees per frame while walking
constexpr float kHeadRange = 15.0f; // nearer than this it aims for the head
constexpr float kCloseIn = 25.0f;   // farther than this it walks up to its target
constexpr float kBackOff = 5.0f;    // nearer than this it steps back
constexpr float kCornerReached = 0.6f;
constexpr double kLongestHide = 4.0; // seconds in one cover at most
constexpr double kShotShown = 0.1;   // seconds from a pull until its round is off the HUD

// A press is one frame down and one frame up, so that each counts as a new press.
float press_edge(bool want, bool& was) {
    bool down = want && !was;
    was = down;
    return down ? 1.0f : 0.0f;
}

float flat_distance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// "12 / 90" as the HUD writes the rounds in the magazine and in reserve.
bool read_rounds(std::string_view s, int& magazine, int& reserve) {
    size_t slash = s.find(" / ");
    if (slash == std::string_view::npos) return false;
    auto m = std::from_chars(s.data(), s.data() + slash, magazine);
    auto r = std::from_chars(s.data() + slash + 3, s.data() + s.size(), reserve);
    return m.ec == std::errc() && r.ec == std::errc();
}

} // namespace

FightPilot::FightPilot(uint64_t seed, BotSkill skill)
    : random_(seed), skill_(skill_params(skill)), aim_hand_(seed, skill_), trigger_hand_(skill_) {}

const char* FightPilot::plan_name(Plan p) {
    switch (p) {
    case Plan::Hunt:
        return "hunt";
    case Plan::Fight:
        return "fight";
    case Plan::Hide:
        return "hide";
    case Plan::Wait:
        return "wait";
    case Plan::Recruit:
        return "recruit";
    }
    return "?";
}

void FightPilot::start_level(SceneObject& player) {
    player_ = &player;
    look_hand_.reset();
    plan_ = Plan::Wait;
    full_magazine_ = 0;
    crouched_ = false;
    reload_was_ = crouch_was_ = jump_was_ = use_was_ = false;
    asked_ = 0;
    corners_.clear();
    walk_goal_ = glm::vec3(1e9f);
    next_path_ = 0;
    stuck_since_ = -1;
    target_ = nullptr;
    has_cover_ = false;
    hide_started_ = 0;
    cover_rest_until_ = 0;
    last_shot_ = -100;
    low_since_ = -1;
    trigger_hand_.reset();
    has_last_known_ = false;
    roam_until_ = -1;
}

void FightPilot::read_hud(ScreenReader& screen, double now) {
    float f = screen.fill("Canvas/Hud/HealthBar");
    if (f >= 0) health_ = f;
    int m = 0, r = 0;
    if (read_rounds(screen.text("Canvas/Hud/AmmoText"), m, r)) {
        // Rounds gone from the magazine while the sights were on an enemy: aimed shots.
        // The count on the HUD drops a frame or two after the pull, when a tap has already
        // let go, so a pull a moment ago still counts.
        // a HUD can show any count: the tally saturates rather than wraps
        if (now - last_shot_ <= kShotShown && magazine_ > m && m >= 0)
            aimed_shots_ = std::min<long long>(INT32_MAX, 0LL + aimed_shots_ + magazine_ - m);
        magazine_ = m;
        reserve_ = r;
        full_magazine_ = std::max(full_magazine_, m);
    } else {
        magazine_ = reserve_ = -1;
    }
}

glm::vec2 FightPilot::to_move_axes(glm::vec3 dir, float yaw) const {
    float y = glm::radians(yaw);
    glm::vec3 forward(std::sin(y), 0, std::cos(y));
    glm::vec3 right(std::cos(y), 0, -std::sin(y));
    glm::vec2 axes(glm::dot(dir, right), glm::dot(dir, forward));
    float len = glm::length(axes);
    return len > 1e-4f ? axes / len : glm::vec2(0.0f);
}

glm::vec2 FightPilot::walk(World& w, glm::vec3 feet, glm::vec3 goal, float& heading, float& left) {
    double now = w.time().now;
    NavWorld* nav = NavWorld::of(w);
    if (nav && (now >= next_path_ || glm::distance(goal, walk_goal_) > 2.0f)) {
        walk_corners(*nav, feet, goal, corners_);
        walk_goal_ = goal;
        next_path_ = now + 0.5;
    }
    glm::vec3 next = goal;
    left = 0;
    bool found = false;
    for (size_t i = 1; i < corners_.size(); ++i) {
        if (!found && flat_distance(corners_[i], feet) > kCornerReached) {
            next = corners_[i];
            found = true;
            left = flat_distance(next, feet);
        } else if (found) {
            left += flat_distance(corners_[i], corners_[i - 1]);
        }
    }
    if (!found) left = flat_distance(goal, feet);
    glm::vec3 dir = next - feet;
    dir.y = 0;
    if (glm::length(dir) < 1e-3f) return {0, 0};
    dir = glm::normalize(dir);
    heading = angles_of(dir).yaw;

    // Walking into something that does not give: hop, and look for the way again.
    if (stuck_since_ < 0 || flat_distance(feet, last_feet_) > 0.3f) {
        stuck_since_ = now;
        last_feet_ = feet;
    } else if (now - stuck_since_ > 1.0) {
        want_jump_ = true;
        next_path_ = 0;
        stuck_since_ = now;
    }
    return to_move_axes(dir, view_.yaw);
}

void FightPilot::hunt(World& w, glm::vec3 feet, const Foe* foe) {
    plan_ = Plan::Hunt;
    target_ = nullptr;
    if (magazine_ >= 0 && full_magazine_ > 0 &&
        (magazine_ == 0 || static_cast<float>(magazine_) <
                               skill_.reload_hunting * static_cast<float>(full_magazine_)))
        want_reload_ = true;
    if (!foe) return;
    float heading = view_.yaw, left = 0;
    move_ = walk(w, feet, foe->object->transform().position(), heading, left);
    turn_rate_ = kWalkTurn;
    glm::vec3 eye = feet + glm::vec3(0, 1.6f, 0);
    // Near enough to meet it round the next corner: look where it is.
    aim_ = foe->distance < kCloseIn ? angles_of(foe->body - eye) : ViewAngles{heading, 0};
    // Too close to get a shot past whatever is in between: step back for an angle.
    if (foe->distance < kBackOff) move_ = {0, -1};
    sprint_ = left > 15.0f && foe->distance > kCloseIn && health_ > 0.3f;
}

void FightPilot::fight(World& w, glm::vec3 feet, const Foe& foe) {
    plan_ = Plan::Fight;
    double now = w.time().now;
    bool fresh = target_ != foe.object.get();
    if (fresh) {
        target_ = foe.object;
        target_since_ = now;
        trigger_hand_.drop_burst();
    }
    SceneObject* cam = camera_.get();
    glm::vec3 eye = cam ? cam->transform().position() : feet + glm::vec3(0, 1.6f, 0);
    bool head = foe.has_head && foe.distance < kHeadRange;
    // Until it has taken in the new foe, the view stays where it was.
    bool reacted = now - target_since_ >= skill_.reaction;
    glm::vec3 point =
        aim_hand_.aimed_at(now, w.time().delta, eye, head ? foe.head : foe.body, fresh, reacted);
    aim_ = reacted ? angles_of(point - eye) : view_;
    turn_rate_ = kFightTurn;
    // The sights are on where it means to aim, as far as it can tell.
    float off = cam ? angle_between(cam->transform().forward(), point - eye) : 180.0f;
    float tolerance = std::max(0.3f, glm::degrees(std::atan((head ? 0.1f : 0.22f) / foe.distance)));
    // A pull that fires is when the last round went, for the count of aimed shots.
    auto pull = [&] {
        fire_ = trigger_hand_.pull();
        if (fire_) last_shot_ = now;
    };
    if (magazine_ == 0) {
        want_reload_ = true;
    } else if (trigger_hand_.in_burst(now, magazine_)) {
        pull();
    } else if (now - target_since_ >= skill_.reaction + kReaction && trigger_hand_.rested(now) &&
               off <= tolerance && cam && player_ &&
               sight_.shootable(w, eye, eye + cam->transform().forward() * (foe.distance + 1),
                                *player_)) {
        pull();
        trigger_hand_.start_burst(now, magazine_);
    }
    if (foe.distance > kCloseIn) {
        float heading = 0, left = 0;
        move_ = walk(w, feet, foe.object->transform().position(), heading, left);
    } else if (foe.distance < kBackOff) {
        move_ = {0, -1};
    } else {
        if (now >= strafe_until_) {
            strafe_ = static_cast<float>(random_.range(-1, 2)) * 0.6f;
            strafe_until_ = now + random_.range(0.8f, 1.8f);
        }
        move_ = {strafe_, 0};
    }
}

bool FightPilot::hide(World& w, glm::vec3 feet) {
    NavWorld* nav = NavWorld::of(w);
    if (!nav || !player_) return false;
    double now = w.time().now;
    if (!has_cover_) {
        threats_.clear();
        for (const Foe& f : sight_.foes())
            if (f.in_view) threats_.push_back(f.body + glm::vec3(0, 0.4f, 0));
        has_cover_ = find_cover(w, *nav, sight_, *player_, feet, threats_, cover_);
        if (!has_cover_) return false;
        hide_started_ = now;
    }
    plan_ = Plan::Hide;
    want_reload_ = magazine_ == 0 || (full_magazine_ > 0 && magazine_ < full_magazine_);
    if (flat_distance(feet, cover_) > kCornerReached) {
        float heading = 0, left = 0;
        move_ = walk(w, feet, cover_, heading, left);
        aim_ = {heading, 0};
        turn_rate_ = kWalkTurn;
        sprint_ = true;
    } else {
        want_crouch_ = true;
    }
    return true;
}

void FightPilot::wait_about(World& w, glm::vec3 feet) {
    plan_ = Plan::Wait;
    target_ = nullptr;
    has_cover_ = false;
    if (magazine_ >= 0 && magazine_ < full_magazine_ && reserve_ != 0 &&
        (magazine_ == 0 ||
         static_cast<float>(magazine_) < skill_.reload_idle * static_cast<float>(full_magazine_)))
        want_reload_ = true;
    double now = w.time().now;
    // Nothing on the minimap: go where the last enemy was, then look about, now and then
    // walking somewhere else on the mesh to see more of the level.
    glm::vec3 goal;
    if (has_last_known_ && flat_distance(feet, last_known_) > 3.0f) {
        goal = last_known_;
    } else {
        has_last_known_ = false;
        if (now >= roam_until_) {
            NavWorld* nav = NavWorld::of(w);
            float a = random_.range(0.0f, glm::two_pi<float>());
            float r = random_.range(12.0f, 25.0f);
            glm::vec3 probe = feet + glm::vec3(std::sin(a), 0, std::cos(a)) * r;
            if (!nav || !nav->sample_position(probe, 4.0f, roam_to_)) roam_to_ = feet;
            roam_until_ = now + 8.0;
        }
        goal = roam_to_;
    }
    if (flat_distance(feet, goal) > 1.0f) {
        float heading = view_.yaw, left = 0;
        move_ = walk(w, feet, goal, heading, left);
        aim_ = {heading, 0};
        turn_rate_ = kWalkTurn;
    } else {
        aim_ = {view_.yaw + 1.5f, 0};
        turn_rate_ = 1.5f;
    }
}

void FightPilot::recruit(World& w, glm::vec3 feet, glm::vec3 eye, SceneObject& friend_agent) {
    plan_ = Plan::Recruit;
    glm::vec3 at = friend_agent.transform().position();
    aim_ = angles_of(at + glm::vec3(0, 1.1f, 0) - eye);
    turn_rate_ = kWalkTurn;
    if (flat_distance(feet, at) > 1.8f) {
        float heading = 0, left = 0;
        move_ = walk(w, feet, at, heading, left);
        return;
    }
    // The reticle shows the use mark while the friend is in reach and in its middle.
    const PlayerCharacter* me = player_ ? player_->get_component<PlayerCharacter>() : nullptr;
    if (me && me->useIconShown && !use_was_) {
        want_use_ = true;
        ++asked_;
    }
}

void FightPilot::tick(World& w, ScreenReader& screen, Transcript* notes) {
    // Looked up again only once the scene that held them is gone.
    if (!player_seen_) player_seen_ = w.find_with_tag("Player");
    if (!camera_) camera_ = w.main_camera();
    SceneObject* player = player_seen_.get();
    SceneObject* cam_obj = camera_.get();
    if (!player || !cam_obj) {
        release(w);
        return;
    }
    if (player_.get() != player) {
        start_level(*player);
        level_start_ = w.time().now;
    }
    double now = w.time().now;
    read_hud(screen, now);
    const Camera* cam = cam_obj->get_component<Camera>();
    glm::vec3 eye = cam_obj->transform().position();
    glm::vec3 feet = player->transform().position();
    view_ = angles_of(cam_obj->transform().forward());
    look_hand_.observe(view_, now - last_shot_ > 0.4);
    glm::vec2 half_map(0.0f);
    if (SceneObject* map = screen.shown("Canvas/Hud/Minimap"))
        if (const Rect* r = map->get_component<Rect>()) half_map = r->size * 0.5f;
    sight_.look(w, *player, eye, cam, half_map);

    move_ = {0, 0};
    aim_ = view_;
    turn_rate_ = kWalkTurn;
    fire_ = sprint_ = want_reload_ = want_jump_ = want_crouch_ = want_use_ = false;

    const Foe* seen = sight_.find(target_.get());
    if (!seen || !seen->in_view) seen = sight_.nearest_in_view();
    // Into cover to reload when the rounds run low in a fight, a few seconds at most, since a
    // cover that does not shelter is no cover. (Running for cover whenever fire hurt a weak
    // player lost more levels than it saved: the fight came to the cover anyway.)
    bool low_rounds = magazine_ == 0 ||
                      (full_magazine_ > 0 && magazine_ >= 0 && magazine_ * 4LL <= full_magazine_);
    if (has_cover_ && now - hide_started_ > kLongestHide) {
        has_cover_ = false;
        cover_rest_until_ = now + 3.0;
    }
    if (!low_rounds)
        low_since_ = -1;
    else if (low_since_ < 0)
        low_since_ = now;
    bool want_cover =
        seen && low_rounds && now - low_since_ >= skill_.cover_delay && now >= cover_rest_until_;
    if (want_cover && hide(w, feet)) {
        aim_ = plan_ == Plan::Hide && flat_distance(feet, cover_) <= kCornerReached
                   ? angles_of(seen->body - eye)
                   : aim_;
    } else if (seen) {
        has_cover_ = false;
        fight(w, feet, *seen);
    } else if (SceneObject* pal = sight_.recruit();
               pal && asked_ < 3 && now - level_start_ < 30 &&
               glm::distance(feet, pal->transform().position()) < 15 &&
               (!sight_.nearest() || sight_.nearest()->distance > 20)) {
        has_cover_ = false;
        recruit(w, feet, eye, *pal);
    } else if (const Foe* known = sight_.nearest()) {
        has_cover_ = false;
        hunt(w, feet, known);
    } else {
        wait_about(w, feet);
    }
    if (const Foe* known = sight_.nearest()) {
        last_known_ = known->object->transform().position();
        has_last_known_ = true;
    }

    if (notes && notes->verbose() && plan_ != noted_) {
        char buf[128];
        std::snprintf(buf, sizeof buf, "%s at (%.1f, %.1f), health %.0f%%, rounds %d / %d",
                      plan_name(plan_), feet.x, feet.z, health_ * 100, magazine_, reserve_);
        notes->detail(buf);
    }
    noted_ = plan_;

    InputState& in = w.input();
    glm::vec2 look = look_hand_.steer(aim_, turn_rate_);
    in.set(Control::Look, look.x, look.y);
    in.set(Control::Move, move_.x, move_.y);
    in.set(Control::Fire, fire_ ? 1.0f : 0.0f);
    in.set(Control::Sprint, sprint_ ? 1.0f : 0.0f);
    in.set(Control::Reload, press_edge(want_reload_, reload_was_));
    in.set(Control::Jump, press_edge(want_jump_, jump_was_));
    in.set(Control::Use, press_edge(want_use_, use_was_));
    // Crouching is a switch: press it when what the bot wants differs from how it stands.
    bool toggle = want_crouch_ != crouched_ && !crouch_was_;
    in.set(Control::Crouch, toggle ? 1.0f : 0.0f);
    if (toggle) crouched_ = !crouched_;
    crouch_was_ = toggle;
}

void FightPilot::release(World& w) {
    w.input().clear();
    reload_was_ = crouch_was_ = jump_was_ = use_was_ = false;
    look_hand_.reset();
}

} // namespace outpost::bot
