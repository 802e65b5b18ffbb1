/*
 * Puts a VRML world into a GL window and steps and draws it, with the renderer started once for
 * the whole process.
 */
#include "support/stage.h"

#include "render/processes.h"

namespace pelorin::test {

void startRenderer() {
    struct Processes {
        Processes() { initProcesses(); }
        ~Processes() { termProcesses(); }
    };
    // Statics are destroyed in reverse order of their completion. As the scene model is started
    // first, the processes end before it does.
    startSceneModel();
    static const Processes processes;
}

Stage::Stage(const std::string& text, int width, int height) : window(width, height) {
    startRenderer();
    load(text);
}

void Stage::load(const std::string& text) {
    // The old world is gone before the next is loaded, so the two never exist together.
    world.reset();
    world = loadWorld(text);
    world->setAspect(static_cast<double>(window.width) / window.height);
    world->setTextures(true);
}

void Stage::draw(double seconds) {
    world->advance(seconds);
    world->render();
}

}  // namespace pelorin::test
