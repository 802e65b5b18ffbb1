/*
 * Draws a frame of a world, measuring its bounding box first when that is needed. A shown frame
 * binds the camera and environment, loads the projection, clears, applies the camera, then walks
 * the nodes once for lights and once for drawing. Each step uses what the ones before it left in
 * the world state, the viewer state or OpenGL. A world without Viewpoints is framed instead: its
 * box is scaled to fit a default camera. The walks reach the nodes' processes through the global
 * render pass, current world and current viewer.
 */
#include "render/scene/scene.h"

#include <GL/glu.h>

#include "math/gl_state.h"
#include "math/perspective.h"
#include "render/appearance/textures.h"
#include "render/bounds.h"
#include "render/scene/viewpoint.h"
#include "render/viewer_state.h"
#include "vrml2/limits.h"

namespace pelorin {
namespace {

constexpr float DEFAULT_CAMERA_DISTANCE = 10;
// Keeps the division in fitSceneIntoView finite when the box has shrunk to a point.
constexpr double MIN_SCENE_RADIUS = 1e-10;

// The root node keeps the measured box in two fields of its own.
const VRFieldDecl SCENE_CENTER_DECL("bboxCenter", KIND_FIELD, "SFVec3F");
const VRFieldDecl SCENE_SIZE_DECL("bboxSize", KIND_FIELD, "SFVec3F");

// The field refers to its declaration by pointer, so the declaration must outlive the scene; both
// used here are constants of the file. The value is written through what add returns, not through
// the pointer given away.
void setRootField(VRScene& scene, const VRFieldDecl& decl, const GLVector& value) {
    auto field = std::make_unique<VRSFVec3f>();
    field->decl = &decl;
    fieldCast<VRSFVec3f>(&scene.fields.add(std::move(field)))->value = value.xyz();
}

// Makes the viewer on a world's first frame, when the window may still show something else. The
// cast relies on this slot holding nothing but a ViewerState.
ViewerState& viewerOf(WorldState& state) {
    if (!state.viewer) {
        state.viewer = std::make_unique<ViewerState>();
        clearWholeWindowSoon();
    }
    return static_cast<ViewerState&>(*state.viewer);
}

// One drawing of a world: either the frame that is seen, or one that only measures the scene.
class Frame {
public:
    // The members are initialised in the order of their declaration, and viewerOf needs state_, so
    // state_ must stay declared before viewer_. The two globals must be set before any node is
    // rendered, since the processes read them.
    explicit Frame(VRScene& scene) : scene_(scene), state_(*scene.getWorldState()), viewer_(viewerOf(state_)) {
        currentWorldState = &state_;
        currentViewer = &viewer_;
    }

    // False when it only measured.
    bool draw() {
        decideOnFraming();
        advanceTour();
        const bool measuring = state_.measureScene;
        measuring ? measure() : show();
        return !measuring;
    }

private:
    // Without Viewpoints, framing and measuring are switched on together. A newly arrived inline
    // world makes the old box stale, so the scene is measured again, and a framed one gets its
    // default camera anew.
    void decideOnFraming() {
        if (!state_.frameScene && state_.viewpoints.empty()) state_.frameScene = state_.measureScene = true;
        if (std::exchange(viewer_.inlineLoaded, false)) {
            state_.measureScene = true;
            if (state_.frameScene) state_.cameraSet = state_.cameraStarted = false;
        }
        if (state_.frameScene && !state_.cameraSet) {
            placeDefaultCamera();
            state_.cameraSet = state_.cameraStarted = true;
        }
    }

    // Both ends of the glide are the same view, so nothing moves: the eye is at (0, 0, 10),
    // looking towards (0, 0, 9), with up at (0, 1, 0).
    void placeDefaultCamera() {
        GLMatrix view;
        view.setTranslation(0, 0, DEFAULT_CAMERA_DISTANCE);
        viewer_.fromMatrix = viewer_.toMatrix = view;
        viewer_.fromFieldOfView = viewer_.toFieldOfView = DEFAULT_FIELD_OF_VIEW;
        placeCamera(viewer_, 1, 1);
    }

