// Groups, transformations, lights, hints and the camera.
#include <cmath>

#include "math/gl_state.h"
#include "vrml1/nodes.h"

namespace pelorin {
namespace {

// Values of whichChild.
constexpr float SWITCH_DEFAULT = -1;
constexpr float SWITCH_ALL = -3;
constexpr double SWITCH_STEP = 0.1;

constexpr float SPOT_EXPONENT_SCALE = 128;
constexpr float NO_SPOT_CUTOFF = 180;

Float4 reversed(const Float4& rotation) {
    return {rotation[0], rotation[1], rotation[2], -rotation[3]};
}

// The material and the normal that OpenGL holds, as a Separator finds them, so that it can put back what its children
// change. The file's materials set front and back faces alike.
class SavedShading {
public:
    SavedShading() {
        glGetMaterialfv(GL_FRONT, GL_AMBIENT, ambient_.data());
        glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse_.data());
        glGetMaterialfv(GL_FRONT, GL_SPECULAR, specular_.data());
        glGetMaterialfv(GL_FRONT, GL_EMISSION, emission_.data());
        glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess_);
        glGetFloatv(GL_CURRENT_NORMAL, normal_.data());
    }

    void restoreMaterial() const {
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient_.data());
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse_.data());
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular_.data());
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission_.data());
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess_);
    }

    void restoreNormal() const { glNormal3fv(normal_.data()); }

private:
    Float4 ambient_{}, diffuse_{}, specular_{}, emission_{};
    float shininess_ = 0;
    Float3 normal_{};
};

// What ShapeHints set in OpenGL.
void applyFaceHints(const V1State& state) {
    glFrontFace(state.v1CounterClockwise ? GL_CCW : GL_CW);
    glCullFace(GL_BACK);
    setEnabled(GL_CULL_FACE, state.v1Solid);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, !state.v1Solid);
}

}  // namespace

void V1Group::traverse(V1State& state) {
    for (V1Node* child : children_) {
        if (!state.visit(*child)) break;
    }
}

// What the children set ends here: the matrix, the lights, and the material, normal, vertex order and culling that
// were in force before are those in force after.
void V1Separator::traverse(V1State& state) {
    const SavedModelView saved;
    const SavedShading shading;
    const int lightBase = state.v1NextLight;
    const bool counterClockwise = state.v1CounterClockwise, solid = state.v1Solid;
    state.push();
    V1Group::traverse(state);
    const V1State::Stacks shrunk = state.pop();
    while (state.v1NextLight > lightBase) glDisable(GL_LIGHT0 + --state.v1NextLight);

    if (shrunk[static_cast<size_t>(V1Stack::MATERIAL)]) shading.restoreMaterial();
    if (shrunk[static_cast<size_t>(V1Stack::NORMAL)]) shading.restoreNormal();
    if (state.v1CounterClockwise != counterClockwise || state.v1Solid != solid) {
        state.v1CounterClockwise = counterClockwise;
        state.v1Solid = solid;
        applyFaceHints(state);
    }
}

void V1TransformSeparator::traverse(V1State& state) {
    constexpr V1Stack STACK = V1Stack::TRANSFORMATION;
    state.addElement(STACK, {this, V1Element::NO_OP_TRANSFORM});
    const size_t ownCount = state.elementCount(STACK);
    const SavedModelView saved;
    V1Group::traverse(state);
    while (state.elementCount(STACK) > ownCount) state.popElement(STACK);
}

// Shows each child for ten traversals, round and round.
void V1Switch::traverse(V1State& state) {
    const auto childCount = static_cast<double>(getChildren().size());
    float& which = whichChild.value;
    const float choice = std::trunc(which) == SWITCH_DEFAULT ? 0 : std::trunc(which);
    if (choice == SWITCH_ALL) {
        V1Group::traverse(state);
    } else if (choice >= 0 && choice < childCount) {
        state.visit(*getChildren()[static_cast<size_t>(choice)]);
        which = static_cast<float>(which + SWITCH_STEP);
        if (which > childCount - SWITCH_STEP / 2) which = 0;
    }
}

void V1LOD::traverse(V1State& state) {
    if (!getChildren().empty()) state.visit(*getChildren().front());
}

