/*
 * Draws the parts of round solids with GLU, all through one GLUquadric that the constructor sets
 * up once. Each draw method holds a SavedModelView while it changes the matrix, places GLU's shape
 * along the y axis and lets GLU emit it.
 */
#include "math/quadric.h"

#include "math/gl_state.h"

namespace pelorin {
namespace {

constexpr int SLICES = 16;
constexpr int SPHERE_STACKS = 16;
constexpr int SIDE_STACKS = 4;
constexpr int DISK_RINGS = 4;

// GLU builds along z; this turns z into y and moves up by `y`.
void standUprightAt(float y) {
    // GL applies the last call to the points first, so the shift still runs along GLU's z. With y
    // = -2, GLU's origin lands at (0, -2, 0).
    glRotatef(-90, 1, 0, 0);
    glTranslatef(0, 0, y);
}

}  // namespace

Quadric::Quadric(GLenum drawStyle, bool withTexCoords) {
    gluQuadricNormals(quadric_.get(), GLU_SMOOTH);
    gluQuadricOrientation(quadric_.get(), GLU_OUTSIDE);
    gluQuadricTexture(quadric_.get(), withTexCoords);
    gluQuadricDrawStyle(quadric_.get(), drawStyle);
}

void Quadric::drawSphere(float radius) const {
    const SavedModelView saved;
    standUprightAt(0);
    gluSphere(quadric_.get(), radius, SLICES, SPHERE_STACKS);
}

void Quadric::drawSide(float bottomRadius, float topRadius, float height) const {
    const SavedModelView saved;
    standUprightAt(-height / 2);
    gluCylinder(quadric_.get(), bottomRadius, topRadius, height, SLICES, SIDE_STACKS);
}

void Quadric::drawBottom(float radius, float height) const {
    const SavedModelView saved;
    standUprightAt(-height / 2);
    // GLU's disk faces +z, which is up by now. The half turn comes last, so it turns the disk
    // about its own centre and makes it face down, out of the solid.
    glRotatef(180, 1, 0, 0);
    gluDisk(quadric_.get(), 0, radius, SLICES, DISK_RINGS);
}

void Quadric::drawTop(float radius, float height) const {
    const SavedModelView saved;
    standUprightAt(height / 2);
    gluDisk(quadric_.get(), 0, radius, SLICES, DISK_RINGS);
}

}  // namespace pelorin
