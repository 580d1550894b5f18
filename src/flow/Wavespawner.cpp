/*
 * Drives a level's waves through a cycle of three states. on_frame runs wavesCountDown down and
 * starts the Spawnwave sequence, which holds the state at Spawing while it copies enemies and sets
 * waiting at its end. While waiting, on_frame polls for survivors; once none is left,
 * wavecompleted restarts the countdown and either advances nextWave or, after the last wave,
 * schedules the report to GuiManager.
 */
#include "flow/Wavespawner.h"

#include <string>

#include "flow/GuiManager.h"
#include "flow/wave_clock.h"
#include "kits/npc/FactionRegistry.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/reflect/valid.h"
#include "platform/engine/scene_data.h"
#include "platform/engine/world.h"

namespace outpost {

template <>
const EnumInfo& enum_info<SpawnState>() {
    static const EnumInfo e{"SpawnState", {{"Spawing", 0}, {"waiting", 1}, {"counting", 2}}};
    return e;
}

namespace {
// The spawner counts what it spawns by the "Enemy" tag, and the soldier kit is what removes a
// dead one: a wave of anything else never ends.
bool soldier_template(const PrefabRef& enemy, std::string& err) {
    // The first object of the prefab is taken as its root, so a SoldierHealth further down does
    // not count.
    if (enemy && has_component(enemy->data->objects.front(), registry().find("SoldierHealth")))
        return true;
    err = enemy ? "prefab '" + enemy->name + "' is not a soldier (its root has no SoldierHealth)"
                : "a wave needs a soldier prefab to copy";
    return false;
}
} // namespace

// The rate must be above zero because Spawnwave divides by it; a count of zero is allowed and
// gives a wave that spawns nothing.
void Wave::describe(Describe<Wave>& d) {
    d.field("name", &Wave::name)
        .field("Enemy", &Wave::Enemy, &soldier_template)
        .field("count", &Wave::count, &zero_or_more<int>)
        .field("rate", &Wave::rate, &above_zero<float>)
        .live_check(&rate_fits_level_clock);
}

void Wavespawner::on_start() {
    wavesCountDown = timeBetweenwaves;
}

void Wavespawner::on_frame() {
    if (state == SpawnState::waiting) {
        if (EnenemyisAlive()) return;
        // The last wave wins the level only once every foe is down, the hostile agents
        // too, which carry no "Enemy" tag; the search then goes on at its pace.
        if (last_wave() && hostile_agent_stands()) return;
        wavecompleted();
    }
    // The countdown stays at or below zero while a wave spawns, so the state test below is what
    // stops later frames from starting the same wave again.
    if (wavesCountDown > 0) {
        wavesCountDown -= world().time().delta;
    } else if (state != SpawnState::Spawing) {
        if (nextWave >= 0 && static_cast<size_t>(nextWave) < waves.size())
            start_sequence(Spawnwave(waves[static_cast<size_t>(nextWave)]), "Spawnwave");
    }
}

// Looks for the tag about once a second and answers true in between without looking, so the end of
// a wave can be noticed up to a second late. Each call takes a frame's time off the timer, so
// extra calls in a frame bring the next search forward.
bool Wavespawner::EnenemyisAlive() {
    searchCountDown -= world().time().delta;
    if (searchCountDown <= 0) {
        searchCountDown = 1;
        if (!world().find_with_tag("Enemy")) return false;
    }
    return true;
}

// With 3 waves, nextWave 1 gives 2 > 2, false, and nextWave 2 gives 3 > 2, true. The signed wide
// type keeps an empty list from wrapping: 1 > -1 is true.
bool Wavespawner::last_wave() const {
    return static_cast<long long>(nextWave) + 1 > static_cast<long long>(waves.size()) - 1;
}

// Without an "NPC Manager" that has a FactionRegistry the answer is false, so such a scene is won
// on the tag search alone.
bool Wavespawner::hostile_agent_stands() {
    if (!registry_)
        if (SceneObject* manager = world().find("NPC Manager"))
            registry_ = manager->get_component<FactionRegistry>();
    const FactionRegistry* r = registry_.get();
    return r && r->HostileToPlayerStands();
}

void Wavespawner::wavecompleted() {
    wavesCountDown = timeBetweenwaves;
    state = SpawnState::counting;
    if (last_wave())
        invoke("CompletewithDelayed", 1.0f);
    else
        ++nextWave;
}

// The wave is taken by value because the sequence outlives the call and needs its own copy across
// the waits. A wait follows the last spawn too: 3 enemies at rate 2 take 1.5 seconds before the
// state turns to waiting.
Sequence Wavespawner::Spawnwave(Wave wave) {
    state = SpawnState::Spawing;
    for (int i = 0; i < wave.count; ++i) {
        SpawnEnenmy(wave.Enemy);
        co_await seconds(1.0f / wave.rate);
    }
    state = SpawnState::waiting;
}

Sequence Wavespawner::SpawnwaveNumber(int index) {
    if (index < 0 || static_cast<size_t>(index) >= waves.size()) return Sequence();
    return Spawnwave(waves[static_cast<size_t>(index)]);
}

void Wavespawner::SpawnEnenmy(PrefabRef enenmy) {
    spawnindex = world().random().range(0, 3);
    if (!enenmy) return;
    Transform* point = static_cast<size_t>(spawnindex) < Wavespwanpoint.size()
                           ? Wavespwanpoint[static_cast<size_t>(spawnindex)].get()
                           : nullptr;
    // A missing or unset point costs only this one enemy; the wave goes on with its next spawn.
    if (!point) {
        world().log().write("error: Wavespawner '" + object().path() + "': no spawn point " +
                            std::to_string(spawnindex));
        return;
    }
    world().instantiate(*enenmy.get(), point->position(), glm::quat(1, 0, 0, 0));
}

void Wavespawner::CompletewithDelayed() {
    if (GuiManager* gui = GuiManager::instance.get()) gui->Onlevelcomplete();
}

void Wavespawner::describe(Describe<Wavespawner>& d) {
    d.field("Wavespwanpoint", &Wavespawner::Wavespwanpoint)
        .field("spawnindex", &Wavespawner::spawnindex)
        .field("waves", &Wavespawner::waves)
        .field("nextWave", &Wavespawner::nextWave)
        .field("searchCountDown", &Wavespawner::searchCountDown)
        .field("timeBetweenwaves", &Wavespawner::timeBetweenwaves)
        .field("wavesCountDown", &Wavespawner::wavesCountDown)
        .field("state", &Wavespawner::state)
        .op("EnenemyisAlive", &Wavespawner::EnenemyisAlive)
        .op("wavecompleted", &Wavespawner::wavecompleted)
        .op("Spawnwave", &Wavespawner::SpawnwaveNumber)
        .op("SpawnEnenmy", &Wavespawner::SpawnEnenmy)
        .op("CompletewithDelayed", &Wavespawner::CompletewithDelayed);
}

} // namespace outpost
