// Many instances, two at a time, through everything that a page can do to them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "support/gl_window.h"
#include "support/scratch_file.h"
#include "tests/host/plugin_harness.h"

namespace pelorin::test {
namespace {

constexpr int ROUNDS = 200;

class EnduranceTest : public testing::Test {
protected:
    EnduranceTest() {
        std::filesystem::create_directory(root_ / "Temp");
        // Set before the harness loads the plug-in, so that temporary files land where the test
        // can look for leftovers.
        setenv("TMPDIR", (root_ / "Temp").c_str(), 1);
    }

    std::string fixture(const std::string& name, const std::string& content) const {
        std::ofstream(root_ / name) << content;
        return (root_ / name).string();
    }

    ScratchFolder scratch_{"Endurance"};
    const std::filesystem::path root_ = scratch_.path();
};

TEST_F(EnduranceTest, TwoHundredRoundsLeaveNoThreadDescriptorOrFileBehind) {
    { const GLWindow driver(8, 8); }  // the graphics driver's own threads come with its first context
    // Threads are counted before the harness exists and again after unloading, so what the plug-in
    // starts has to be gone by then.
    const int threads = threadCount();
    PluginHarness harness;
    // The harness is still there at the last count, so the descriptors it opens for itself belong
    // to the starting value.
    const int descriptors = descriptorCount();
    const std::string part = fixture("part.wrl", "#VRML V2.0 utf8\nShape { geometry Box {} }\n");
    const std::string world = fixture("world.wrl",
                                      "#VRML V2.0 utf8\nInline { url \"part.wrl\" }\n"
                                      "Inline { url \"held.wrl\" }\nDEF C TimeSensor { loop TRUE }\n");
    const std::string broken = fixture("broken.wrl", "nothing to see\n");
    harness.setResponder([&](const std::string& url) {
        // A held request goes back to the queue each time it is looked at, so it is still open
        // when its instance is destroyed.
        return url.ends_with("held.wrl") ? Answer{Answer::HOLD, {}} : Answer{Answer::DELIVER, part};
    });

    for (int round = 0; round < ROUNDS; ++round) {
        auto& one = harness.open({{0, 0}, {80, 60}});
        auto& two = harness.open({{80, 0}, {80, 60}});
        harness.deliver(one, "http://test.invalid/" + std::to_string(round) + "/world.wrl", world.c_str());
        // Rounds 0, 3, 6 and so on load the good world in both instances; the others give the
        // second one the broken file.
        harness.deliver(two, "http://test.invalid/broken.wrl", round % 3 ? broken.c_str() : world.c_str());
        harness.frameAfter(one, 2);
        // Sizes run from 40 by 30 up to 89 by 69.
        harness.place(two, {{80, 0}, {40 + round % 50, 30 + round % 40}});
        harness.show(one, false);
        harness.frameAfter(two, 2);
        harness.show(one, true);
        // In even rounds the destruction follows the showing at once, without waiting for a frame.
        if (round % 2) harness.frameAfter(one, 1);
        harness.destroy(round % 2 ? one : two);  // with "held.wrl" still on its way
        harness.destroy(round % 2 ? two : one);
        ASSERT_LE(threadCount(), threads + 2) << "round " << round;  // the rendering threads of two frames
    }
    EXPECT_TRUE(harness.unload());
    EXPECT_EQ(descriptorCount(), descriptors);
    EXPECT_EQ(threadCount(), threads);
    EXPECT_TRUE(std::filesystem::is_empty(root_ / "Temp"));
}

}  // namespace
}  // namespace pelorin::test
