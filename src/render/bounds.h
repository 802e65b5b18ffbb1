// Bounding boxes: measuring them, testing them against the view, and drawing them.
#pragma once

#include <optional>

#include "math/bounding_box.h"
#include "math/gl_matrix.h"
#include "render/frame.h"
#include "vrml2/value_fields.h"

namespace pelorin {

// The box that geometry extends while WorldState::accumulateBox is set, in the coordinates of the group being measured.
inline BoundingBox accumulatedBox() {
    return {currentWorldState->boxMin, currentWorldState->boxMax};
}

inline void setAccumulatedBox(const BoundingBox& box) {
    currentWorldState->boxMin = box.min;
    currentWorldState->boxMax = box.max;
}

inline void accumulatePoint(const GLVector& point) {
    BoundingBox box = accumulatedBox();
    box.extend(point);
    setAccumulatedBox(box);
}

void accumulateTransformedBox(const GLMatrix& transform, const BoundingBox& box);

// The box that a node's bboxCenter and bboxSize give, if they do. A size of -1 -1 -1 says that there is none.
std::optional<BoundingBox> givenBox(const VRSFVec3f& center, const VRSFVec3f* size);

// Tells the groups being measured that what they hold may move, so that their boxes must not be used for culling.
void markBoxRestless();
// Does so if an event can change a field of the node, or of the node that holds its coordinates.
void markBoxRestlessIfDriven(VRNode& node);

// The scene's box, from which a world without a Viewpoint is framed.
void extendSceneBox(const GLMatrix& transform, const GLVector& point);
void addToSceneBox(const BoundingBox& box);

// Tests the sphere round the box against the view, but not against the near plane.
bool isBoxInFrustum(const GLMatrix& modelView, const GLVector& centre, const GLVector& halfSize);
// The same under the current model-view matrix; counts the box as visible or culled.
bool isBoxVisible(const BoundingBox& box);

// Wire frames. Both leave lighting on.
void drawBox(const BoundingBox& box);
void drawSceneBox();

}  // namespace pelorin
