#pragma once

#include <memory>
#include <string>

#include "support/gl_window.h"
#include "support/worlds.h"

namespace pelorin::test {

// Starts the scene model and the processes, and shuts them down when the process ends.
void startRenderer();

// A VRML 2.0 world in a window of its own, with textures on. A framed world is seen from the front.
class Stage {
public:
    explicit Stage(const std::string& text, int width = 100, int height = 100);

    // Puts another world in its place.
    void load(const std::string& text);

    // Advances the world and draws it.
    void draw(double seconds = 0);
    Picture frame(double seconds = 0) {
        draw(seconds);
        return window.picture();
    }

    WorldState& state() const { return world->state(); }

    GLWindow window;
    std::unique_ptr<VRWorld> world;
};

}  // namespace pelorin::test