    // The glide asks for the next Viewpoint in the middle of a walk; the list is reordered only
    // here, at the start of a frame.
    void advanceTour() {
        if (std::exchange(state_.nextViewpoint, false)) moveFirstViewpointToEnd();
    }

    // Turns A, B, C into B, C, A. The front of the list is the Viewpoint that binds.
    void moveFirstViewpointToEnd() {
        auto& viewpoints = state_.viewpoints;
        if (viewpoints.size() > 1) std::rotate(viewpoints.begin(), viewpoints.begin() + 1, viewpoints.end());
    }

    // With no camera applied, boxes come out in the world's coordinates.
    void measure() {
        const BoundingBox empty;
        state_.sceneMin = empty.min;
        state_.sceneMax = empty.max;
        state_.sceneCentre = {0, 0, 0};
        state_.sceneScale = {1, 1, 1};
        setAccumulatedBox(empty);
        state_.accumulateBox = true;

        withStateSaved([&] {
            // The next frame would clear every pixel, so none is drawn.
            glScissor(0, 0, 0, 0);
            glEnable(GL_SCISSOR_TEST);
            walk(PASS_DRAW);
            // Adds what is still in the accumulating box when the walk ends. An empty box is left
            // out so that its inverted limits don't enter the sum.
            if (!accumulatedBox().isEmpty()) addToSceneBox(accumulatedBox());
        });

        const BoundingBox box{state_.sceneMin, state_.sceneMax};
        state_.sceneCentre = box.centre();
        setRootField(scene_, SCENE_CENTER_DECL, box.centre());
        setRootField(scene_, SCENE_SIZE_DECL, box.size());
        // Clearing measureScene lets the next draw show the scene, unless another inline world has
        // arrived meanwhile.
        state_.accumulateBox = state_.measureScene = false;
    }

    // The order matters. Binding runs under the identity matrix, so that Viewpoints give their
    // place in the world, and it settles the field of view, clipping distances and clear colour
    // used next. Lights get a walk of their own before the drawing, so that a light also reaches
    // shapes that come earlier in the tree.
    void show() {
        if (state_.frameScene) fitSceneIntoView();
        withStateSaved([&] {
            bindCamera();
            loadProjection();
            clear();
            applyCamera();
            if (state_.frameScene) applyFraming();
            walk(PASS_LIGHTS);
            walk(PASS_DRAW);
        });
    }

    // Scales the sphere round the scene's box so that it fills the default camera's view across its narrower
    // direction, and so lies within the window both ways.
    void fitSceneIntoView() {
        const auto* centre = findField<VRSFVec3f>(scene_, SCENE_CENTER_DECL.name);
        const auto* size = findField<VRSFVec3f>(scene_, SCENE_SIZE_DECL.name);
        if (!centre || !size) return;

        state_.sceneCentre = centre->value;
        // From here on the limits are relative to the centre, as drawSceneBox is called before the
        // centre is moved to the origin.
        state_.sceneMax = GLVector(size->value) * 0.5f;
        state_.sceneMin = -state_.sceneMax;
        const double radius = std::max<double>(state_.sceneMax.length(), MIN_SCENE_RADIUS);
        const double halfAngle = narrowerHalfAngle(state_.fieldOfView / 2.0, state_.aspect);
        // The sine, not the tangent, makes the view's edges touch the sphere. With a half angle of
        // 30 degrees the radius in view is 5, so a sphere of radius 2 is scaled by 2.5 and clipped
        // between 5 and 15.
        const double radiusInView = DEFAULT_CAMERA_DISTANCE * std::sin(halfAngle);
        const auto scale = static_cast<float>(radiusInView / radius);
        state_.sceneScale = {scale, scale, scale};
        viewer_.framingNear = DEFAULT_CAMERA_DISTANCE - radiusInView;
        viewer_.framingFar = DEFAULT_CAMERA_DISTANCE + radiusInView;
    }

