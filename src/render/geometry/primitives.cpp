#include "render/geometry/primitives.h"

#include "math/gl_state.h"

namespace pelorin {
namespace {

struct BoxFace {
    Float3 normal;
    std::array<int, 4> corners;  // as BoundingBox numbers them
};

constexpr BoxFace BOX_FACES[] = {
    {{0, 0, 1}, {4, 5, 6, 7}}, {{0, 0, -1}, {1, 0, 3, 2}}, {{-1, 0, 0}, {0, 4, 7, 3}},
    {{1, 0, 0}, {5, 1, 2, 6}}, {{0, 1, 0}, {7, 6, 2, 3}},  {{0, -1, 0}, {0, 1, 5, 4}},
};
constexpr Float2 FACE_TEX_COORDS[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

}  // namespace

void BoxProcess::draw(VRNode& node) {
    const auto* size = findField<VRSFVec3f>(node, "size");
    if (!size) return;
    const BoundingBox box = BoundingBox::around({}, size->value);
    if (currentWorldState->accumulateBox) {
        accumulatePoint(box.max);
        accumulatePoint(box.min);
    }

    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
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

}  // namespace pelorin
