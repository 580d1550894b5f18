#pragma once
#include <cstdint>

namespace outpost {

// A slot whose generation changes when the thing it stands for goes away. Handles keep the
// slot and the generation they saw; a mismatch reads as "gone". Slots are never freed, only
// reused, so a handle may outlive its world (static `instance` fields do).
struct LifeSlot {
    uint32_t generation = 1;
};

LifeSlot* acquire_life_slot();
void release_life_slot(LifeSlot* slot);

} // namespace outpost
