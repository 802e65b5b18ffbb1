#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "vrml1/input_limits.h"

namespace pelorin {

class V1Node;
class V1Registries;
class V1View;

inline constexpr float V1_DEFAULT_CREASE_ANGLE = 0.5f;
// The canvas's headlight, counted from GL_LIGHT0. The file's lights leave it as the canvas set it.
inline constexpr int V1_HEADLIGHT = 0;

enum class V1Stack : uint8_t {
    CAMERA,
    COORDINATE3,
    LIGHT,
    MATERIAL_BINDING,
    MATERIAL,
    NORMAL_BINDING,
    NORMAL,
    SHAPE_HINTS,
    TEXTURE2,
    TEXTURE2_TRANSFORMATION,
    TEXTURE_COORDINATE2,
    TRANSFORMATION,
    COUNT
};

// The mark that a property node leaves on a stack.
struct V1Element {
    enum Type : uint8_t {
        UNKNOWN,
        ORTHOGRAPHIC_CAMERA,
        PERSPECTIVE_CAMERA,
        DIRECTIONAL_LIGHT,
        POINT_LIGHT,
        SPOT_LIGHT,
        NO_OP_TRANSFORM,
        MATRIX_TRANSFORM,
        ROTATION,
        SCALE,
        TRANSFORM,
        TRANSLATION
    };

    V1Node* data = nullptr;
    Type type = UNKNOWN;
    int depth = -1;

    void print() const;
};

// The work that one traversal may do.
struct V1Budget {
    int64_t visits = MAX_V1_FRAME_VISITS;
    int64_t vertices = MAX_V1_FRAME_VERTICES;

    bool isSpent() const { return visits <= 0 || vertices <= 0; }
};

// What one traversal carries from node to node.
class V1State {
public:
    V1State(V1View& worldView, V1Registries& worldRegistries, const V1Budget& budget = {})
        : view(worldView), registries(worldRegistries), budget_(budget) {}

    // Traverses the node; false when it lies too deep or the budget is spent, which holds for its later siblings too.
    bool visit(V1Node& node);
    void countVertices(size_t count) { budget_.vertices -= static_cast<int64_t>(count); }
    bool isBudgetSpent() const { return budget_.isSpent(); }
    bool hasSkippedNodes() const { return hasSkippedNodes_; }

    using Stacks = std::bitset<static_cast<size_t>(V1Stack::COUNT)>;

    // A Separator begins, and ends: the elements added in between go. The answer has the stacks that lost any.
    void push() { ++depth_; }
    Stacks pop();

    void addElement(V1Stack stack, V1Element element);
    void popElement(V1Stack stack) { elementsOf(stack).pop_back(); }
    size_t elementCount(V1Stack stack) { return elementsOf(stack).size(); }

    // The node of that class that is in force, or null. Only for classes that have a stack to themselves.
    template <class Node>
    Node* top() {
        const auto& elements = elementsOf(Node::STACK);
        return elements.empty() ? nullptr : static_cast<Node*>(elements.back().data);
    }

    // To the standard output.
    void print() const;

    V1View& view;
    V1Registries& registries;

    // Set by ShapeHints. The Separator that holds the ShapeHints puts back the vertex order and the culling, while
    // the crease angle holds for the rest of the traversal.
    bool v1CounterClockwise = true;
    bool v1Solid = false;  // back faces are culled, and lit on one side only
    float v1CreaseAngle = V1_DEFAULT_CREASE_ANGLE;
    // Round shapes are otherwise drawn as lines.
    bool v1Filled = true;
    // Counted from GL_LIGHT0; the file's lights take the numbers above the headlight's.
    int v1NextLight = V1_HEADLIGHT + 1;

private:
    std::vector<V1Element>& elementsOf(V1Stack stack) { return stacks_[static_cast<size_t>(stack)]; }

    std::array<std::vector<V1Element>, static_cast<size_t>(V1Stack::COUNT)> stacks_;
    int depth_ = 0;       // in Separators
    int visitDepth_ = 0;  // in nodes
    V1Budget budget_;
    bool hasSkippedNodes_ = false;
};

}  // namespace pelorin
