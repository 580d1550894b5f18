#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace outpost::testing {

// A world with every type registered, a captured log and a fixed frame time.
class WorldTest : public ::testing::Test {
protected:
    WorldTest();
    ~WorldTest() override;

    World& world() { return *world_; }
    // Steps n frames of `frame_time` seconds.
    void frames(int n, double frame_time = 1.0 / 60.0);
    // Steps whole frames until `seconds` of unscaled time have passed.
    void run_seconds(double seconds, double frame_time = 1.0 / 60.0);
    std::vector<std::string> take_log() { return log_.take(); }
    void load(const std::string& json);

    CaptureLogSink log_;
    std::unique_ptr<World> world_;
};

} // namespace outpost::testing

namespace outpost::testing {
// Reads prefab JSON and puts it among the world's assets under `name`.
const Prefab* put_prefab(World& w, const std::string& name, const std::string& json);
} // namespace outpost::testing
