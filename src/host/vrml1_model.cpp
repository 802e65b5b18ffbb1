/*
 * Passes the canvas's calls on to a VRML 1 world and its view, in the narrower types that they
 * take. The constructor loads the file, and isValid tells by the root whether that gave a world.
 */
#include "host/vrml1_model.h"

namespace pelorin {

VRML1Model::VRML1Model(const char* file) {
    world_.load(file);
}

void VRML1Model::advance(double seconds) {
    world_.view.setV1FrameTime(static_cast<float>(seconds));
}

void VRML1Model::setRotation(double tilt, double spin) {
    world_.view.setV1ViewRotation(static_cast<float>(tilt), static_cast<float>(spin));
}

void VRML1Model::setAspect(double aspect) {
    world_.view.setV1Aspect(static_cast<float>(aspect));
}

void VRML1Model::mouseDrag(int button, int action, int x, int y) {
    world_.view.dragV1View(static_cast<uint8_t>(button), static_cast<uint8_t>(action), x, y);
}

}  // namespace pelorin
