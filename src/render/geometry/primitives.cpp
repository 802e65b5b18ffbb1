/*
 * Draws solids centred on the origin straight from the node's size fields, keeping nothing between
 * draws. Each draw gives up if a size is missing, then sets the facing and adds the solid's extent
 * to the box if one is being accumulated. After that a box is sent as quads, and the round solids
 * are left to a GLU quadric.
 */
#include "render/geometry/primitives.h"

#include "math/gl_state.h"
#include "math/quadric.h"
#include "render/geometry/vertex_data.h"

namespace pelorin {
namespace {

struct BoxFace {
    Float3 normal;
    std::array<int, 4> corners;  // as BoundingBox numbers them
};

// Each face lists its corners in the order of FACE_TEX_COORDS, so the first gets 0 0 and the third
// 1 1. The order is also the winding that culling goes by, so it can't be changed freely.
constexpr BoxFace BOX_FACES[] = {
    {{0, 0, 1}, {4, 5, 6, 7}}, {{0, 0, -1}, {1, 0, 3, 2}}, {{-1, 0, 0}, {0, 4, 7, 3}},
    {{1, 0, 0}, {5, 1, 2, 6}}, {{0, 1, 0}, {7, 6, 2, 3}},  {{0, -1, 0}, {0, 1, 5, 4}},
};
constexpr Float2 FACE_TEX_COORDS[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// For a solid that reaches as far as `corner` on either side of the origin.
void beginSolid(const GLVector& corner) {
    setFacing(true, true);
    if (!currentWorldState->accumulateBox) return;
    // Two opposite corners are enough for the box: a cylinder of radius 1 and height 4 gives (1,
    // 2, 1) and (-1, -2, -1).
    accumulatePoint(corner);
    accumulatePoint(-corner);
}

Quadric beginRoundSolid(float radius, float halfHeight) {
    beginSolid({radius, halfHeight, radius});
    return {GLU_FILL, currentWorldState->textures};
}

bool hasPart(VRNode& node, std::string_view part) {
    return fieldOf<VRSFBool>(node, part).value;
}

}  // namespace

void BoxProcess::draw(VRNode& node) {
    const auto* size = findField<VRSFVec3f>(node, "size");
    if (!size) return;
    const BoundingBox box = BoundingBox::around({}, size->value);
    beginSolid(box.max);

    const auto corners = box.corners();
    const Primitive quads(GL_QUADS);
    for (const BoxFace& face : BOX_FACES) {
        glNormal3fv(face.normal.data());
        for (int i = 0; i < 4; ++i) {
            glTexCoord2fv(FACE_TEX_COORDS[i].data());
            glVertex3fv(corners[face.corners[i]].data());
        }
    }
}

void ConeProcess::draw(VRNode& node) {
    const auto* radius = findField<VRSFFloat>(node, "bottomRadius");
    const auto* height = findField<VRSFFloat>(node, "height");
    if (!radius || !height) return;
    const Quadric quadric = beginRoundSolid(radius->value, height->value / 2);
    // An upper radius of 0 makes the side taper to a point.
    if (hasPart(node, "side")) quadric.drawSide(radius->value, 0, height->value);
    if (hasPart(node, "bottom")) quadric.drawBottom(radius->value, height->value);
}

void CylinderProcess::draw(VRNode& node) {
    const auto* radius = findField<VRSFFloat>(node, "radius");
    const auto* height = findField<VRSFFloat>(node, "height");
    if (!radius || !height) return;
    const Quadric quadric = beginRoundSolid(radius->value, height->value / 2);
    if (hasPart(node, "side")) quadric.drawSide(radius->value, radius->value, height->value);
    if (hasPart(node, "bottom")) quadric.drawBottom(radius->value, height->value);
    if (hasPart(node, "top")) quadric.drawTop(radius->value, height->value);
}

void SphereProcess::draw(VRNode& node) {
    const auto* radius = findField<VRSFFloat>(node, "radius");
    // The radius stands in for half the height. The temporary quadric lives until the whole
    // statement ends, so it outlasts the drawing.
    if (radius) beginRoundSolid(radius->value, radius->value).drawSphere(radius->value);
}

}  // namespace pelorin
