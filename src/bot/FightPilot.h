#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "bot/AimHand.h"
#include "bot/Foes.h"
#include "bot/LookHand.h"
#include "bot/SkillParams.h"
#include "bot/TriggerHand.h"
#include "platform/engine/random.h"
#include "platform/engine/ref.h"

namespace outpost {
class SceneObject;
class World;
} // namespace outpost

namespace outpost::bot {

class ScreenReader;
class Transcript;

// The bot's hands in a level: it reads the view, the HUD and the minimap, and works the
// player's controls (move, look, fire, reload, use, sprint, crouch, jump). It asks a friend
// along at the start, walks the navigation mesh toward the enemies the minimap shows, turns
// to the ones it can see and fires, and hides behind cover while it reloads under fire.
// Its skill says how quickly and how truly it does so. It chooses what to do and where to
// aim; its hands turn that into the look and fire controls as a person of that skill would.
class FightPilot {
public:
    explicit FightPilot(uint64_t seed, BotSkill skill = BotSkill::expert);

    // One frame of the level on show.
    void tick(World& w, ScreenReader& screen, Transcript* notes = nullptr);
    // Lets go of every control.
    void release(World& w);

    enum class Plan { Hunt, Fight, Hide, Wait, Recruit };
    static const char* plan_name(Plan p);
    // Rounds fired with the sights on an enemy, as the HUD's count of rounds showed them go.
    int aimed_shots() const { return aimed_shots_; }

private:
    void start_level(SceneObject& player);
    void read_hud(ScreenReader& screen, double now);
    // The move input that walks from `feet` toward `goal` over the mesh, and the heading
    // of the walk.
    glm::vec2 walk(World& w, glm::vec3 feet, glm::vec3 goal, float& heading, float& left);
    glm::vec2 to_move_axes(glm::vec3 world_dir, float view_yaw) const;
    void hunt(World& w, glm::vec3 feet, const Foe* foe);
    void fight(World& w, glm::vec3 feet, const Foe& foe);
    bool hide(World& w, glm::vec3 feet);
    void wait_about(World& w, glm::vec3 feet);
    // Walks up to a friend and asks him along with the use action.
    void recruit(World& w, glm::vec3 feet, glm::vec3 eye, SceneObject& friend_agent);

    Random random_;
    SkillParams skill_;
    Ref<SceneObject> player_;
    Ref<SceneObject> player_seen_;
    Ref<SceneObject> camera_;
    LookHand look_hand_;
    AimHand aim_hand_;
    TriggerHand trigger_hand_;
    FoeSight sight_;
    Plan plan_ = Plan::Wait;
    Plan noted_ = Plan::Wait;

    // what the HUD shows
    float health_ = 1;
    int magazine_ = -1;
    int reserve_ = -1;
    int full_magazine_ = 0;

    // this frame's controls
    glm::vec2 move_{0.0f};
    ViewAngles view_{};
    ViewAngles aim_{};
    float turn_rate_ = 0; // degrees per frame the hand may turn
    bool fire_ = false;
    bool sprint_ = false;
    bool want_crouch_ = false;
    bool crouched_ = false; // the crouch control toggles
    bool reload_was_ = false;
    bool crouch_was_ = false;
    bool jump_was_ = false;
    bool want_reload_ = false;
    bool want_jump_ = false;
    bool want_use_ = false;
    bool use_was_ = false;
    int asked_ = 0; // friends asked along this level
    double level_start_ = 0;

    // the walk
    std::vector<glm::vec3> corners_;
    glm::vec3 walk_goal_{1e9f};
    double next_path_ = 0;
    glm::vec3 last_feet_{0.0f};
    double stuck_since_ = -1;

    // the fight
    Ref<SceneObject> target_;
    double target_since_ = 0;
    double last_shot_ = -100;
    double strafe_until_ = 0;
    float strafe_ = 0;
    int aimed_shots_ = 0;
    glm::vec3 cover_{0.0f};
    bool has_cover_ = false;
    double hide_started_ = 0;     // when the bot made for the cover it has
    double cover_rest_until_ = 0; // no new cover before this, after one that did not serve
    std::vector<glm::vec3> threats_;
    double low_since_ = -1; // rounds have run low since, or -1

    // where to look when nothing shows
    glm::vec3 last_known_{0.0f};
    bool has_last_known_ = false;
    glm::vec3 roam_to_{0.0f};
    double roam_until_ = -1;
};

} // namespace outpost::bot
