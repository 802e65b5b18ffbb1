/*
 * Works out from where a world is seen and sets OpenGL's matrices to match. A measuring pass
 * gathers the shapes' bounds in world coordinates; when it ends, their centre and size are kept
 * and the view distance is derived from them. That distance then places the camera and scales both
 * clipping planes. A camera of the file may change the field of view and raise the distance.
 */
#include "vrml1/view.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "math/gl_state.h"
#include "math/perspective.h"

namespace pelorin {
namespace {

// The clipping planes, as multiples of the view distance.
constexpr float NEAR_FACTOR = 0.001f;
constexpr float FAR_FACTOR = 10;
constexpr float FILE_CAMERA_FAR_FACTOR = 100;

constexpr uint8_t DRAG_MODE = 1;
constexpr uint8_t DRAG_BUTTON = 0;
constexpr float DRAG_ANGLE_PER_PIXEL = 0.01f;
enum MouseAction : uint8_t { PRESS = 2, RELEASE = 3, MOVE = 4 };

}  // namespace

void V1View::reset() {
    v1ViewDistance = V1_DEFAULT_VIEW_DISTANCE;
    v1FieldOfView = V1_DEFAULT_FIELD_OF_VIEW;
    isMeasured_ = false;
}

void V1View::setV1Aspect(float aspect) {
    v1Aspect = aspect;
    // Before a world is measured there is no size to frame, so the aspect is just kept.
    if (isMeasured_) frameWorld();
}

void V1View::setV1ViewRotation(float angleX, float angleY) {
    v1ViewAngleX = angleX;
    v1ViewAngleY = angleY;
}

void V1View::measureV1World(bool begin) {
    v1BoundsPass = begin;
    if (begin) {
        v1Bounds = {};
        // A camera of the file must be able to set its field of view during this pass, because
        // frameWorld uses it at the end. The flag stays on afterwards.
        v1UseFileCamera = true;
        return;
    }
    // A world that reported no bounds gets zero size at the origin, and frameWorld then falls back
    // on V1_MIN_VIEW_DISTANCE.
    v1WorldCenter = v1Bounds.isEmpty() ? GLVector() : v1Bounds.centre();
    v1WorldSize = v1Bounds.isEmpty() ? GLVector() : v1Bounds.size();
    isMeasured_ = true;
    frameWorld();
}

void V1View::frameWorld() {
    const float distance = framingDistance();
    // Zero, infinity and NaN aren't normal numbers, so a world without extent or a field of view
    // of 0 can't spoil the projection.
    v1ViewDistance = std::isnormal(distance) && distance > 0 ? distance : V1_MIN_VIEW_DISTANCE;
}

// Far enough for the world's box to fit the view however it is turned: the sphere round the box fits the width, and
// the box seen from the front the height. A wide window leaves a margin beside the world, growing with the width.
float V1View::framingDistance() const {
    const double x = v1WorldSize.x / 2, y = v1WorldSize.y / 2, z = v1WorldSize.z / 2;
    // A cube of side 2 at aspect 1 and the default angle needs 1.414 / 0.383 = 3.70 for the height
    // and 1.732 / 0.383 = 4.53 for the width, so the distance is 4.53. At aspect 2 the margin
    // would be 1.5.
    const double halfHeightAngle = v1FieldOfView / 2;
    const double toFitHeight = std::hypot(y, z) / std::sin(halfHeightAngle);
    const double toFitWidth = std::hypot(x, y, z) / std::sin(widthHalfAngle(halfHeightAngle, v1Aspect));
    const double margin = std::max(1.0, (1 + v1Aspect) / 2.0);
    return static_cast<float>(margin * std::max(toFitHeight, toFitWidth));
}

void V1View::addV1BoundsPoint(const GLMatrix& modelView, float x, float y, float z) {
    accumulateV1Bounds(modelView, {x, y, z});
}

// One point at infinity would take the whole world out of sight.
void V1View::accumulateV1Bounds(const GLMatrix& modelView, const GLVector& point) {
    const GLVector p = modelView.transformPoint(point);
    if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) v1Bounds.extend(p);
}

void V1View::addV1BoundsBox(const BoundingBox& box) {
    if (box.isEmpty()) return;
    const GLMatrix modelView = currentModelView();
    for (const GLVector& corner : box.corners()) accumulateV1Bounds(modelView, corner);
}

void V1View::loadProjection(float farFactor) const {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // At distance 10 the near plane lies at 0.01, and the far plane at 100, or at 1000 for a
    // camera of the file.
    gluPerspective(toDegrees(v1FieldOfView), v1Aspect, v1ViewDistance * NEAR_FACTOR, v1ViewDistance * farFactor);
    // The callers' matrix calls that follow rely on this mode.
    glMatrixMode(GL_MODELVIEW);
}

void V1View::setupV1Camera() const {
    loadProjection(FAR_FACTOR);
    glLoadIdentity();
    // While measuring, the model-view matrix starts as the identity, so the bounds come out in
    // world coordinates, free of the camera.
    if (v1BoundsPass) return;
    glTranslatef(0, 0, -v1ViewDistance);
    glRotatef(v1ViewAngleX, 1, 0, 0);
    glRotatef(v1ViewAngleY, 0, 1, 0);
    // OpenGL applies the last call first: the centre moves to the origin, the world turns about y
    // and then x, and is pushed away from the eye.
    translateBy(-v1WorldCenter);
}

void V1View::useCameraLens(float heightAngle, float focalDistance) {
    v1FieldOfView = heightAngle;
    // A short focal distance can't pull the far plane into the world: with 50 framed and 5 given,
    // 50 stays.
    v1ViewDistance = std::max(v1ViewDistance, focalDistance);
    loadProjection(FILE_CAMERA_FAR_FACTOR);
}

void V1View::dragV1View(uint8_t button, uint8_t action, int x, int y) {
    if (mouseMode != DRAG_MODE) return;
    if (action == PRESS && button == DRAG_BUTTON) {
        // A new press keeps the angles reached so far.
        drag = {true, static_cast<float>(x), static_cast<float>(y), drag.angles};
    } else if (action == RELEASE && button == DRAG_BUTTON) {
        drag.isActive = false;
    } else if (action == MOVE && drag.isActive) {
        drag.angles[0] -= DRAG_ANGLE_PER_PIXEL * (static_cast<float>(x) - drag.pressX);
        drag.angles[1] -= DRAG_ANGLE_PER_PIXEL * (static_cast<float>(y) - drag.pressY);
    }
}

}  // namespace pelorin
