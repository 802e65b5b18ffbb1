#pragma once

#include <cstdint>

#include "math/bounding_box.h"
#include "math/gl_matrix.h"

namespace pelorin {

inline constexpr float V1_DEFAULT_FIELD_OF_VIEW = 0.785398f;
inline constexpr float V1_DEFAULT_VIEW_DISTANCE = 10;
// For a world without extent, from which no distance can be worked out.
inline constexpr float V1_MIN_VIEW_DISTANCE = 1;

// How one VRML 1.0 world is framed and seen.
class V1View {
public:
    // Forgets what the last world set, and keeps what the canvas did.
    void reset();

    void setV1Active(bool active) { v1Active = active; }
    void setV1UseFileCamera(bool use) { v1UseFileCamera = use; }
    // A measured world is framed again for the new shape of the window.
    void setV1Aspect(float aspect);
    void setV1ViewRotation(float angleX, float angleY);

    // The shapes of a frame drawn between (true) and (false) report their bounds, and these settle the view.
    void measureV1World(bool begin);
    void addV1BoundsPoint(const GLMatrix& modelView, float x, float y, float z);
    void accumulateV1Bounds(const GLMatrix& modelView, const GLVector& point);
    // All eight corners, under OpenGL's model-view matrix. An empty box adds nothing.
    void addV1BoundsBox(const BoundingBox& box);

    // The camera that turns the world about its centre.
    void setupV1Camera() const;
    // The projection of a camera of the file. It also holds for the frames after this one.
    void useCameraLens(float heightAngle, float focalDistance);

    // These keep their values, and change nothing in the picture.
    void setV1FrameTime(float seconds) { frameTime = seconds; }
    void setV1MouseMode(uint8_t mode) { mouseMode = mode; }
    void dragV1View(uint8_t button, uint8_t action, int x, int y);

    float v1FieldOfView = V1_DEFAULT_FIELD_OF_VIEW;  // vertical, in radians
    float v1Aspect = 1.33f;
    float v1ViewDistance = V1_DEFAULT_VIEW_DISTANCE;
    float v1ViewAngleX = 0, v1ViewAngleY = 0;  // degrees
    bool v1UseFileCamera = true;
    bool v1Active = false;  // whether face and line sets are drawn

    bool v1BoundsPass = false;
    BoundingBox v1Bounds;
    GLVector v1WorldCenter, v1WorldSize;

    float frameTime = 0;
    uint8_t mouseMode = 0;
    struct Drag {
        bool isActive = false;
        float pressX = 0, pressY = 0;
        Float2 angles{};
    } drag;

private:
    void frameWorld();
    float framingDistance() const;
    void loadProjection(float farFactor) const;

    bool isMeasured_ = false;
};

}  // namespace pelorin
