/*
 * Carries the state of one traversal: a stack for each kind of property, and a budget that stops
 * the walk. Nodes enter through visit, which counts them and their nesting, and leave marks with
 * addElement. Each mark bears the depth of the Separator it was added in, and by that pop knows
 * which to drop.
 */
#include "vrml1/state.h"

#include <algorithm>
#include <cstdio>

#include "platform/runtime/scoped.h"
#include "vrml1/node.h"

namespace pelorin {
namespace {

// In the order of V1Stack, whose values index it.
constexpr const char* STACK_NAMES[] = {
    "Camera", "Coordinate3", "Light",    "MaterialBinding",        "Material",           "NormalBinding",
    "Normal", "ShapeHints",  "Texture2", "Texture2Transformation", "TextureCoordinate2", "Transformation"};

// In the order of V1Element::Type.
constexpr const char* ELEMENT_TYPE_NAMES[] = {
    "Unknown",   "OrthographicCamera", "PerspectiveCamera", "DirectionalLight", "PointLight",
    "SpotLight", "NoOpTransform",      "MatrixTransform",   "Rotation",         "Scale",
    "Transform", "Translation"};

}  // namespace

void V1Element::print() const {
    std::printf("\t\tElement of type %s\n", ELEMENT_TYPE_NAMES[type]);
}

bool V1State::visit(V1Node& node) {
    if (budget_.isSpent() || visitDepth_ >= MAX_V1_TRAVERSAL_DEPTH) {
        hasSkippedNodes_ = true;
        return false;
    }
    --budget_.visits;
    // The depth goes back when the visit ends, while the spent visit stays counted.
    const ScopedValue deeper(visitDepth_, visitDepth_ + 1);
    node.traverse(*this);
    return true;
}

V1State::Stacks V1State::pop() {
    // The depth goes down first, so what was added inside the Separator now lies deeper: leaving
    // depth 2 drops the marks stamped 2 and keeps those stamped 1.
    --depth_;
    Stacks shrunk;
    for (size_t stack = 0; stack < stacks_.size(); ++stack) {
        auto& elements = stacks_[stack];
        while (!elements.empty() && elements.back().depth > depth_) {
            elements.pop_back();
            shrunk.set(stack);
        }
    }
    return shrunk;
}

void V1State::addElement(V1Stack stack, V1Element element) {
    // Replaces whatever depth the caller gave.
    element.depth = depth_;
    elementsOf(stack).push_back(element);
}

void V1State::print() const {
    std::puts("Traversal state:");
    for (size_t stack = 0; stack < stacks_.size(); ++stack) {
        const auto& elements = stacks_[stack];
        std::printf("\tStack [%2zu] (%s):\n", stack, STACK_NAMES[stack]);
        std::for_each(elements.rbegin(), elements.rend(), [](const V1Element& element) { element.print(); });
        if (elements.empty()) std::puts("\t\tNULL");
    }
}

}  // namespace pelorin
