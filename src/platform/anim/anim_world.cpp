/*
 * Keeps one list of players and one of animators, and advances the players first in each frame.
 * Each component stores its owner and its own index, so joining and leaving need no search. A
 * slot_ of -1 means not listed, which makes a second add or remove do nothing.
 */
#include "platform/anim/anim_world.h"

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"

namespace outpost {

// Both kinds keep their place in the list, so that leaving is a swap with the last.
template <class T>
void AnimWorld::add_to(std::vector<T*>& list, T& x) {
    if (x.slot_ >= 0) return;
    x.anim_ = this;
    x.slot_ = static_cast<int>(list.size());
    list.push_back(&x);
}

template <class T>
void AnimWorld::remove_from(std::vector<T*>& list, T& x) {
    if (x.slot_ < 0) return;
    size_t i = static_cast<size_t>(x.slot_);
    // Removing slot 0 of three moves entry 2 there and renumbers it. The last entry overwrites
    // itself, so x.slot_ may become -1 only afterwards.
    list[i] = list.back();
    list[i]->slot_ = static_cast<int>(i);
    list.pop_back();
    x.slot_ = -1;
}

AnimWorld::~AnimWorld() {
    for (ClipPlayer* p : players_) {
        p->anim_ = nullptr;
        p->slot_ = -1;
    }
    for (Animator* a : animators_) {
        a->anim_ = nullptr;
        a->slot_ = -1;
    }
}

void AnimWorld::after_frame_hooks(World& w) {
    float dt = w.time().delta;
    for (ClipPlayer* p : players_) p->advance(dt);
    for (Animator* a : animators_) a->advance(dt);
}

void AnimWorld::add(ClipPlayer& p) {
    add_to(players_, p);
}
void AnimWorld::remove(ClipPlayer& p) {
    remove_from(players_, p);
}
void AnimWorld::add(Animator& a) {
    add_to(animators_, a);
}
void AnimWorld::remove(Animator& a) {
    remove_from(animators_, a);
}

} // namespace outpost
