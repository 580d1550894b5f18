#pragma once
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace outpost {

template <class T>
class Describe;

// The marks on a battlefield's level buttons, every frame of the menu: a lock on each level
// not yet open (its button unusable) and a mark on each level won (its number at most the
// battlefield's progress key, "level1" or "level2"). Each button holds its marks as children
// named "Lock" and "Won".
class LevelBadges : public Component {
public:
    std::vector<Ref<SceneObject>> Buttons; // the level buttons, level 1 first
    std::string ProgressKey;

    void on_frame() override;

    static void describe(Describe<LevelBadges>& d);

private:
    struct Marks {
        Ref<SceneObject> lock, won;
    };
    std::vector<Marks> marks_; // found once, by button
};

} // namespace outpost
