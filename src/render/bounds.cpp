/*
 * Works out where boxes lie and whether they can be seen. Points and corners are carried through a
 * matrix and then extend one of two boxes in the world state: the one being accumulated, or the
 * scene's. For the view test a sphere stands in for the box, so one centre and one radius are
 * enough. isBoxVisible() and the drawing functions use the matrix that OpenGL holds at the call,
 * so they must run while the right one is in place.
 */
#include "render/bounds.h"

#include "math/gl_state.h"
#include "render/viewer_state.h"
#include "vrml2/node_fields.h"

namespace pelorin {
namespace {

bool hasChangingField(VRNode& node) {
    for (size_t i = 0; i < node.fields.size(); ++i) {
        if (node.getField(node.fields[i].name(), false)->mayChange) return true;
    }
    return false;
}

void drawThroughCorners(GLenum mode, const BoundingBox& box, std::initializer_list<int> path) {
    const auto corners = box.corners();
    const Primitive lines(mode);
    for (const int corner : path) glVertex3fv(corners[corner].data());
}

// The radius of the sphere round the whole box once the matrix has acted on it: the distance from the centre to the
// farthest corner. A scale that is not the same along every axis, after a rotation, moves corners unequally far.
// Opposite corners lie equally far, so four of the eight tell.
float transformedRadius(const GLMatrix& modelView, const GLVector& halfSize) {
    const GLVector origin = modelView.translation();
    const GLVector& h = halfSize;
    float radius = 0;
    // Without scaling, a half size of (3, 4, 0) gives a radius of 5.
    for (const GLVector& corner : {h, GLVector(-h.x, h.y, h.z), GLVector(h.x, -h.y, h.z), GLVector(h.x, h.y, -h.z)}) {
        radius = std::max(radius, modelView.transformPoint(corner).distance(origin));
    }
    return radius;
}

}  // namespace

// All the corners are needed, since after a rotation any of them may be the outermost. The result
// lies along the axes and can be larger than the turned box.
void accumulateTransformedBox(const GLMatrix& transform, const BoundingBox& box) {
    for (const GLVector& corner : box.corners()) accumulatePoint(transform.transformPoint(corner));
}

std::optional<BoundingBox> givenBox(const VRSFVec3f& center, const VRSFVec3f* size) {
    // A side of 0 is accepted, while one that is no number fails the comparison and so gives no
    // box.
    const auto isLength = [](float side) { return side >= 0; };
    if (!size || !std::all_of(size->value.begin(), size->value.end(), isLength)) return std::nullopt;
    return BoundingBox::around(center.value, size->value);
}

void markBoxRestless() {
    currentViewer->boxRestless = true;
}

void markBoxRestlessIfDriven(VRNode& node) {
    const auto* coord = findField<VRSFNode>(node, "coord");
    // The coordinates may be shared through USE, so the fields to look at are those of the node it
    // stands for.
    if (hasChangingField(node) || (coord && coord->node && hasChangingField(coord->node->resolveUse()))) {
        markBoxRestless();
    }
}

void extendSceneBox(const GLMatrix& transform, const GLVector& point) {
    BoundingBox box{currentWorldState->sceneMin, currentWorldState->sceneMax};
    box.extend(transform.transformPoint(point));
    currentWorldState->sceneMin = box.min;
    currentWorldState->sceneMax = box.max;
}

void addToSceneBox(const BoundingBox& box) {
    const GLMatrix modelView = currentModelView();
    for (const GLVector& corner : box.corners()) extendSceneBox(modelView, corner);
}

bool isBoxInFrustum(const GLMatrix& modelView, const GLVector& centre, const GLVector& halfSize) {
    const WorldState& state = *currentWorldState;
    const GLVector middle = modelView.transformPoint(centre);
    const float radius = transformedRadius(modelView, halfSize);
    const double farPlane = clippingInUse(state, *currentViewer).farPlane;
    // The view looks along negative z. A sphere with its middle at z 5 and a radius of 3 ends at
    // 2, wholly behind the eye.
    if (middle.z - radius > 0 || middle.z + radius < -farPlane) return false;

    // Taken at the depth of the middle: at z -10 with a tangent of 0.5 it is 5.
    const float halfHeight = std::abs(middle.z) * state.tanHalfFov;
    return halfHeight * state.aspect + radius > std::abs(middle.x) && halfHeight + radius > std::abs(middle.y);
}

bool isBoxVisible(const BoundingBox& box) {
    const bool visible = isBoxInFrustum(currentModelView(), box.centre(), box.size() * 0.5f);
    ++(visible ? currentWorldState->visibleCount : currentWorldState->culledCount);
    return visible;
}

void drawBox(const BoundingBox& box) {
    // Lit lines would not show the colour that the caller has set with glColor.
    glDisable(GL_LIGHTING);
    // One unbroken line along all twelve edges, going back over 1-5, 2-6 and 3-7 to avoid a second
    // strip. It relies on corners 0 to 3 going round one face and 4 to 7 round the opposite one in
    // the same order.
    drawThroughCorners(GL_LINE_STRIP, box, {0, 1, 2, 3, 0, 4, 5, 1, 5, 6, 2, 6, 7, 3, 7, 4});
    glEnable(GL_LIGHTING);
}

void drawSceneBox() {
    glColor3f(1, 1, 1);
    drawBox({currentWorldState->sceneMin, currentWorldState->sceneMax});
}

}  // namespace pelorin