    template <class Passes>
    void withStateSaved(Passes passes) {
        {
            // The inner block ends the saving before the lines after it run. Restoring the
            // attributes may change the bound texture, so the remembered one is forgotten again,
            // and it may bring the scissor test back, so that is disabled afterwards.
            const SavedAttributes attributes;
            const SavedModelView modelView;
            forgetBoundTexture();
            state_.culledCount = state_.visibleCount = 0;
            viewer_.nextLight = GL_LIGHT1;
            passes();
        }
        forgetBoundTexture();
        if (scissorOffFrames > 0) {
            --scissorOffFrames;
            glDisable(GL_SCISSOR_TEST);
        }
    }

    // A Viewpoint that the walk does not reach, in an inline world or a hidden choice, gives way to the next.
    void bindCamera() {
        renderPass = PASS_BINDABLES;
        beginWalk(state_);
        if (state_.frameScene) return applyEnvironment();

        // Each round renders the tree once, and all rounds draw on the visits of the single
        // beginWalk above. Three unreachable Viewpoints take three rounds and two moves in the
        // list. A changed render pass tells that a Viewpoint has bound.
        for (size_t left = state_.viewpoints.size(); left > 0 && !nodeVisits.isUsedUp(); --left) {
            scene_.topNodes->render();
            if (renderPass != PASS_BINDABLES) return;
            if (left > 1) moveFirstViewpointToEnd();
        }
        if (!state_.cameraStarted) placeDefaultCamera();
    }

    void loadProjection() {
        const auto [nearPlane, farPlane] = clippingInUse(state_, viewer_);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(toDegrees(viewer_.fieldOfView), state_.aspect, nearPlane, farPlane);
        // Kept for later use: fitSceneIntoView reads this field of view in the next frame.
        state_.fieldOfView = viewer_.fieldOfView;
        state_.tanHalfFov = std::tan(viewer_.fieldOfView / 2);

        resetTextureMatrix();
    }

    static void clear() {
        if (scissorOffFrames > 0) glDisable(GL_SCISSOR_TEST);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    void applyCamera() const {
        if (state_.scaleScene) glScalef(state_.sceneScaleFactor, state_.sceneScaleFactor, state_.sceneScaleFactor);
        const GLVector &eye = viewer_.eye, &centre = viewer_.centre, &up = viewer_.up;
        gluLookAt(eye.x, eye.y, eye.z, centre.x, centre.y, centre.z, up.x, up.y, up.z);
    }

    // OpenGL applies the last call to the vertices first: the scene is centred, scaled, spun and
    // then tilted, so it turns about its own middle.
    void applyFraming() const {
        glRotatef(state_.tilt, 1, 0, 0);
        glRotatef(state_.spin, 0, 1, 0);
        scaleBy(state_.sceneScale);
        if (state_.showBounds) drawSceneBox();
        translateBy(-state_.sceneCentre);
    }

    // Every process leaves the model-view matrix as it found it.
    void walk(RenderPass pass) {
        renderPass = pass;
        beginWalk(state_);
        scene_.topNodes->render();
        if (nodeVisits.isUsedUp()) state_.repeatedVisits = MAX_REPEATED_VISITS_AFTER_EXCESS;
    }

    VRScene& scene_;
    WorldState& state_;
    ViewerState& viewer_;
};

}  // namespace

template <>
void SceneProcess::render(VRNode& node) {
    // A world may call a PROTO of its own "Scene".
    auto* scene = dynamic_cast<VRScene*>(&node);
    // The Frame dereferences the world state and the top nodes without asking, so this check must
    // come first.
    if (!scene || !scene->topNodes || !scene->getWorldState()) return;

    // A measuring frame is followed at once by another.
    for (Frame frame(*scene); !frame.draw();) {
    }
}

}  // namespace pelorin
