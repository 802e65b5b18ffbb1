// Reads the input as a VRML 2.0 world, and advances and draws a few frames of it. The world can fetch itself as
// "self.wrl", and a picture as "picture.ppm". A world in another window, with a PROTO and a route, stays loaded
// throughout and must go on being drawn as it was, since the worlds of a process share their node types and processes.
#include <GL/gl.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <span>
#include <string_view>

#include "platform/runtime/files.h"
#include "support/stage.h"

namespace pelorin::test {
namespace {

constexpr const char* FILE_NAME = "fuzzed.wrl";

void show(std::span<const uint8_t> content) {
    const std::string_view text(reinterpret_cast<const char*>(content.data()), content.size());
    constexpr double FRAME_TIMES[] = {2.25, 0.5, 1};
    static GLWindow window(16, 16);
    window.makeCurrent();
    FakeSite site;
    site.serve("self.wrl", text);
    site.serve("picture.ppm", "P6 1 1 255\nabc");
    writeWholeFile(FILE_NAME, MEMORY_FILE_MODE, content);

    VRWorld world;
    if (!world.load(FILE_NAME, SITE + FILE_NAME)) return;
    // A whole allowance would make the inputs that spend it too slow to be worth having.
    world.state().repeatedVisits = MAX_REPEATED_VISITS_AFTER_EXCESS;
    world.setTextures(true);
    world.setShowBounds(text.size() % 4 == 0);
    world.setNormalLength(text.size() % 4 == 1);
    for (int frame = 0; frame < std::ssize(FRAME_TIMES); ++frame) {
        // Some worlds are seen from their viewpoints first and then framed, as a user may switch.
        if (frame == 1) world.setUseViewpoints(text.size() % 3 != 0);
        world.setRotation(15, 40.0 * frame);
        world.advance(FRAME_TIMES[frame]);
        world.render();
    }
    glFinish();
}

class Bystander {
public:
    // The clock starts two seconds before the sensors do.
    Bystander() : world_(loadWorld(TEXT)) { world_->advance(2); }

    void check() {
        window_.makeCurrent();
        world_->advance(FRAME_TIME);
        world_->render();
        if (!window_.picture().centre().isNear(RED)) std::abort();
    }

private:
    // Red only once the route has run.
    static constexpr const char* TEXT =
        "PROTO Tile [ field SFNode look NULL ] { Shape { appearance IS look geometry Box { size 100 100 1 } } }"
        " Viewpoint { position 0 0 10 }"
        " Tile { look Appearance { material DEF Look Material { diffuseColor 0 0 0 emissiveColor 0 0 1 } } }"
        " DEF Clock TimeSensor { loop TRUE } DEF Red ColorInterpolator { key [ 0 1 ] keyValue [ 1 0 0, 1 0 0 ] }"
        " ROUTE Clock.fraction_changed TO Red.set_fraction ROUTE Red.value_changed TO Look.emissiveColor";

    static constexpr double FRAME_TIME = 0.25;

    GLWindow window_{8, 8};
    std::unique_ptr<VRWorld> world_;
};

}  // namespace
}  // namespace pelorin::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelorin::test;
    startRenderer();
    static Bystander bystander;
    show({data, size});
    bystander.check();
    return 0;
}
