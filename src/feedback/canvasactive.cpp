#include "feedback/canvasactive.h"

#include "flow/ProgressKeys.h"
#include "flow/SetActive.h"
#include "platform/engine/reflect/describe.h"
#include "platform/engine/world.h"
#include "platform/ui/image.h"

namespace outpost {

namespace {

constexpr int kHeadReward = 50;
constexpr int kBodyReward = 25;

} // namespace

void canvasactive::on_create() {
    instance = this;
}

void canvasactive::on_start() {
    set_active(Canvas, false);
}

void canvasactive::on_frame() {
    // Written as "not below zero" so that a gate that is not a number stays closed too.
    if (!(edead < 0)) return;
    if (Headshot) {
        start_sequence(Head_canvas_active(), "Head_canvas_active");
        add_to_key(world(), keys::TotalCurrency, kHeadReward);
        // A body hit of the same frame goes with the head hit's payment.
        Headshot = false;
        Bodyshot = false;
    } else if (Bodyshot) {
        start_sequence(Body_canvas_active(), "Body_canvas_active");
        add_to_key(world(), keys::TotalCurrency, kBodyReward);
        Bodyshot = false;
    }
}

Sequence canvasactive::Head_canvas_active() {
    return show_marker(&canvasactive::Head);
}

Sequence canvasactive::Body_canvas_active() {
    return show_marker(&canvasactive::Body);
}

// Each marker keeps its own second: a later one changes the picture at once, and the
// earlier one still hides the display when its own second is up.
Sequence canvasactive::show_marker(std::string canvasactive::*sprite) {
    if (Image* image = coinImage.get()) image->sprite = this->*sprite;
    set_active(Canvas, true);
    co_await seconds(1);
    set_active(Canvas, false);
}

void canvasactive::describe(Describe<canvasactive>& d) {
    d.static_field("instance", &canvasactive::instance)
        .field("Canvas", &canvasactive::Canvas)
        .field("edead", &canvasactive::edead)
        .field("Headshot", &canvasactive::Headshot)
        .field("Bodyshot", &canvasactive::Bodyshot)
        .field("Body", &canvasactive::Body)
        .field("Head", &canvasactive::Head)
        .field("coinImage", &canvasactive::coinImage)
        .op("Head_canvas_active", &canvasactive::Head_canvas_active)
        .op("Body_canvas_active", &canvasactive::Body_canvas_active);
}

} // namespace outpost
