/*
 * Multiplies a Transform's or Billboard's own matrix onto the model-view matrix, renders the
 * children and restores the matrix. The same applyTransform also serves GroupProcess when it
 * carries a measured box over to the parent's coordinates.
 */
#include "render/groups/transforms.h"

#include "math/gl_state.h"
#include "render/bounds.h"
#include "render/local_eye.h"

namespace pelorin {
namespace {

void faceScreen(const GLVector& toEye, const GLVector& viewerUp) {
    const GLVector z = unitOrZero(toEye), y = unitOrZero(viewerUp), x = unitOrZero(y.cross(z));
    glMultMatrixf(GLMatrix(x.x, y.x, z.x, 0, x.y, y.y, z.y, 0, x.z, y.z, z.z, 0, 0, 0, 0, 1).m.data());
}

// Expects a unit axis. For axis 0 1 0 and an eye towards +x, side is 0 0 -1 and the cosine 0, so
// the turn is +90 degrees and brings +z round to +x. The clamp keeps rounding from pushing acos
// out of its range.
void turnAbout(const GLVector& axis, const GLVector& toEye) {
    const GLVector side = unitOrZero(axis.cross(toEye));
    const float angle = std::acos(std::clamp(side.cross(axis).z, -1.0f, 1.0f));
    rotateBy({axis.x, axis.y, axis.z, side.z > 0 ? -angle : angle});
}

}  // namespace

void TransformRenderData::bind(VRNode& node) {
    GroupRenderData::bind(node);
    translation = givenField<VRSFVec3f>(node, "translation");
    center = givenField<VRSFVec3f>(node, "center");
    rotation = givenField<VRSFRotation>(node, "rotation");
    scaleOrientation = givenField<VRSFRotation>(node, "scaleOrientation");
    scale = givenField<VRSFVec3f>(node, "scale");
}

// GL applies the last call to a point first, so this reads backwards. With center 1 0 0 and scale
// 2 2 2, the point 2 0 0 moves to 1 0 0, grows to 2 0 0 and ends at 3 0 0.
void TransformRenderData::apply() const {
    if (translation) translateBy(translation->value);
    if (center) translateBy(center->value);
    if (rotation) rotateBy(rotation->value);
    if (scaleOrientation) rotateBy(scaleOrientation->value);
    if (scale) scaleBy(scale->value);
    if (scaleOrientation) {
        const auto [x, y, z, angle] = scaleOrientation->value;
        rotateBy({x, y, z, -angle});
    }
    if (center) translateBy(-GLVector(center->value));
}

void TransformProcess::render(VRNode& node) {
    if (renderPass == PASS_STOP) return;
    TransformRenderData& data = dataOf(node);
    if (renderPass == PASS_DRAW && currentWorldState->accumulateBox) markBoxRestlessIfDriven(node);
    // Nothing looks at the matrix on a mere walk.
    if (data.isIdentity() || renderPass == PASS_WALK) return renderChildren(node, data);

    const SavedModelView saved;
    data.apply();
    renderChildren(node, data);
}

void BillboardProcess::render(VRNode& node) {
    if (renderPass == PASS_STOP) return;
    // The turn depends on the eye, so a box measured once must not decide later whether an
    // enclosing group is in view.
    if (renderPass == PASS_DRAW) markBoxRestless();

    const SavedModelView saved;
    applyTransform(node);
    // Named in full, since a plain render would call this override again.
    GroupProcess::render(node);
}

void BillboardProcess::applyTransform(VRNode& node) const {
    const std::optional<LocalEye> eye = findLocalEye();
    if (!eye) return;

    const GLVector axis = fieldOf<VRSFVec3f>(node, "axisOfRotation").value;
    if (axis == GLVector()) {
        // Up is +y in eye space; the matrix brings it into the node's own coordinates, where toEye
        // is given.
        faceScreen(eye->position, rotateByMatrix(eye->fromEyeSpace, {0, 1, 0}));
    } else {
        turnAbout(unitOrZero(axis), eye->position);
    }
}

}  // namespace pelorin
