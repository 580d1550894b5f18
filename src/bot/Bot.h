#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "bot/FightPilot.h"
#include "bot/Screen.h"
#include "bot/ShopPlan.h"
#include "bot/Skill.h"

namespace outpost {
class World;
}

namespace outpost::bot {

class Hands;
class Transcript;

struct BotOptions {
    // The battlefield to play; -1: battlefield 0 until its last level is won, then 1, then
    // both in turn.
    int env = -1;
    uint64_t seed = 1;
    // What its touches go through; none: straight to the buttons.
    Hands* hands = nullptr;
    BotSkill skill = BotSkill::expert;
};

// A player bot: it sees what a person sees (the screen's buttons, texts and bars, the view
// of the level and the minimap) and acts only as a person can, by touching buttons that are
// on show and usable and by working the player's controls. Called once before each frame.
//
// Its road: splash, main menu, the gun shop (buy and upgrade what it can afford, then
// carry its best gun), the battlefield and the level, the fight. After a win it goes on to
// the next level, after a loss it plays the level again, by way of the shop when it
// expects to afford something there.
class Bot {
public:
    Bot(World& w, Transcript& t, BotOptions o);

    void tick();

    const ShopSight& shop_sight() const { return shop_; }
    // The last touch made (tests watch the road through it).
    const std::string& last_touch() const { return last_touch_; }
    Screen screen() const { return seen_; }

private:
    enum class ShopStep { Rewind, Survey, Decide, Walk, Check, Done };

    bool press(std::string_view path);
    void on_screen_change(Screen to);
    void shop();
    bool shop_walk_to(int gun, int shown);
    void read_shown_gun(int shown);
    void battlefields();
    void levels(int env);
    void level_over(bool won);
    int pick_level(int env);
    int wanted_env() const;
    bool expects_to_spend() const;

    World& w_;
    Transcript& t_;
    BotOptions opt_;
    ScreenReader screen_;
    FightPilot fight_;

    Screen seen_ = Screen::None;
    int wait_ = 0; // frames to let pass before the next look
    int ad_seen_frames_ = 0;
    std::string last_touch_;

    // the shop visit under way
    ShopSight shop_;
    bool shop_known_ = false; // every gun looked at once
    ShopStep shop_step_ = ShopStep::Rewind;
    ShopChoice choice_{};
    long long coins_before_ = 0;
    int damage_before_ = 0;
    int shop_moves_ = 0;

    // what the bot remembers of its progress
    long long coins_expected_ = 0;    // coins last seen, and first-win rewards and hits since
    int aimed_counted_ = 0;           // aimed shots already counted in
    std::array<bool, 2> finished_{};  // level 10 won in this run
    std::array<int, 2> replay_{1, 1}; // the next level to replay once all are won
    int replay_env_ = 0;              // the battlefield replayed once both are won
    int env_ = 0;                     // battlefield of the level being played
    int level_ = 0;                   // the level being played
    bool level_was_new_ = false;      // not won before: a win pays
    int retry_ = 0;                   // a lost level to play again
    bool to_shop_ = false;            // leaving a level for the shop
    bool looked_at_settings_ = false;
};

} // namespace outpost::bot
