/*
 * Carries a soldier's health to the interface: to the bar's fill each frame, and to the marker
 * once on switching off. The references are taken at creation and at start, and a write is skipped
 * when either of its two ends is missing.
 */
#include "feedback/EnemyController.h"

#include "feedback/canvasactive.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "kits/soldier/SoldierHealth.h"
#include "platform/ui/image.h"

namespace outpost {

namespace {

constexpr float kFullHealth = 100; // what the bar shows as full, whatever the soldier starts with

} // namespace

void EnemyController::on_create() {
    // Children count from 0, so this is the second; without it Meeple stays null and on_disable
    // writes nothing.
    Transform* second = transform().child(1);
    Meeple = second ? second->object().get_component<canvasactive>() : nullptr;
    instance = this;
}

void EnemyController::on_start() {
    EnemyHealth = get_component<SoldierHealth>();
}

void EnemyController::on_frame() {
    SoldierHealth* soldier = EnemyHealth.get();
    Image* bar = Health.get();
    // The fill is a fraction: 50 health gives 0.5.
    if (soldier && bar) bar->set_fill(soldier->health / kFullHealth);
}

void EnemyController::on_disable() {
    SoldierHealth* soldier = EnemyHealth.get();
    canvasactive* marker = Meeple.get();
    if (soldier && marker) marker->edead = soldier->health;
}

void EnemyController::describe(Describe<EnemyController>& d) {
    d.static_field("instance", &EnemyController::instance)
        .field("Health", &EnemyController::Health)
        .field("EnemyHealth", &EnemyController::EnemyHealth)
        .field("Meeple", &EnemyController::Meeple);
}

} // namespace outpost
