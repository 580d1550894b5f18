/*
 * Sets up a level run from the stored level number and ends it when time or health runs out.
 * on_create publishes the instance and switches the player spawner, on_start shows the matching
 * enemy group and fills the clock, and on_frame drains that clock and schedules the failure, which
 * GuiManager then handles.
 */
#include "flow/LevelManager.h"

#include <string>

#include "flow/GuiManager.h"
#include "flow/ProgressKeys.h"
#include "flow/wave_clock.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/reflect/valid.h"
#include "platform/engine/world.h"

namespace outpost {

void LevelManager::on_create() {
    instance = this;
    if (SceneObject* spawner = PlayerSpawner.get())
        spawner->set_active(read_key(world(), keys::ActiveLevel) >= 6);
}

void LevelManager::on_start() {
    int level = read_key(world(), keys::ActiveLevel);
    world().log().write(std::to_string(level));
    // From level 6 on, a stored gun of 0 to 4 opens panel 13 and stops game time. The setup below
    // still runs, so the level is ready when time resumes.
    if (level >= 6) {
        world().log().write("Checkin");
        if (read_key(world(), keys::CurrentGunIndex) <= 4) {
            world().log().write("Checkin2");
            if (GuiManager* gui = GuiManager::instance.get()) gui->setuipanel(13);
            world().set_time_scale(0);
        }
    }
    LevelActiveCheck();
    // Must happen before the first on_frame: levelTimeLeft starts at 0, which counts as time up.
    levelTimeLeft = LevelTotalTime;
}

void LevelManager::on_frame() {
    levelTimeLeft -= world().time().delta;
    GuiManager* gui = GuiManager::instance.get();
    // Asked for again in every frame the condition holds; the first call that comes due
    // stops game time, so the rest never do.
    if (levelTimeLeft <= 0 || (gui && gui->PlayerHealth <= 0)) invoke("FailedwithDelayed", 0.5f);
}

void LevelManager::LevelActiveCheck() {
    int level = read_key(world(), keys::ActiveLevel);
    // Levels count from 1 and the pool from 0, so level 3 shows EnemyPool[2] and hides the rest,
    // while level 0 hides every group.
    for (size_t i = 0; i < EnemyPool.size(); ++i)
        if (SceneObject* group = EnemyPool[i].get())
            group->set_active(static_cast<long long>(i) + 1 == level);
}

void LevelManager::FailedwithDelayed() {
    if (GuiManager* gui = GuiManager::instance.get()) gui->Onlevelfail();
}

void LevelManager::describe(Describe<LevelManager>& d) {
    d.static_field("instance", &LevelManager::instance)
        .field("EnemyPool", &LevelManager::EnemyPool)
        .field("PlayerSpawner", &LevelManager::PlayerSpawner)
        .field("timeAvailable", &LevelManager::timeAvailable)
        .field("LevelTotalTime", &LevelManager::LevelTotalTime, &above_zero<float>)
        .live_check(&clock_fits_wave_rates)
        .field("levelTimeLeft", &LevelManager::levelTimeLeft)
        .op("LevelActiveCheck", &LevelManager::LevelActiveCheck)
        .op("FailedwithDelayed", &LevelManager::FailedwithDelayed);
}

} // namespace outpost
