#include "render/appearance/shape.h"

#include "math/gl_state.h"
#include "render/appearance/textures.h"

namespace pelorin {
namespace {

constexpr float OPAQUE_ALPHA = 0.99f;
// Below one step of the colour buffer nothing would show, yet the depth buffer would hide what lies behind.
constexpr float LEAST_SEEN_ALPHA = 1.0f / 255;
constexpr float SHININESS_SCALE = 128, MIN_SHININESS = 5, MAX_SHININESS = 123;

void setMaterialColour(GLenum which, const GLVector& colour, float alpha) {
    glMaterialfv(GL_FRONT_AND_BACK, which, GLVector(colour.x, colour.y, colour.z, alpha).data());
}

// Whether the Material of the Shape being drawn leaves anything of it to see. Each Shape starts out seen.
bool materialIsSeen = true;

// Sends nothing to the window, but still gives the geometry's points to the box being measured.
void measureUnseen(const VRSFNode& geometry) {
    if (!currentWorldState->accumulateBox) return;
    const SavedAttributes masks(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    geometry.render();
}

}  // namespace

void ShapeRenderData::bind(VRNode& node) {
    bindField(appearance, node, "appearance");
    bindField(geometry, node, "geometry");
}

template <>
void ShapeProcess::render(VRNode& node) {
    if (renderPass != PASS_DRAW) return;
    const ShapeRenderData& data = dataOf(node);
    const VRSFNode& geometry = *data.geometry;

    materialIsSeen = true;
    data.appearance->node ? data.appearance->render() : glDisable(GL_LIGHTING);
    materialIsSeen ? geometry.render() : measureUnseen(geometry);
}

void AppearanceRenderData::bind(VRNode& node) {
    bindField(material, node, "material");
    bindField(texture, node, "texture");
    bindField(textureTransform, node, "textureTransform");
}

template <>
void AppearanceProcess::render(VRNode& node) {
    if (renderPass != PASS_DRAW) return;
    const AppearanceRenderData& data = dataOf(node);

    setEnabled(GL_LIGHTING, data.material->node != nullptr);
    data.material->render();
    if (!currentWorldState->textures) return;

    data.texture->node ? data.texture->render() : glDisable(GL_TEXTURE_2D);
    data.textureTransform->node ? data.textureTransform->render() : resetTextureMatrix();
}

void MaterialRenderData::bind(VRNode& node) {
    bindField(ambientIntensity, node, "ambientIntensity");
    bindField(shininess, node, "shininess");
    bindField(transparency, node, "transparency");
    bindField(diffuseColor, node, "diffuseColor");
    bindField(specularColor, node, "specularColor");
    bindField(emissiveColor, node, "emissiveColor");
}

template <>
void MaterialProcess::render(VRNode& node) {
    if (renderPass != PASS_DRAW) return;
    const MaterialRenderData& data = dataOf(node);

    const float alpha = 1 - data.transparency->value;
    materialIsSeen = !(alpha < LEAST_SEEN_ALPHA);
    glDisable(GL_ALPHA_TEST);
    setEnabled(GL_BLEND, alpha < OPAQUE_ALPHA);

    const GLVector diffuse = data.diffuseColor->value;
    setMaterialColour(GL_AMBIENT, diffuse * data.ambientIntensity->value, alpha);
    setMaterialColour(GL_DIFFUSE, diffuse, alpha);
    setMaterialColour(GL_SPECULAR, data.specularColor->value, alpha);
    setMaterialColour(GL_EMISSION, data.emissiveColor->value, alpha);
    // For lines and points, which are not lit.
    glColor3fv(data.emissiveColor->value.data());

    // In this order a value that is no number becomes the minimum.
    const float shininess = std::min(std::max(MIN_SHININESS, data.shininess->value * SHININESS_SCALE), MAX_SHININESS);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess);
}

}  // namespace pelorin
