/*
 * Plays the game through its screens, one decision a frame at most. Each tick reads the current
 * screen, deals with an ad before anything else, then either lets the fight code act or touches
 * one button after a short wait. What it learns is kept between screens: the shop visit records
 * prices and damage, and each level end updates the expected coins and the next level to play.
 * From these it decides whether to go on, retry or walk back to the shop. The tick must run before
 * the world steps, so that its touches take effect in that frame.
 */
#include "bot/Bot.h"

#include <cmath>
#include <string>

#include "bot/Hands.h"
#include "bot/Transcript.h"
#include "platform/engine/world.h"
#include "platform/sdk/ad_networks.h"
#include "platform/ui/button.h"

namespace outpost::bot {

namespace {
constexpr int kTouchGap = 6;         // frames between two touches (a tenth of a second)
constexpr int kLookAtNewScreen = 12; // frames to take in a screen before touching it
constexpr int kAdCloseAfter = 30;    // frames before the close mark of an ad is found
constexpr int kMaxShopMoves = 40;    // purchases and upgrades in one visit at most

std::string level_path(int env, int level) {
    return "Canvas/LevelsEnvironment" + std::to_string(env) + "/Level" + std::to_string(level);
}
} // namespace

// A battlefield of -1 stays in opt_, where wanted_env() reads it as a free choice; env_ needs a
// real index and starts at 0.
Bot::Bot(World& w, Transcript& t, BotOptions o) : w_(w), t_(t), opt_(o), fight_(o.seed, o.skill) {
    env_ = o.env >= 0 ? o.env : 0;
}

// Returns false and changes nothing when the button cannot be touched, so callers move their own
// state on only after true. With hands set the touch goes through them, otherwise the button is
// clicked directly.
bool Bot::press(std::string_view path) {
    Button* b = screen_.touchable(path);
    if (!b) return false;
    t_.detail("touch " + std::string(path));
    wait_ = kTouchGap;
    last_touch_ = path;
    if (opt_.hands)
        opt_.hands->touch(*b);
    else
        b->click();
    return true;
}

void Bot::tick() {
    screen_.refresh(w_);
    // A full-screen ad covers every button: find its close mark, touch nothing else.
    if (ad_on_screen(w_)) {
        // Held fight input is let go first, or it would stay pressed for as long as the ad covers
        // the game.
        fight_.release(w_);
        if (++ad_seen_frames_ >= kAdCloseAfter) {
            t_.detail("closes the ad");
            if (opt_.hands)
                opt_.hands->close_ad();
            else
                w_.service<AdNetworks>()->sim().close_shown();
            // If an ad is still up on the next tick, the full 30 frames are counted again before
            // another close.
            ad_seen_frames_ = 0;
        }
        return;
    }
    ad_seen_frames_ = 0;

    Screen s = screen_.screen();
    // Runs before any touch on the new screen, so the shop steps are rewound and a finished level
    // is settled first. The wait then takes 12 ticks, and the first touch can come on the 13th.
    if (s != seen_) {
        on_screen_change(s);
        seen_ = s;
        wait_ = kLookAtNewScreen;
    }
    // The fight needs every frame, so it goes ahead of the wait counter.
    if (s == Screen::Hud) {
        fight_.tick(w_, screen_, &t_);
        return;
    }
    fight_.release(w_);
    if (wait_ > 0) {
        --wait_;
        return;
    }
    // Handled before the switch, so the notice is answered whichever screen is reported with it.
    if (screen_.no_coins_notice()) {
        press("Canvas/NoCoins/Ok");
        return;
    }
    switch (s) {
    case Screen::MainMenu:
        // A new player looks at the settings once before playing.
        press(looked_at_settings_ ? "Canvas/MainMenu/Play" : "Canvas/MainMenu/Settings");
        break;
    case Screen::Shop:
        shop();
        break;
    case Screen::Environments:
        battlefields();
        break;
    case Screen::Levels0:
        levels(0);
        break;
    case Screen::Levels1:
        levels(1);
        break;
    case Screen::Pause:
        press("Canvas/Pause/Resume");
        break;
    case Screen::WeakGun:
        t_.line("the weak-gun notice: plays on");
        press("Canvas/WeakGun/Resume");
        break;
    case Screen::Complete:
        // Level 10 has no successor, so Next is touched there without raising level_, even when a
        // shop visit is wanted. On level 4 the shop wish leads to the main menu; without it, a
        // touch that lands on Next makes level_ 5.
        if (to_shop_ || level_ >= 10) {
            press(level_ >= 10 ? "Canvas/LevelComplete/Next" : "Canvas/LevelComplete/MainMenu");
        } else if (press("Canvas/LevelComplete/Next")) {
            ++level_;
        }
        break;
    case Screen::Failed:
        press(to_shop_ ? "Canvas/LevelFailed/MainMenu" : "Canvas/LevelFailed/Restart");
        break;
    case Screen::Quit:
        press("Canvas/QuitConfirm/No");
        break;
    case Screen::Settings:
        looked_at_settings_ = true;
        press("Canvas/Settings/Back");
        break;
    case Screen::None:
    case Screen::Loading:
    case Screen::Hud:
        break;
    }
}

// Called once per change of screen, not per frame, so a win or loss is counted a single time
// however long its screen stays up.
void Bot::on_screen_change(Screen to) {
    if (to == Screen::Shop) {
        shop_step_ = ShopStep::Rewind;
        shop_moves_ = 0;
    } else if (to == Screen::Complete) {
        level_over(true);
    } else if (to == Screen::Failed) {
        level_over(false);
    }
}

// --- the shop ------------------------------------------------------------------------------

void Bot::read_shown_gun(int shown) {
    GunSight& g = shop_.guns[static_cast<size_t>(shown)];
    g.seen = true;
    g.owned = screen_.shown("Canvas/Shop/Select") != nullptr;
    long long n = 0;
    // A number that cannot be read leaves the earlier value in place, here and for the upgrades
    // below.
    if (screen_.number("Canvas/Shop/Price", n)) g.price = n;
    float f = screen_.fill("Canvas/Shop/DamageBar");
    // Rounded, not cut, so a fill stored slightly below 0.35 still reads as 35. A negative fill
    // leaves the old damage.
    if (f >= 0) g.damage = static_cast<int>(std::lround(f * 100));
    if (screen_.number("Canvas/Shop/DamageUpgrade", n)) g.upgrade_price = n;
    g.upgradable = screen_.touchable("Canvas/Shop/DamageUpgrade") != nullptr;
    auto upgrade = [&](const char* path, UpgradeSight& u) {
        if (screen_.number(path, n)) u.price = n;
        u.usable = screen_.touchable(path) != nullptr;
    };
    upgrade("Canvas/Shop/RangeUpgrade", g.range);
    upgrade("Canvas/Shop/ForceUpgrade", g.force);
}

// Makes one touch per call, so going from gun 2 to gun 5 takes three calls with the touch gap
// between them.
bool Bot::shop_walk_to(int gun, int shown) {
    if (shown < gun) return press("Canvas/Shop/NextGun");
    if (shown > gun) return press("Canvas/Shop/PreviousGun");
    return false;
}

// A visit is spread over many ticks, with shop_step_ remembering the place. It goes back to gun 0,
// reads each gun up to the last, then repeats decide, walk and check until nothing is worth
// buying. The fallthroughs let a step that needs no touch pass straight on to the next.
void Bot::shop() {
    long long coins = 0;
    // The balance on screen replaces the estimate built up during fights, so errors in the
    // estimate do not carry over.
    if (screen_.number("Canvas/Coins", coins)) coins_expected_ = shop_.coins = coins;
    int shown = screen_.shown_child("Canvas/Shop/Descriptions");
    // The index goes into shop_.guns, so anything outside the known guns is refused here.
    if (shown < 0 || shown >= kGunCount) return;
    switch (shop_step_) {
    case ShopStep::Rewind:
        if (shown > 0) {
            press("Canvas/Shop/PreviousGun");
            return;
        }
        shop_step_ = ShopStep::Survey;
        [[fallthrough]];
    case ShopStep::Survey:
        read_shown_gun(shown);
        if (shown < kGunCount - 1) {
            press("Canvas/Shop/NextGun");
            return;
        }
        shop_known_ = true;
        shop_step_ = ShopStep::Decide;
        [[fallthrough]];
    case ShopStep::Decide:
        choice_ = shop_moves_ < kMaxShopMoves ? choose_shop_move(shop_) : ShopChoice{};
        // A finished visit still needs a gun to select, and carried_gun() names it.
        if (choice_.move == ShopMove::Done) choice_.gun = carried_gun(shop_);
        shop_step_ = ShopStep::Walk;
        [[fallthrough]];
    case ShopStep::Walk: {
        if (shop_walk_to(choice_.gun, shown)) return;
        read_shown_gun(shown);
        const GunSight& g = shop_.guns[static_cast<size_t>(shown)];
        // Taken before the touch, because Check works out the cost and the damage gained from the
        // difference.
        coins_before_ = shop_.coins;
        damage_before_ = g.damage;
        const char* button = choice_.move == ShopMove::Buy             ? "Canvas/Shop/Buy"
                             : choice_.move == ShopMove::UpgradeDamage ? "Canvas/Shop/DamageUpgrade"
                             : choice_.move == ShopMove::UpgradeRange  ? "Canvas/Shop/RangeUpgrade"
                             : choice_.move == ShopMove::UpgradeForce  ? "Canvas/Shop/ForceUpgrade"
                                                                       : "Canvas/Shop/Select";
        if (!press(button)) {
            // What it meant to touch is not there after all: stop spending and carry on.
            shop_moves_ = kMaxShopMoves;
            shop_step_ = ShopStep::Decide;
            return;
        }
        if (choice_.move == ShopMove::Done) {
            t_.line("carries gun " + std::to_string(shown) + " (damage " +
                    std::to_string(g.damage) + ") with " + std::to_string(shop_.coins) +
                    " coins left");
            shop_step_ = ShopStep::Done;
        } else {
            // Check runs only after the touch gap, when the coins have been read from the screen
            // again.
            shop_step_ = ShopStep::Check;
        }
        return;
    }
    case ShopStep::Check: {
        read_shown_gun(shown);
        const GunSight& g = shop_.guns[static_cast<size_t>(shown)];
        long long spent = coins_before_ - shop_.coins;
        std::string gun = "gun " + std::to_string(shown);
        // With 500 coins before and 200 now, 300 were spent, and the chosen price must be 300 too.
        // No coins taken counts as a mismatch even at a price of 0, since it shows no purchase
        // happened.
        if (spent != choice_.price || spent <= 0) {
            t_.line("the shop took " + std::to_string(spent) + " coins for " + gun + ", not " +
                    std::to_string(choice_.price) + "; no more spending this visit");
            shop_moves_ = kMaxShopMoves;
        } else if (choice_.move == ShopMove::Buy) {
            t_.line("buys " + gun + " for " + std::to_string(spent) + " coins (damage " +
                    std::to_string(g.damage) + "), " + std::to_string(shop_.coins) + " left");
        } else if (choice_.move != ShopMove::UpgradeDamage) {
            t_.line(std::string("upgrades the ") +
                    (choice_.move == ShopMove::UpgradeRange ? "range" : "force") + " of " + gun +
                    " for " + std::to_string(spent) + " coins, " + std::to_string(shop_.coins) +
                    " left");
        } else {
            t_.line("upgrades the damage of " + gun + " for " + std::to_string(spent) +
                    " coins: " + std::to_string(damage_before_) + " -> " +
                    std::to_string(g.damage) + ", " + std::to_string(shop_.coins) + " left");
        }
        // Every checked move counts, so the visit stops spending after 40 even if the shop would
        // sell more.
        ++shop_moves_;
        shop_step_ = ShopStep::Decide;
        return;
    }
    case ShopStep::Done:
        return;
    }
}

// --- battlefields and levels ---------------------------------------------------------------

int Bot::wanted_env() const {
    // A lost level comes first and keeps its battlefield. Then the option decides, then the first
    // battlefield not yet finished, and last the one whose turn it is to be replayed.
    if (retry_ > 0) return env_;
    if (opt_.env >= 0) return opt_.env;
    if (!finished_[0]) return 0;
    if (!finished_[1]) return 1;
    return replay_env_;
}

// Touches one arrow per call and Continue only when the wanted battlefield is the one shown.
void Bot::battlefields() {
    int want = wanted_env();
    int shown = screen_.shown_child("Canvas/GunSelected/Environments");
    if (shown < 0) return;
    if (shown < want)
        press("Canvas/GunSelected/NextEnvironment");
    else if (shown > want)
        press("Canvas/GunSelected/PreviousEnvironment");
    else
        press("Canvas/GunSelected/Continue");
}

// Returns 0 when no level button can be touched yet. With levels 1 to 4 open, a lost level 3 gives
// 3 and no lost level gives 4; once all ten are open and the battlefield is finished, the replay
// counter chooses.
int Bot::pick_level(int env) {
    // Level buttons open one by one as levels are won: the last open one is the next to win.
    int open = 0;
    for (int n = 1; n <= 10; ++n)
        if (screen_.touchable(level_path(env, n))) open = n;
    if (open == 0) return 0;
    if (retry_ > 0 && retry_ <= open) return retry_;
    if (open < 10 || !finished_[static_cast<size_t>(env)]) return open;
    return replay_[static_cast<size_t>(env)];
}

void Bot::levels(int env) {
    int n = pick_level(env);
    if (n == 0) return;
    // Worked out before the touch, while retry_ still tells whether this level was lost before.
    bool fresh = !finished_[static_cast<size_t>(env)] && retry_ != n;
    if (!press(level_path(env, n))) return;
    // A retry keeps the flag of the first attempt, so winning a new level on the second try still
    // counts as new.
    if (retry_ != n) level_was_new_ = fresh;
    env_ = env;
    level_ = n;
    retry_ = 0;
    to_shop_ = false;
}

void Bot::level_over(bool won) {
    // Hits pay 25 coins, 50 to the head, and a marker shows for nearly every aimed shot: the
    // bot counts on 25 for each. Counting on half of that kept it from the shop with coins
    // enough for a much better gun; a visit that finds less only costs the walk.
    coins_expected_ += 25 * (fight_.aimed_shots() - aimed_counted_);
    // aimed_shots() is a running total, so the mark moves up to it after each level. A total going
    // from 40 to 52 adds 12 shots, or 300 coins, and none are counted twice.
    aimed_counted_ = fight_.aimed_shots();
    if (won) {
        if (level_was_new_) coins_expected_ += env_ == 0 ? 400 : 450;
        size_t e = static_cast<size_t>(env_);
        // Both battlefields won to the end: replay them in turn, ten levels each.
        if (level_ >= 10 && finished_[0] && finished_[1]) replay_env_ = 1 - env_;
        // Set after the replay test above, so the win that first completes the second battlefield
        // does not yet switch replay_env_.
        if (level_ >= 10) finished_[e] = true;
        // Goes round the ten levels: a win on 3 gives 4, a win on 10 gives 1.
        if (finished_[e]) replay_[e] = level_ % 10 + 1;
        retry_ = 0;
    } else {
        retry_ = level_;
    }
    // Comes last, because it judges by the coins_expected_ just updated.
    to_shop_ = expects_to_spend();
}

// Asks the shop's own chooser what it would do with the expected coins. Before the first full
// survey no prices are known, so the answer is no.
bool Bot::expects_to_spend() const {
    if (!shop_known_) return false;
    // Works on a copy, so the estimate does not overwrite the balance last read in the shop.
    ShopSight s = shop_;
    s.coins = coins_expected_;
    return choose_shop_move(s).move != ShopMove::Done;
}

} // namespace outpost::bot
