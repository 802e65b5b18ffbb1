#pragma once

#include "platform/runtime/strings.h"
#include "vrml1/registries.h"
#include "vrml1/state.h"
#include "vrml1/view.h"

namespace pelorin {

// One VRML 1.0 world with all that belongs to it; worlds share nothing. It holds no OpenGL objects, so it may be drawn
// in any context and destroyed without one.
class V1World {
public:
    explicit V1World(const V1Budget& budget = {}) : fullBudget_(budget), budget_(budget) {}

    // Replaces the world with that of the file, and measures it by drawing it once into the current context. Errors are
    // posted, and whatever was read before them is kept.
    void load(const IString& fileName);
    void resetV1World();

    // Clears and draws; does nothing while there is no root.
    void render();

    // Null unless at least one node was read.
    V1Node* root() const { return root_; }

    V1View view;

private:
    void measure();
    void noteLimits(const V1State& state);

    V1Registries registries_;
    V1Node* root_ = nullptr;
    V1Budget fullBudget_, budget_;
    bool hasPostedLimit_ = false;
};

}  // namespace pelorin
