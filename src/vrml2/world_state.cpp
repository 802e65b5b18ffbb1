/*
 * Empties a world's shared state, turns its view and resets its camera. In dragging mode a press
 * starts a drag, moves change the angles, and a release ends it.
 */
#include "vrml2/world_state.h"

namespace pelorin {
namespace {

constexpr uint8_t DRAGGING_MODE = 1;
constexpr int32_t DRAGGING_BUTTON = 0;
constexpr int32_t ACTION_PRESS = 2, ACTION_RELEASE = 3, ACTION_MOVE = 4;
constexpr double ANGLE_PER_PIXEL = 0.01;

// There is one pointer for all worlds.
bool dragging = false;

}  // namespace

// A world's own state comes here twice, from ~VRWorld and from its own destructor, so this has to
// work on an emptied state too.
void WorldState::close() {
    for (auto* list : {&backgrounds, &fogs, &navigationInfos, &viewpoints, &sensors, &namedNodes}) list->clear();
    protoInstances.clear();
    routes.clear();
    defNames.clear();
    viewer.reset();
}

void WorldState::setRotation(double newTilt, double newSpin) {
    tilt = static_cast<float>(newTilt);
    spin = static_cast<float>(newSpin);
}

void WorldState::mouseDrag(int32_t button, int32_t action, int32_t x, int32_t y) {
    if (mouseMode != DRAGGING_MODE) return;
    if (button == DRAGGING_BUTTON && action == ACTION_PRESS) {
        dragging = true;
        dragStart = {x, y};
    } else if (button == DRAGGING_BUTTON && action == ACTION_RELEASE) {
        dragging = false;
    } else if (dragging && action == ACTION_MOVE) {
        // Widened before subtracting, since the difference of two int32_t values can overflow.
        dragAngles[0] -= static_cast<float>(ANGLE_PER_PIXEL * (int64_t{x} - dragStart[0]));
        dragAngles[1] -= static_cast<float>(ANGLE_PER_PIXEL * (int64_t{y} - dragStart[1]));
    }
}

void WorldState::resetView() {
    // With frameScene off, usesViewpoint() is true again. Tilt, spin and the drag angles keep
    // their values.
    measureScene = frameScene = cameraSet = false;
    nearPlane = DEFAULT_NEAR_PLANE;
    farPlane = DEFAULT_FAR_PLANE;
}

}  // namespace pelorin
