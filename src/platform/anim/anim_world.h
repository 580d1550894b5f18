#pragma once
#include <vector>

#include "platform/engine/world.h"

namespace outpost {

class Animator;
class ClipPlayer;

// Advances every enabled clip player and animator after the frame hooks, by the frame's
// game time.
class AnimWorld : public Service {
public:
    ~AnimWorld() override;
    static AnimWorld* of(World& w) { return w.service<AnimWorld>(); }

    void after_frame_hooks(World& w) override;

    void add(ClipPlayer& p);
    void remove(ClipPlayer& p);
    void add(Animator& a);
    void remove(Animator& a);

private:
    template <class T>
    void add_to(std::vector<T*>& list, T& x);
    template <class T>
    void remove_from(std::vector<T*>& list, T& x);

    std::vector<ClipPlayer*> players_;
    std::vector<Animator*> animators_;
};

} // namespace outpost
