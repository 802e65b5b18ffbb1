// Reads the input as a VRML 1.0 world and draws a few frames of it.
#include <GL/gl.h>

#include <cstdint>

#include "platform/runtime/files.h"
#include "support/gl_window.h"
#include "vrml1/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelorin;
    constexpr const char* FILE_NAME = "fuzzed.wrl";
    constexpr int FRAMES = 3;
    // A whole budget would make the inputs that spend it too slow to be worth having.
    constexpr V1Budget BUDGET{.visits = 5'000, .vertices = 50'000};
    static const test::GLWindow window(16, 16);

    writeWholeFile(FILE_NAME, MEMORY_FILE_MODE, {data, size});
    V1World world(BUDGET);
    world.load(FILE_NAME);
    removeFile(FILE_NAME);

    for (int frame = 0; frame < FRAMES; ++frame) {
        world.view.setV1FrameTime(0.1f);
        world.view.setV1ViewRotation(15, 40.0f * static_cast<float>(frame));
        world.view.setV1UseFileCamera(frame != 1);
        world.render();
    }
    glFinish();
    return 0;
}
