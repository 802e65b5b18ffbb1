#pragma once

#include <array>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "math/gl_vector.h"
#include "platform/runtime/collections.h"
#include "vrml2/limits.h"
#include "vrml2/ptr_array.h"
#include "vrml2/vrprocess.h"

namespace pelorin {

class VRProto;
struct VRRoute;

inline constexpr float DEFAULT_FIELD_OF_VIEW = 0.785398f;
inline constexpr float DEFAULT_NEAR_PLANE = 0.1f;
inline constexpr float DEFAULT_FAR_PLANE = 100000;

// What the scene model and the renderer share about one world. Its inline worlds use the same state.
struct WorldState {
    WorldState() = default;
    ~WorldState() { close(); }

    // Empties the lists and deletes the viewer, so that the nodes can then go without searching for themselves.
    void close();

    IString worldUrl;
    IString baseUrl;  // made from worldUrl on first need

    // All in reading order, except that the tour keeps moving the first Viewpoint, the bound one, to the end.
    VRPtrArray<VRNode> backgrounds, fogs, navigationInfos, viewpoints, sensors, namedNodes;
    // The nodes of each type that has a body, in reading order: the sensors of that body run for each of them.
    std::unordered_map<const VRProto*, VRPtrArray<VRNode>> protoInstances;
    VRPtrArray<VRRoute> routes;
    // For each DEF name the node that was drawn last, or null. Nodes point at their entries, so entries stay.
    KeySortedSet<VRNode*> defNames;
    uint64_t unresolvedUses = 0;  // counts each time that a USE was asked for a name not yet known

    // Fields send only events later than 0, so nothing moves in the first two seconds.
    VRTime clock = -2.0;
    float frameTime = 0;

    int64_t repeatedVisits = MAX_REPEATED_VISITS;  // allowed to each walk over this world

    // Options.
    bool active = true;
    bool textures = false;
    bool showBounds = false;
    bool animation = true;
    bool useViewpoints = true;
    bool animateTransitions = true;
    float normalLength = 0;    // of the lines that show normals; 0 draws none
    float transitionTime = 5;  // seconds from one Viewpoint to the next
    float viewDistance = 10;   // of a Viewpoint that gives no position

    // The projection.
    float aspect = 1;
    float fieldOfView = DEFAULT_FIELD_OF_VIEW;
    float tanHalfFov = std::tan(DEFAULT_FIELD_OF_VIEW / 2);
    float nearPlane = DEFAULT_NEAR_PLANE;
    float farPlane = DEFAULT_FAR_PLANE;

    // The camera and its tour.
    bool cameraStarted = false;
    bool cameraSet = false;
    bool nextViewpoint = false;
    float transitionProgress = 0;
    bool scaleScene = false;  // a far-away Viewpoint has the world drawn smaller
    float sceneScaleFactor = 1;

    // The view that frames a world without a Viewpoint.
    bool frameScene = false;
    bool measureScene = false;  // this frame finds the scene's box
    float tilt = 0, spin = 0;   // degrees about x and y
    GLVector sceneMin, sceneMax, sceneCentre, sceneScale;

    // The box that geometry extends while its group is being measured, and what culling found this frame.
    bool accumulateBox = false;
    GLVector boxMin, boxMax;
    int32_t culledCount = 0, visibleCount = 0;

    uint8_t mouseMode = 0;
    std::array<float, 2> dragAngles{};
    std::array<int32_t, 2> dragStart{};

    std::unique_ptr<RenderData> viewer;  // the renderer's ViewerState, from the first frame on

    void setAspect(double value) { aspect = static_cast<float>(value); }
    void setRotation(double newTilt, double newSpin);
    void setViewDistance(double value) { viewDistance = static_cast<float>(value); }
    void setNormalLength(double value) { normalLength = static_cast<float>(value); }
    void setTransitionTime(double value) { transitionTime = static_cast<float>(value); }
    void setTextures(bool on) { textures = on; }
    void setShowBounds(bool on) { showBounds = on; }
    void setAnimation(bool on) { animation = on; }
    void setUseViewpoints(bool on) { useViewpoints = on; }
    void setAnimateTransitions(bool on) { animateTransitions = on; }
    void setActive(bool on) { active = on; }
    void setMouseMode(uint8_t mode) { mouseMode = mode; }
    void mouseDrag(int32_t button, int32_t action, int32_t x, int32_t y);

    bool usesViewpoint() const { return !frameScene; }
    void resetView();
};

}  // namespace pelorin