void V1Translation::traverse(V1State& state) {
    V1Property::traverse(state);
    if (translation.isGiven()) translateBy(translation.value);
}

void V1Rotation::traverse(V1State& state) {
    V1Property::traverse(state);
    if (rotation.isGiven()) rotateBy(rotation.value);
}

void V1Scale::traverse(V1State& state) {
    V1Property::traverse(state);
    if (scaleFactor.isGiven()) scaleBy(scaleFactor.value);
}

void V1MatrixTransform::traverse(V1State& state) {
    V1Property::traverse(state);
    if (matrix.isGiven()) glMultMatrixf(matrix.value.data());
}

void V1Transform::traverse(V1State& state) {
    V1Property::traverse(state);
    if (translation.isGiven()) translateBy(translation.value);
    if (center.isGiven()) translateBy(center.value);
    if (rotation.isGiven()) rotateBy(rotation.value);
    if (scaleOrientation.isGiven()) rotateBy(scaleOrientation.value);
    if (scaleFactor.isGiven()) {
        glEnable(GL_NORMALIZE);
        scaleBy(scaleFactor.value);
    }
    if (scaleOrientation.isGiven()) rotateBy(reversed(scaleOrientation.value));
    if (center.isGiven()) translateBy(-GLVector(center.value));
}

std::optional<GLenum> V1Light::turnOn(V1State& state, V1Element::Type type, const GLVector& position) {
    state.addElement(V1Stack::LIGHT, {this, type});
    if (!on.value || state.v1NextLight == MAX_V1_LIGHTS) return std::nullopt;

    const GLenum light = GL_LIGHT0 + state.v1NextLight++;
    const GLVector colour = GLVector(color.value) * intensity.value;
    glEnable(light);
    glLightfv(light, GL_DIFFUSE, colour.data());
    glLightfv(light, GL_SPECULAR, colour.data());
    glLightfv(light, GL_POSITION, position.data());
    // A spot light in an earlier Separator may have had this number.
    glLightf(light, GL_SPOT_CUTOFF, NO_SPOT_CUTOFF);
    glLightf(light, GL_SPOT_EXPONENT, 0);
    glEnable(GL_LIGHTING);
    return light;
}

void V1DirectionalLight::traverse(V1State& state) {
    const auto [x, y, z] = direction.value;
    turnOn(state, V1Element::DIRECTIONAL_LIGHT, {-x, -y, -z, 0});
}

void V1PointLight::traverse(V1State& state) {
    turnOn(state, V1Element::POINT_LIGHT, location.value);
}

void V1SpotLight::traverse(V1State& state) {
    const auto light = turnOn(state, V1Element::SPOT_LIGHT, location.value);
    if (!light) return;
    glLightf(*light, GL_SPOT_CUTOFF, toDegrees(cutOffAngle.value));
    glLightf(*light, GL_SPOT_EXPONENT, dropOffRate.value * SPOT_EXPONENT_SCALE);
    glLightfv(*light, GL_SPOT_DIRECTION, direction.value.data());
}

// An unknown vertex order keeps the one in force.
void V1ShapeHints::traverse(V1State& state) {
    V1Property::traverse(state);
    if (vertexOrdering.value != UNKNOWN_ORDERING) state.v1CounterClockwise = vertexOrdering.value == COUNTERCLOCKWISE;
    state.v1Solid = shapeType.value == SOLID;
    applyFaceHints(state);
    state.v1CreaseAngle = creaseAngle.value;
}

// Only the nodes after the camera, up to the end of its Separator, are seen from its position. The world turns about
// the centre of its box, as in the framed view, so that a world far from the origin stays where the camera looks.
void V1PerspectiveCamera::traverse(V1State& state) {
    V1View& view = state.view;
    if (!view.v1UseFileCamera) return;
    V1Camera::traverse(state);
    if (const auto [x, y, z, angle] = orientation.value; angle == 0 && y != 0 && z != 0) return;

    view.useCameraLens(heightAngle.value, focalDistance.value);
    if (view.v1BoundsPass) return;
    glLoadIdentity();
    rotateBy(reversed(orientation.value));
    translateBy(-GLVector(position.value));
    translateBy(view.v1WorldCenter);
    glRotatef(view.v1ViewAngleY, 0, 1, 0);
    translateBy(-view.v1WorldCenter);
}

}  // namespace pelorin
