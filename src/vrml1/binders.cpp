// How materials and normals reach OpenGL. An empty list leaves what OpenGL has.
#include "vrml1/binders.h"

namespace pelorin {
namespace {

constexpr float SHININESS_SCALE = 128;
constexpr float MIN_BOUND_SHININESS = 0.05f;
constexpr float MAX_BOUND_SHININESS = 0.95f;

// A Material's only diffuse colour, when its components add up to less, would show no shading, so a light grey stands
// in for it, whether the Material itself or a binding makes it current. A list of colours is taken as it is written:
// its dark colours are meant to be seen beside the others.
constexpr float MIN_DIFFUSE_SUM = 0.1f;
constexpr Float3 STAND_IN_DIFFUSE{0.8f, 0.8f, 0.8f};

void setColour(GLenum which, const Float3* colour, float alpha) {
    if (!colour) return;
    const auto [red, green, blue] = *colour;
    glMaterialfv(GL_FRONT_AND_BACK, which, Float4{red, green, blue, alpha}.data());
}

void setMaterial(V1Material& material, size_t index, const Float3* diffuse) {
    const float* transparency = material.transparency.nearest(index);
    const float alpha = transparency ? 1 - *transparency : 1;
    setColour(GL_AMBIENT, material.ambientColor.nearest(index), alpha);
    setColour(GL_DIFFUSE, diffuse, alpha);
    setColour(GL_SPECULAR, material.specularColor.nearest(index), alpha);
    setColour(GL_EMISSION, material.emissiveColor.nearest(index), alpha);
    if (const float* shininess = material.shininess.nearest(index)) {
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, *shininess * SHININESS_SCALE);
    }
}

bool isTooDark(const Float3& colour) {
    return colour[0] + colour[1] + colour[2] < MIN_DIFFUSE_SUM;
}

const Float3* diffuseOf(V1Material& material, size_t index) {
    const Float3* diffuse = material.diffuseColor.nearest(index);
    const bool isOnly = material.diffuseColor.getNum() == 1;
    return isOnly && isTooDark(*diffuse) ? &STAND_IN_DIFFUSE : diffuse;
}

}  // namespace

void V1Material::traverse(V1State& state) {
    V1Property::traverse(state);
    setMaterial(*this, 0, diffuseOf(*this, 0));
}

void V1Material::apply(size_t index) {
    if (float* value = shininess.nearest(index)) *value = std::clamp(*value, MIN_BOUND_SHININESS, MAX_BOUND_SHININESS);
    setMaterial(*this, index, diffuseOf(*this, index));
}

void V1Normal::traverse(V1State& state) {
    V1Property::traverse(state);
    apply(0);
}

void V1Normal::apply(size_t index) {
    if (const Float3* normal = vector.nearest(index)) glNormal3fv(normal->data());
}

bool V1NormalBinder::hasValuesFor(size_t faces, size_t parts, size_t vertices) const {
    const size_t normalCount = values_ ? values_->vector.getNum() : 0;
    if (normalCount == 0) return false;
    switch (binding_) {
    case V1Binding::PER_PART:
        return normalCount >= parts;
    case V1Binding::PER_PART_INDEXED:
        return indices_.size() >= parts;
    case V1Binding::PER_FACE:
        return normalCount >= faces;
    case V1Binding::PER_FACE_INDEXED:
        return indices_.size() >= faces;
    case V1Binding::PER_VERTEX:
        return normalCount >= vertices;
    case V1Binding::PER_VERTEX_INDEXED:
        return indices_.size() >= vertices;
    default:
        return false;
    }
}

}  // namespace pelorin
