// What the player's guns sound like: a shot and its shells, a reload, the click of an empty
// gun once a press, and where a shot strikes by what the struck collider is made of.
#include <string>
#include <vector>

#include "kit_fixture.h"
#include "platform/audio/audio_source.h"
#include "kits/damage.h"
#include "platform/physics/box_collider.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

struct Target : Component, Damageable {
    void ApplyDamage(const DamageInfo&) override {}
};

class GunSounds : public KitTest {
protected:
    AudioSource& source() { return *gun().fireFx.get(); }
    // The clips of the one-shots started since the last call, and where placed ones are.
    std::vector<std::string> started() {
        std::vector<std::string> names;
        const auto& shots = source().one_shots();
        uint64_t n = source().one_shots_started() - seen_;
        seen_ = source().one_shots_started();
        for (size_t i = shots.size() - std::min<size_t>(n, shots.size()); i < shots.size(); ++i) {
            names.push_back(shots[i].clip->name);
            if (shots[i].placed) last_at_ = shots[i].at;
        }
        return names;
    }
    SceneObject* box_at(float z, const std::string& material, bool takes_damage = false) {
        SceneObject* o = world().create_object("Box");
        o->transform().set_position({0, 1.6f, z});
        auto* box = o->add_component<BoxCollider>();
        box->size = {4, 4, 1};
        box->material = material;
        if (takes_damage) o->add_component<Target>();
        return o;
    }
    uint64_t seen_ = 0;
    glm::vec3 last_at_{0};
};

TEST_F(GunSounds, AShotSoundsItsGunAndWhatItStrikes) {
    struct Case {
        std::string material;
        bool takes_damage;
        std::string impact;
    };
    for (const Case& c : {Case{"metal", false, "impact_metal"}, Case{"snow", false, "impact_snow"},
                          Case{"", true, "impact_body"}, Case{"", false, "impact"},
                          Case{"plastic", false, "impact"}}) {
        arena();
        SceneObject* box = box_at(10, c.material, c.takes_damage);
        frames(2);
        started();
        ASSERT_TRUE(gun().Fire()) << c.impact;
        // gun 0 of the shop sounds as a pistol
        EXPECT_EQ(started(), (std::vector<std::string>{"shot_pistol", "shells", c.impact}))
            << "material '" << c.material << "'";
        EXPECT_NEAR(last_at_.z, box->transform().position().z - 0.5f, 0.05f);
    }
}

TEST_F(GunSounds, AnEmptyGunClicksOncePerPressAndAReloadIsHeard) {
    arena();
    frames(2);
    gun().automatic = true; // held down, it pulls every frame
    gun().magazine = 1;
    gun().reserve = 2;
    started();
    hold(Control::Fire, 1);
    frames(1); // the last round
    release(Control::Fire);
    frames(1);
    started();
    hold(Control::Fire, 1);
    frames(1); // an empty magazine reloads instead
    EXPECT_EQ(started(), (std::vector<std::string>{"reload_pistol"}));
    release(Control::Fire);
    while (gun().reloading) frames(1);
    gun().magazine = 0;
    gun().reserve = 0;
    started();
    hold(Control::Fire, 1);
    std::vector<std::string> heard;
    for (int f = 0; f < 30; ++f) { // held down: one click, not one a frame
        frames(1);
        for (const std::string& c : started()) heard.push_back(c);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"empty"}));
    release(Control::Fire);
    frames(1);
    hold(Control::Fire, 1);
    frames(1);
    EXPECT_EQ(started(), (std::vector<std::string>{"empty"})); // a new press clicks again
}

} // namespace
