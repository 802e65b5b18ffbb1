/*
 * Turns light nodes into OpenGL's numbered lights during the lights pass. The shared render claims
 * the viewer's next light, sets its colours, lets the subclass place it, and moves the counter on.
 * OpenGL transforms positions and directions by the model-view matrix of that moment, so the
 * camera and the transformations above the node must already be applied.
 */
#include "render/scene/lights.h"

#include <cmath>

#include "math/angles.h"
#include "render/viewer_state.h"

namespace pelorin {
namespace {

// The number of lights depends on the OpenGL implementation. With a count of 8, GL_LIGHT0 + 7 is
// the last that passes.
bool exists(GLenum light) {
    GLint count = 0;
    glGetIntegerv(GL_MAX_LIGHTS, &count);
    return light < static_cast<GLenum>(GL_LIGHT0 + count);
}

// Ambient light has an intensity of its own; diffuse and specular share the other one.
void setColours(VRNode& node, GLenum light) {
    const GLVector colour = fieldOf<VRSFColor>(node, "color").value;
    const GLVector direct = colour * fieldOf<VRSFFloat>(node, "intensity").value;
    glLightfv(light, GL_AMBIENT, (colour * fieldOf<VRSFFloat>(node, "ambientIntensity").value).data());
    glLightfv(light, GL_DIFFUSE, direct.data());
    glLightfv(light, GL_SPECULAR, direct.data());
}

void setLocation(VRNode& node, GLenum light) {
    glLightfv(light, GL_POSITION, GLVector(fieldOf<VRSFVec3f>(node, "location").value).data());
}

}  // namespace

void LightProcess::render(VRNode& node) {
    if (renderPass != PASS_LIGHTS || !fieldOf<VRSFBool>(node, "on").value) return;
    // Comes before the check for a free light, so lighting is on even when this node gets none.
    glEnable(GL_LIGHTING);

    const GLenum light = currentViewer->nextLight;
    if (!exists(light)) return;
    glEnable(light);
    setColours(node, light);
    place(node, light);
    ++currentViewer->nextLight;
}

void DirectionalLightProcess::place(VRNode& node, GLenum light) const {
    const auto [x, y, z] = fieldOf<VRSFVec3f>(node, "direction").value;
    // OpenGL wants the direction towards the light, hence the signs; the 0 marks it as infinitely
    // far away. A direction of (0, 0, -1) becomes (0, 0, 1, 0).
    glLightfv(light, GL_POSITION, GLVector(-x, -y, -z, 0).data());
}

void PointLightProcess::place(VRNode& node, GLenum light) const {
    setLocation(node, light);
}

// OpenGL ignores a cut-off or an exponent outside its range, but would take one that is no number.
void SpotLightProcess::place(VRNode& node, GLenum light) const {
    const auto setIfNumber = [light](GLenum parameter, float value) {
        if (!std::isnan(value)) glLightf(light, parameter, value);
    };
    const float cutOff = fieldOf<VRSFFloat>(node, "cutOffAngle").value;
    const float beam = std::min(fieldOf<VRSFFloat>(node, "beamWidth").value, cutOff);
    setIfNumber(GL_SPOT_CUTOFF, toDegrees(cutOff));
    // A beam of 60 degrees has a cosine of 0.5, so the exponent is 0.5; at 45 degrees it is 1. A
    // beam of 0 divides by zero and gives an infinity, which OpenGL ignores. Beyond 90 degrees the
    // logarithm is no number and is skipped.
    setIfNumber(GL_SPOT_EXPONENT, 0.5f * std::log10(0.5f) / std::log10(std::cos(beam)));
    glLightfv(light, GL_SPOT_DIRECTION, fieldOf<VRSFVec3f>(node, "direction").value.data());
    setLocation(node, light);
}

}  // namespace pelorin
