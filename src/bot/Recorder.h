#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bot/Agents.h"
#include "bot/LevelRecord.h"
#include "bot/Screen.h"
#include "flow/SpawnState.h"
#include "platform/engine/ref.h"

namespace outpost {
class AI;
class Firearm;
class LevelManager;
class SceneObject;
class Wavespawner;
class World;
} // namespace outpost

namespace outpost::bot {

class Transcript;

// Tries and wins of one level.
struct LevelTally {
    int tries = 0;
    int wins = 0;
};

// Watches the game (it reads everything and changes nothing) and writes what happened to
// the transcript: screens, level starts, waves, kills, hits and their coins, wins and
// losses. It also keeps the run's accounts. Level runs count from the first level that
// starts after it is made.
class Recorder {
public:
    Recorder(World& w, Transcript& t);

    // Call after each frame and after each touch of the bot.
    void observe();

    int won() const { return won_; }
    int lost() const { return lost_; }
    long long coins_earned() const { return earned_; }
    long long coins_spent() const { return spent_; }
    // Gun 0, and every other gun the store marks as bought.
    int guns_owned() const;
    const LevelTally& tally(int env, int level) const;
    // Every level run ended so far, in order.
    const std::vector<LevelRecord>& records() const { return records_; }

private:
    void coins();
    void screens();
    void level_started();
    void level_ended(bool won);
    void waves();
    void enemies();
    void shots();
    struct Watched;
    Watched* watched(const SceneObject* o);

    World& w_;
    Transcript& t_;
    ScreenReader screen_;
    Screen shown_ = Screen::None;
    bool splash_seen_ = false;
    long long coins_ = 0;
    long long earned_ = 0;
    long long spent_ = 0;
    long long level_pay_ = 0; // coins the frame of the level's end paid
    long long unpaid_ = 0;    // coins paid this frame that no line has told yet
    int won_ = 0;
    int lost_ = 0;

    // the level under way
    Ref<LevelManager> level_manager_;
    bool in_level_ = false;
    int env_ = 0;
    int level_ = 0;
    double started_ = 0;
    long long coins_at_start_ = 0;
    int kills_ = 0;  // by the player
    int others_ = 0; // by his friends
    int seen_ = 0;
    int shots_ = 0;
    int head_hits_ = 0;
    int body_hits_ = 0;
    Ref<Firearm> gun_;
    int gun_shots_ = 0;
    Ref<Wavespawner> spawner_;
    SpawnState wave_state_ = SpawnState::counting;

    struct Watched {
        Ref<SceneObject> object;
        std::string label; // "soldier 3 (wave 1)", by the order they came
        bool dead = false;
        double hit_at = -100; // the player's last hit on it, game time
    };
    std::vector<Watched> watched_;
    std::vector<SceneObject*> tagged_;
    std::vector<AI*> agents_;
    AgentList agent_list_;

    std::array<std::array<LevelTally, 10>, 2> tallies_{};
    std::vector<LevelRecord> records_;
};

} // namespace outpost::bot
