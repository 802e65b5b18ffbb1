/*
 * Loads a world, measures it with one unseen frame, and draws it on request. Each frame walks the
 * graph with a new V1State and a copy of the budget, so no frame uses up the next one's.
 */
#include "vrml1/world.h"

#include "math/gl_state.h"
#include "platform/runtime/files.h"
#include "vrml1/diagnostics.h"
#include "vrml1/reader.h"

namespace pelorin {

void V1World::load(const IString& fileName) {
    resetV1World();
    view.setV1Active(true);
    const File file = openFile(fileName, "r");
    if (!file) return;
    V1Input in(registries_, file.get());
    V1Reader::read(in, root_);
    if (root_) measure();
}

void V1World::resetV1World() {
    root_ = nullptr;
    registries_.releaseAll();
    view.reset();
    budget_ = fullBudget_;
    hasPostedLimit_ = false;
}

// Nobody sees this frame, so it fills no pixels.
void V1World::measure() {
    const SavedAttributes saved(GL_SCISSOR_BIT);
    // An empty scissor box holds back glClear too, so the picture in the window survives the
    // measuring.
    glScissor(0, 0, 0, 0);
    glEnable(GL_SCISSOR_TEST);
    view.measureV1World(true);
    render();
    view.measureV1World(false);
}

void V1World::render() {
    if (!root_) return;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const SavedAttributes saved;
    view.setupV1Camera();
    V1State state(view, registries_, budget_);
    state.visit(*root_);
    if (state.hasSkippedNodes()) noteLimits(state);
}

void V1World::noteLimits(const V1State& state) {
    if (state.isBudgetSpent()) {
        // Later frames get the smaller budget until the world is reset. A world that is merely too
        // deep keeps its full one.
        budget_ = {fullBudget_.visits / V1_OVERSIZED_WORLD_DIVISOR, fullBudget_.vertices / V1_OVERSIZED_WORLD_DIVISOR};
    }
    // Posts once per world, not once per frame.
    if (!std::exchange(hasPostedLimit_, true)) {
        V1DebugError::post("V1World::render", "The world is too deep or too large to be drawn whole");
    }
}

}  // namespace pelorin
