// Reads the input as a VRML 2.0 world, and advances and draws a few frames of it. The world can fetch itself as
// "self.wrl", and a picture as "picture.ppm".
#include <GL/gl.h>

#include <cstdint>
#include <iterator>

#include "platform/runtime/files.h"
#include "support/stage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelorin;
    constexpr const char* FILE_NAME = "fuzzed.wrl";
    constexpr double FRAME_TIMES[] = {2.25, 0.5, 1};
    static const test::GLWindow window(16, 16);
    test::startRenderer();

    test::FakeSite site;
    site.serve("self.wrl", {reinterpret_cast<const char*>(data), size});
    site.serve("picture.ppm", "P6 1 1 255\nabc");
    writeWholeFile(FILE_NAME, MEMORY_FILE_MODE, {data, size});

    VRWorld world;
    if (!world.load(FILE_NAME, test::SITE + FILE_NAME)) return 0;
    // A whole allowance would make the inputs that spend it too slow to be worth having.
    world.state().repeatedVisits = MAX_REPEATED_VISITS_AFTER_EXCESS;
    world.setTextures(true);
    world.setShowBounds(size % 4 == 0);
    world.setNormalLength(size % 4 == 1);
    for (int frame = 0; frame < std::ssize(FRAME_TIMES); ++frame) {
        // Some worlds are seen from their viewpoints first and then framed, as a user may switch.
        if (frame == 1) world.setUseViewpoints(size % 3 != 0);
        world.setRotation(15, 40.0 * frame);
        world.advance(FRAME_TIMES[frame]);
        world.render();
    }
    glFinish();
    return 0;
}
