// The hit-marker component: its reward gate, one marker and one payment a frame, and the
// marker's second on the display.
#include <climits>

#include "feedback_fixture.h"
#include "platform/ui/image.h"

using namespace outpost;
using namespace outpost::testing;

namespace {

// Sets hit flags by hand on the component, then steps frames to see what is paid and displayed.
class HitMarker : public FeedbackTest {
protected:
    void stage(float edead, const std::string& more = "") {
        load(marker_scene(edead, more));
        marker = world().find("Squad")->get_component<canvasactive>();
        // The first frame hides the display, so a test that finds it shown afterwards knows a
        // marker did it.
        frames(1);
    }
    std::string picture() {
        // The display may be hidden when this is asked, hence find_any.
        return world().find_any("Display/Picture")->get_component<Image>()->sprite;
    }
    canvasactive* marker = nullptr;
};

TEST_F(HitMarker, PendingHitsPayOnlyWhileTheGateIsBelowZeroAndWaitOtherwise) {
    struct Case {
        float edead;
        bool open;
    } cases[] = {{0, false}, {3, false}, {-1, true}, {-0.01f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edead);
        // The stored balance carries over from row to row, so each one starts again from 100.
        world().prefs().set("TotalCurrency", 100);
        stage(c.edead);
        marker->Bodyshot = true;
        frames(1);
        EXPECT_EQ(coins(), c.open ? 125 : 100);
        EXPECT_EQ(marker->Bodyshot, !c.open);
        EXPECT_EQ(shown("Display"), c.open);
        // A closed gate keeps the hit for when it opens.
        marker->edead = -5;
        frames(1);
        // The same total for every row: an open gate has already paid its 25 and cleared the flag,
        // a closed one pays only now.
        EXPECT_EQ(coins(), 125);
        EXPECT_FALSE(marker->Bodyshot);
    }
}

TEST_F(HitMarker, AHeadHitWinsOverABodyHitOfTheSameFrameWhichIsDropped) {
    stage(-1);
    marker->Headshot = true;
    marker->Bodyshot = true;
    frames(1);
    EXPECT_EQ(coins(), 50);
    EXPECT_FALSE(marker->Headshot || marker->Bodyshot);
    EXPECT_EQ(picture(), "head");
    EXPECT_TRUE(shown("Display"));
    // Two seconds, enough for a body hit that was merely postponed to pay its 25 and for the
    // marker's second to run out.
    frames(120);
    EXPECT_EQ(coins(), 50);
    EXPECT_FALSE(shown("Display"));
}

TEST_F(HitMarker, OneMarkerAndOnePaymentAFrame) {
    stage(-1);
    marker->Headshot = true;
    frames(1);
    // The flag holds a single hit, so each one needs a frame of its own to be paid.
    marker->Bodyshot = true;
    frames(1);
    marker->Bodyshot = true;
    frames(1);
    EXPECT_EQ(coins(), 50 + 25 + 25);
    EXPECT_EQ(picture(), "body");
}

TEST_F(HitMarker, PaymentsSaturateAtTheTopOfTheStoredRange) {
    // A head hit's 50 on top of this would pass INT_MAX by 40.
    world().prefs().set("TotalCurrency", INT_MAX - 10);
    stage(-1);
    marker->Headshot = true;
    frames(1);
    EXPECT_EQ(coins(), INT_MAX);
}

TEST_F(HitMarker, TheDisplayIsHiddenBeforeTheFirstFrameAndTheNewestMarkerIsPublished) {
    // Loaded without stage, which would already run the frame that hides the display.
    load(marker_scene(0, R"({"name": "Second", "components": [{"type": "canvasactive"}]})"));
    EXPECT_TRUE(shown("Display")); // as the scene has it
    EXPECT_EQ(canvasactive::instance.get(), world().find("Second")->get_component<canvasactive>());
    frames(1);
    EXPECT_FALSE(shown("Display"));
}

TEST_F(HitMarker, OverlappingMarkersEachKeepTheirOwnSecond) {
    stage(-1);
    marker->Headshot = true;
    frames(1);
    float first = now();
    run_seconds(0.5);
    marker->Bodyshot = true;
    frames(1);
    EXPECT_EQ(picture(), "body"); // the second marker changes the picture at once
    float hidden_at = 0;
    // Runs past the end of the second marker's own second, at about first + 1.5, to see that the
    // display stays hidden once it has gone.
    while (now() < first + 2) {
        frames(1);
        if (!hidden_at && !shown("Display")) hidden_at = now();
        if (hidden_at) {
            EXPECT_FALSE(shown("Display")) << now() - first;
        }
    }
    // Half a frame of tolerance admits only the frame that falls one second after the first
    // marker.
    EXPECT_NEAR(hidden_at - first, 1.0, 0.5 / 60); // the first marker's second, not the second's
}

TEST_F(HitMarker, AMarkerCutOffWithItsComponentLeavesTheDisplayAsItWas) {
    stage(-1);
    marker->Headshot = true;
    frames(1);
    // The display is a separate object at the top of the scene and outlives the component that
    // would have hidden it.
    world().destroy(world().find("Squad"));
    run_seconds(2);
    EXPECT_TRUE(shown("Display"));
}

} // namespace
