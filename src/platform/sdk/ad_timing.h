#pragma once

namespace outpost {

// How long the simulated networks take, in seconds of unscaled time. Plain data: tests and
// tools may change it on a world's ad networks.
struct AdTiming {
    double load_latency = 0.5;      // from a load request to its outcome
    double init_latency = 0.5;      // from the video service's initialise to its readiness
    double interstitial_length = 5; // a primary interstitial left to play to its end
    double rewarded_length = 15;    // a primary rewarded video, up to its reward
    double video_length = 10;       // any placement of the video network
};

} // namespace outpost
