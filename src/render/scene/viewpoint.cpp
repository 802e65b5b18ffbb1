/*
 * Binds the camera to the first Viewpoint in the world's list and moves it there, at once or by
 * gliding. When the bindables walk reaches that node, its render applies the environment, records
 * the node's view as the target, moves the camera and stops the pass. The viewer holds the views
 * at both ends of the glide, and the world state holds the progress between them. Arrival only
 * sets a request, which the next frame answers by reordering the list.
 */
#include "render/scene/viewpoint.h"

#include "math/gl_state.h"
#include "render/viewer_state.h"

namespace pelorin {
namespace {

constexpr float GLIDE_REACH = 1000;
constexpr float GLIDE_COMPLETE = 0.999f;

// A Viewpoint that gives no position stands on the z axis at the world's view distance, not at the
// type's default.
Float3 positionOf(VRNode& node, const WorldState& state) {
    const auto* position = givenField<VRSFVec3f>(node, "position");
    return position ? position->value : Float3{0, 0, state.viewDistance};
}

// Once per world, by a power of ten, so that what a far-away Viewpoint looks at lies before the far plane.
void scaleDownIfFarAway(WorldState& state, const Float3& position) {
    const double distance = std::hypot(double{position[0]}, double{position[1]}, double{position[2]});
    if (state.scaleScene || !(distance > DEFAULT_FAR_PLANE)) return;

    // A distance of 250 far planes goes through 10 and 100 to 1000, giving a factor of 0.001. The
    // check above has already turned away a distance that is no number.
    double divisor = 10;
    while (DEFAULT_FAR_PLANE * divisor < distance) divisor *= 10;
    state.scaleScene = true;
    state.sceneScaleFactor = static_cast<float>(1 / divisor);
}

// The walk has applied every transformation above the node.
void aimAt(VRNode& node, const Float3& position, ViewerState& viewer) {
    // Translating before rotating turns the view about its own position. The matrix read back
    // leads from the view into the world, which holds only because the walk began with the
    // identity; the saved matrix then returns for the nodes that follow.
    const SavedModelView saved;
    translateBy(position);
    rotateBy(fieldOf<VRSFRotation>(node, "orientation").value);
    viewer.toMatrix = currentModelView();
    viewer.toFieldOfView = fieldOf<VRSFFloat>(node, "fieldOfView").value;
}

// Makes the view reached the start of the next glide.
void arrive(ViewerState& viewer) {
    viewer.fromMatrix = viewer.toMatrix;
    viewer.fromFieldOfView = viewer.toFieldOfView;
}

void glide(WorldState& state, ViewerState& viewer) {
    // With a frame time of 0.1 and a transition time of 2, each frame adds 0.05, so a glide takes
    // about 20 frames.
    state.transitionProgress = std::min(state.transitionProgress + state.frameTime / state.transitionTime, 1.0f);
    placeCamera(viewer, state.transitionProgress, GLIDE_REACH);
    if (state.transitionProgress < GLIDE_COMPLETE) return;

    arrive(viewer);
    state.cameraSet = false;
    state.transitionProgress = 0;
    // Frame::advanceTour takes this up at the start of the next frame, so the list doesn't change
    // during this walk.
    state.nextViewpoint = true;
}

void moveCamera(WorldState& state, ViewerState& viewer) {
    state.cameraSet = true;
    if (!state.animateTransitions) placeCamera(viewer, 1, GLIDE_REACH);
    // The first view has none to glide from, so it is taken at once. With the progress set to 1,
    // the glide below completes in this same frame and asks for the next Viewpoint.
    if (!state.cameraStarted) {
        state.cameraStarted = true;
        state.transitionProgress = 1;
        arrive(viewer);
        placeCamera(viewer, 1, 1);
    }
    if (state.animateTransitions && !state.frameScene) glide(state, viewer);
}

}  // namespace

template <>
void ViewpointProcess::render(VRNode& node) {
    if (renderPass != PASS_BINDABLES) return;
    WorldState& state = *currentWorldState;
    // Lists of nodes draw only that one, but a Switch's choice, an LOD's level or a USE may be any other.
    if (state.viewpoints.empty() || state.viewpoints.front() != &node) return;
    // Must come before the pass is stopped, as the environment's processes do nothing outside the
    // bindables pass.
    applyEnvironment();

    const Float3 position = positionOf(node, state);
    scaleDownIfFarAway(state, position);
    if (!state.measureScene) {
        aimAt(node, position, *currentViewer);
        moveCamera(state, *currentViewer);
    }
    // Also tells Frame::bindCamera that a camera was found, so it doesn't try the next Viewpoint.
    renderPass = PASS_STOP;
}

void applyEnvironment() {
    const WorldState& state = *currentWorldState;
    for (const auto* nodes : {&state.backgrounds, &state.fogs, &state.navigationInfos}) {
        if (!nodes->empty()) nodes->front()->render();
    }
}

void placeCamera(ViewerState& viewer, float progress, float reach) {
    const auto blend = [&](const GLVector& point) {
        const GLVector from = viewer.fromMatrix.transformPoint(point);
        const GLVector to = viewer.toMatrix.transformPoint(point);
        // At the end the target is taken as it is, free of rounding and of whatever the start view
        // holds.
        return progress == 1 ? to : from + (to - from) * progress;
    };
    viewer.eye = blend({0, 0, 0});
    viewer.centre = blend({0, 0, -reach});
    // The blended point is a place, so the eye is subtracted to leave a direction.
    viewer.up = unitOrZero(blend({0, reach, 0}) - viewer.eye);
    viewer.fieldOfView = std::lerp(viewer.fromFieldOfView, viewer.toFieldOfView, progress);
}

}  // namespace pelorin
