/*
 * Applies the settings that hold for a whole frame: clear colour, fog, clipping distances and
 * headlight. These renders act in the bindables pass alone. Some results go straight into OpenGL's
 * state, others into the current world and viewer, where the projection and the lights pass pick
 * them up later in the frame.
 */
#include "render/scene/environment.h"

#include "render/viewer_state.h"

namespace pelorin {
namespace {

constexpr float MIN_FOG_RANGE = 0.001f;
constexpr float FOG_START = 0.05f;
constexpr float MIN_VISIBILITY_LIMIT = 0.2f;

// Of whichever world applied one last.
Float3 lastSkyColor{-2, -2, -2};

}  // namespace

template <>
void BackgroundProcess::render(VRNode& node) {
    if (renderPass != PASS_BINDABLES) return;
    const auto skyColors = fieldOf<VRMFColor>(node, "skyColor").values();
    if (skyColors.empty()) return;

    const Float3& sky = skyColors.front();
    // The starting value of -2 lies outside the range of colours, so the first ordinary sky counts
    // as a change.
    if (std::exchange(lastSkyColor, sky) != sky) clearWholeWindowSoon();
    glClearColor(sky[0], sky[1], sky[2], 0);
}

template <>
void FogProcess::render(VRNode& node) {
    if (renderPass != PASS_BINDABLES) return;
    const float range = fieldOf<VRSFFloat>(node, "visibilityRange").value;
    // Written as a negation so that a range that is no number is turned away as well.
    if (!(range > MIN_FOG_RANGE)) return;

    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_DENSITY, 1);
    glFogfv(GL_FOG_COLOR, GLVector(fieldOf<VRSFColor>(node, "color").value).data());
    glFogf(GL_FOG_START, FOG_START);
    // A visibilityRange of 30 gives full fog at 60.
    glFogf(GL_FOG_END, 2 * range);
}

template <>
void NavigationInfoProcess::render(VRNode& node) {
    if (renderPass != PASS_BINDABLES) return;
    const auto avatarSize = fieldOf<VRMFFloat>(node, "avatarSize").values();
    const float limit = fieldOf<VRSFFloat>(node, "visibilityLimit").value;
    // An avatar size of 0.5 asks for a near plane at 0.25, which counts only if it exceeds the
    // default.
    currentWorldState->nearPlane = std::max(DEFAULT_NEAR_PLANE, avatarSize.empty() ? 0 : avatarSize.front() / 2);
    currentWorldState->farPlane = limit > MIN_VISIBILITY_LIMIT ? limit : DEFAULT_FAR_PLANE;

    // The headlight is never switched off, only taken over by the first light node; no world is left in the dark.
    const bool headlight = fieldOf<VRSFBool>(node, "headlight").value;
    if (headlight) glEnable(GL_LIGHT0);
    currentViewer->nextLight = headlight ? GL_LIGHT1 : GL_LIGHT0;
}

}  // namespace pelorin
