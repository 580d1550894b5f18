/*
 * Turns the game's state into transcript lines and running accounts by comparing what it sees now
 * with what it saw at the last call. observe() drives it: coins are booked first, then a level
 * start is looked for, then a change of screen that may end the level, and only while a level is
 * running do waves, shots and enemies follow. Coins gained wait in unpaid_ until shots() ties them
 * to a hit or observe() reports them by themselves. The level's counters are zeroed at its start
 * and become a LevelRecord at its end.
 */
#include "bot/Recorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bot/Agents.h"
#include "bot/Foes.h"
#include "bot/Transcript.h"
#include "flow/GuiManager.h"
#include "flow/LevelManager.h"
#include "flow/ProgressKeys.h"
#include "flow/Wavespawner.h"
#include "kits/fps/WeaponInventory.h"
#include "npc/AI.h"
#include "platform/engine/world.h"
#include "platform/prefs/prefs_store.h"

namespace outpost::bot {

namespace {
std::string counted(int n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

std::string seconds_text(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f s", s);
    return buf;
}
} // namespace

Recorder::Recorder(World& w, Transcript& t) : w_(w), t_(t) {
    // Taken as the baseline, so that coins held from before are not booked as earned by the first
    // observe().
    coins_ = w.prefs().get(keys::TotalCurrency);
    // A level already under way (or over, its end screen showing) is not one this recorder
    // saw start: it counts from the next level that starts.
    level_manager_ = LevelManager::instance.get();
}

int Recorder::guns_owned() const {
    int n = 1;
    for (int g = 1; g < kGunCount; ++g)
        if (w_.prefs().get(gun_key(GunKey::LockedGun, g)) == 1) ++n;
    return n;
}

// Levels count from 1 and the table from 0, so level 10 sits at index 9. Anything outside the
// table gets a shared empty tally instead of an out-of-range read.
const LevelTally& Recorder::tally(int env, int level) const {
    static const LevelTally none;
    if (env < 0 || env > 1 || level < 1 || level > 10) return none;
    return tallies_[static_cast<size_t>(env)][static_cast<size_t>(level - 1)];
}

void Recorder::observe() {
    screen_.refresh(w_);
    Screen s = screen_.screen();

    long long c = w_.prefs().get(keys::TotalCurrency);
    // Only the net change since the last call is visible: going from 500 to 380 adds 120 to
    // spent_. A gain and a purchase between two calls would merge into one figure, hence a call
    // after each touch as well as each frame.
    long long d = c - coins_;
    coins_ = c;
    if (d > 0) earned_ += d;
    if (d < 0) spent_ -= d;
    // Worked out before shown_ is updated below, while the end screen still counts as new. Coins
    // arriving with it are left to level_ended(), which reads level_pay_, so they stay out of
    // unpaid_ and are not told as a marker.
    bool ending = in_level_ && s != shown_ && (s == Screen::Complete || s == Screen::Failed);
    level_pay_ = d;
    unpaid_ = d > 0 && in_level_ && !ending ? d : 0;

    if (w_.scene_index() == 0 && !splash_seen_) {
        splash_seen_ = true;
        t_.line("splash: the intro video");
    }
    // A level starts once its manager has set the clock, which switches its group on first.
    if (LevelManager* lm = LevelManager::instance.get();
        lm && lm != level_manager_.get() && lm->levelTimeLeft > 0) {
        level_manager_ = lm;
        level_started();
    }
    if (s != shown_) {
        // level_ended() clears in_level_, so an end screen is accounted for once and the per-frame
        // watching below is skipped from this call on.
        if (in_level_ && s == Screen::Complete) level_ended(true);
        if (in_level_ && s == Screen::Failed) level_ended(false);
        if (s != Screen::None && s != Screen::Loading && s != Screen::Hud &&
            s != Screen::Complete && s != Screen::Failed)
            t_.line(std::string("screen: ") + screen_name(s));
        shown_ = s;
    }
    // shots() must run before enemies(): it stamps the time of the player's hit, which enemies()
    // needs to credit a kill that falls in the same frame.
    if (in_level_) {
        waves();
        shots();
        enemies();
    }
    // Coins that no hit of this frame took on its line: a marker of an earlier hit.
    if (unpaid_ > 0)
        t_.line("a marker pays " + std::to_string(unpaid_) + " (coins " + std::to_string(coins_) +
                ")");
}

void Recorder::level_started() {
    PrefsStore& p = w_.prefs();
    in_level_ = true;
    env_ = p.get(keys::CurrentEnvIndex);
    level_ = p.get(keys::ActiveLevel);
    started_ = w_.time().now;
    // coins_ is already up to date for this frame, so the level's earnings are measured from here.
    coins_at_start_ = coins_;
    kills_ = others_ = seen_ = shots_ = head_hits_ = body_hits_ = 0;
    // Dropped so that shots() looks up the gun carried into this level and takes a new baseline
    // from its counter.
    gun_ = nullptr;
    watched_.clear();
    spawner_ = w_.find_component<Wavespawner>();
    // Starts from the spawner's present state, since waves() announces a wave only on a change of
    // state.
    wave_state_ = spawner_ ? spawner_->state : SpawnState::counting;
    LevelManager* lm = level_manager_.get();
    int soldiers = 0, agents = 0;
    // EnemyPool holds one group per level, level 1 at index 0. Only the group's direct children
    // are counted, and a missing group leaves both counts at 0.
    if (lm && level_ >= 1 && static_cast<size_t>(level_) <= lm->EnemyPool.size())
        if (SceneObject* group = lm->EnemyPool[static_cast<size_t>(level_ - 1)].get())
            for (const Transform* t : group->transform().children()) {
                const SceneObject& o = t->object();
                if (o.compare_tag("Enemy")) ++soldiers;
                if (const AI* a = o.get_component<AI>(); a && a->factionNum != 1) ++agents;
            }
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "level %d of battlefield %d starts: %.0f s on the clock, %s and %s placed, %s",
                  level_, env_, lm ? lm->LevelTotalTime : 0.0f,
                  counted(soldiers, "soldier").c_str(), counted(agents, "hostile agent").c_str(),
                  counted(spawner_ ? static_cast<int>(spawner_->waves.size()) : 0, "wave").c_str());
    t_.line(buf);
    // Counted at the start, so by the time level_ended() reads the tally this run is included and
    // a first run gets attempt 1.
    if (env_ >= 0 && env_ <= 1 && level_ >= 1 && level_ <= 10)
        ++tallies_[static_cast<size_t>(env_)][static_cast<size_t>(level_ - 1)].tries;
}

void Recorder::level_ended(bool won) {
    in_level_ = false;
    std::string what =
        "level " + std::to_string(level_) + " of battlefield " + std::to_string(env_);
    std::string took = seconds_text(w_.time().now - started_);
    std::string kills = std::to_string(kills_) + (kills_ == 1 ? " kill" : " kills") +
                        (others_ ? " (" + std::to_string(others_) + " more by friends)" : "") +
                        ", " + std::to_string(head_hits_ + body_hits_) + " hits of " +
                        std::to_string(shots_) + " shots (" + std::to_string(head_hits_) +
                        " to the head)";
    const GuiManager* gui = GuiManager::instance.get();
    const LevelManager* lm = level_manager_.get();
    LevelRecord rec;
    rec.env = env_;
    rec.level = level_;
    rec.attempt = tally(env_, level_).tries;
    rec.won = won;
    // Health can end below zero after the last blow; the record keeps 0 for that.
    rec.health = gui ? std::max(0.0, static_cast<double>(gui->PlayerHealth)) : 0;
    rec.time_used = w_.time().now - started_;
    rec.clock = lm ? lm->LevelTotalTime : 0;
    rec.kills = kills_;
    rec.shots = shots_;
    rec.hits = head_hits_ + body_hits_;
    // The net change over the run. A first-win reward paid in this frame is included, because
    // observe() books coins before it ends the level.
    rec.coins_earned = coins_ - coins_at_start_;
    rec.coins_after = coins_;
    records_.push_back(rec);
    if (won) {
        ++won_;
        if (env_ >= 0 && env_ <= 1 && level_ >= 1 && level_ <= 10)
            ++tallies_[static_cast<size_t>(env_)][static_cast<size_t>(level_ - 1)].wins;
        long long reward = env_ == 0 ? 400 : 450;
        // Whether this was a first win is judged from the coins alone: a gain of at least the
        // whole reward in the ending frame means it was paid. On battlefield 0 a gain of 430 reads
        // as the 400 reward, and the 30 left over is told below as a hit.
        std::string pay = level_pay_ >= reward ? "first win pays " + std::to_string(reward)
                                               : "won before, pays nothing";
        int health = gui ? static_cast<int>(std::lround(gui->PlayerHealth)) : 0;
        t_.line(what + " won in " + took + " with " + std::to_string(health) + " health left, " +
                kills + "; " + pay + " (coins " + std::to_string(coins_) + ")");
        if (level_pay_ > reward) t_.line("a hit pays " + std::to_string(level_pay_ - reward));
    } else {
        ++lost_;
        // A failed level has two causes here: with health left, the loss is put down to the clock.
        bool dead = gui && gui->PlayerHealth <= 0;
        t_.line(what + " lost after " + took + ", " + kills + ": " +
                (dead ? "the player fell" : "the clock ran out"));
    }
}

void Recorder::waves() {
    Wavespawner* ws = spawner_.get();
    if (!ws) return;
    // Speaks only on the change into spawning, so a wave that spawns over many frames gets one
    // line.
    if (ws->state != wave_state_ && ws->state == SpawnState::Spawing) {
        size_t i = static_cast<size_t>(ws->nextWave);
        // nextWave counts from 0. An index past the list still gets a line, without name and
        // count.
        const Wave* wave = i < ws->waves.size() ? &ws->waves[i] : nullptr;
        t_.line("wave " + std::to_string(ws->nextWave + 1) + " of " +
                std::to_string(ws->waves.size()) +
                (wave ? " (" + wave->name + "): " + std::to_string(wave->count) + " enemies" : ""));
    }
    wave_state_ = ws->state;
}

// The pointer returned points into watched_ and is good only until an entry is added or erased.
Recorder::Watched* Recorder::watched(const SceneObject* o) {
    for (Watched& x : watched_)
        if (x.object.get() == o) return &x;
    return nullptr;
}

void Recorder::enemies() {
    tagged_.clear();
    w_.find_all_with_tag("Enemy", tagged_);
    agents_.clear();
    agent_list_.list(w_, agents_);
    // A hostile agent that also carries the tag is listed twice here; the watched() check below
    // keeps it to one entry.
    for (AI* a : agents_)
        if (a->factionNum != 1) tagged_.push_back(&a->object());
    const Wavespawner* ws = spawner_.get();
    for (SceneObject* o : tagged_) {
        if (watched(o)) continue;
        // Waves make their soldiers at the top of the scene; the placed ones sit in groups.
        if (const AI* a = o->get_component<AI>()) {
            // An agent already down when first seen starts as dead, so it is never counted as a
            // kill. The hit time of -100 lies far outside the kill window, so an enemy the player
            // has not struck is not credited to him.
            watched_.push_back({o, "hostile agent " + o->name(), agent_down(*a), -100});
            continue;
        }
        std::string from = o->transform().parent() ? "placed"
                           : ws                    ? "wave " + std::to_string(ws->nextWave + 1)
                                                   : "";
        watched_.push_back(
            {o, "soldier " + std::to_string(++seen_) + " (" + from + ")", false, -100});
    }
    for (size_t i = 0; i < watched_.size();) {
        Watched& x = watched_[i];
        SceneObject* o = x.object.get();
        const AI* agent = o ? o->get_component<AI>() : nullptr;
        // An object that has vanished counts as down too, so an enemy removed between two calls is
        // still counted. The dead flag keeps each entry to one count.
        bool down = !o || (agent ? agent_down(*agent) : looks_dead(*o));
        if (down && !x.dead) {
            // Struck at 12.0 s and down at 12.4 s is the player's kill; down at 12.6 s goes to his
            // friends.
            x.dead = true;
            // The player's kill when his shot struck it last just now; else his friends'.
            if (w_.time().now - x.hit_at < 0.5) {
                ++kills_;
                t_.line("kills " + x.label);
            } else {
                ++others_;
                t_.line(x.label + " is down");
            }
        }
        // Erasing moves the next entry into this index, so `i` advances only when the entry stays.
        if (!o) {
            watched_.erase(watched_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

void Recorder::shots() {
    if (!gun_) {
        SceneObject* p = w_.find_with_tag("Player");
        WeaponInventory* inv = p ? p->get_component_in_children<WeaponInventory>() : nullptr;
        if (!inv || !inv->currentFirearm) return;
        gun_ = inv->currentFirearm;
        // The gun's own counter is not reset here, so its value at first sight is the zero point:
        // 40 now and 41 next frame is one shot.
        gun_shots_ = gun_->shotsFired;
    }
    Firearm* gun = gun_.get();
    if (!gun) return;
    int fired = gun->shotsFired - gun_shots_;
    gun_shots_ = gun->shotsFired;
    if (fired <= 0) return;
    // Counted before the target is looked at, so misses and shots at friends still lower the
    // accuracy.
    shots_ += fired;
    // One shot a frame at most: the last hit is this frame's.
    const SceneObject* hit = gun->lastHitObject.get();
    if (!hit) return;
    const SceneObject* struck = nullptr;
    bool head = false;
    if (hit->layer() == 0 && hit->compare_tag("HitBox")) {
        head = hit->name() == "NeckHead";
        // The box struck is a part of the soldier, so the climb goes up to the tagged object,
        // which is the one enemies() watches.
        const Transform* soldier = &hit->transform();
        while (soldier && !soldier->object().compare_tag("Enemy")) soldier = soldier->parent();
        struck = soldier ? &soldier->object() : nullptr;
    } else if (const AI* a = agent_of(*hit)) {
        head = hit->name() == "Head";
        struck = &a->object();
        if (a->factionNum == 1) {
            t_.line("a shot strikes friendly agent " + struck->name());
            // Leaves before the hit counters, so a friend struck is a shot but not a hit.
            return;
        }
    }
    Watched* x = watched(struck);
    if (!x) return;
    ++(head ? head_hits_ : body_hits_);
    x->hit_at = w_.time().now;
    std::string line = std::string(head ? "head hit on " : "body hit on ") + x->label;
    // The hit's marker pays in the frame of the hit.
    if (unpaid_ > 0) {
        line += ", pays " + std::to_string(unpaid_) + " (coins " + std::to_string(coins_) + ")";
        // Cleared so that observe() does not tell the same coins again as a late marker.
        unpaid_ = 0;
    }
    t_.line(line);
}

} // namespace outpost::bot
