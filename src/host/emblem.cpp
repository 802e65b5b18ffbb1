/*
 * Draws a V-shaped emblem in gold from two six-cornered outlines, either flat and partly
 * see-through or as a solid with bevelled faces. The solid is a band for the sides and a front
 * face drawn twice, the second time turned to the back. turnEmblem changes just the matrix, so it
 * has to run before the drawing that it should turn. Both drawing functions leave some OpenGL
 * state changed.
 */
#include "host/emblem.h"

#include "math/gl_state.h"

namespace pelorin {
namespace {

constexpr Float4 GOLD_AMBIENT{0.24725f, 0.1995f, 0.0745f, 1}, GOLD_DIFFUSE{0.75164f, 0.60648f, 0.22648f, 1},
    GOLD_SPECULAR{0.628281f, 0.555802f, 0.366065f, 1};
constexpr float GOLD_SHININESS = 51.2f, FLAT_OPACITY = 0.85f;

// Clockwise from the top left corner.
using Outline = std::array<Float2, 6>;
constexpr Outline EDGE{{{-5, 7}, {-3, 7}, {0, -1.6f}, {3, 7}, {5, 7}, {0, -7}}};
// EDGE drawn inwards: the top falls from 7 to 6.75, and the lowest point rises from -7 to about
// -6.26. With the step from EDGE_Z to TOP_Z this makes the bevel.
constexpr Outline TOP{{{-4.645249f, 6.75f},
                       {-3.17618f, 6.75f},
                       {0, -2.3433034f},
                       {3.17618f, 6.75f},
                       {4.645249f, 6.75f},
                       {0, -6.2566967f}}};
constexpr float EDGE_Z = 0.75f, TOP_Z = 1;

// The corners in the order of a quad strip that covers both arms.
constexpr std::array<int, 6> STRIP_ORDER{0, 1, 5, 2, 4, 3};

// The first quad has corners 0, 1, 2 and 5, the second 5, 2, 3 and 4, both clockwise. The caller
// sets the normal.
void fillOutline(const Outline& outline, float z) {
    const Primitive strip(GL_QUAD_STRIP);
    for (const int corner : STRIP_ORDER) glVertex3f(outline[corner][0], outline[corner][1], z);
}

// The flat faces between two outlines, clockwise as seen from outside.
void drawBand(const Outline& lower, float lowerZ, const Outline& upper, float upperZ) {
    const auto at = [](const Float2& corner, float z) { return GLVector(corner[0], corner[1], z); };
    for (size_t from = 0; from < lower.size(); ++from) {
        // Wraps from corner 5 to corner 0, which closes the band.
        const size_t to = (from + 1) % lower.size();
        const std::array corners{at(lower[from], lowerZ), at(lower[to], lowerZ), at(upper[from], upperZ),
                                 at(upper[to], upperZ)};
        const Primitive strip(GL_QUAD_STRIP);
        // Reversed because the quad runs clockwise; along the top edge, from (-5, 7) to (-3, 7),
        // the normal of the sides then points up and outwards.
        glTriangleNormal(corners[2], corners[1], corners[0]);
        for (const GLVector& corner : corners) glVertex3fv(corner.data());
    }
}

void drawFrontFace() {
    drawBand(EDGE, EDGE_Z, TOP, TOP_Z);
    glNormal3f(0, 0, 1);
    fillOutline(TOP, TOP_Z);
}

}  // namespace

void turnEmblem(double seconds) {
    constexpr float TILT = 20;
    constexpr double DEGREES_PER_SECOND = 60;
    // OpenGL applies the later rotation to the vertices first, so the emblem spins about its own
    // upright axis, and that axis leans by 20 degrees. A full turn takes 6 seconds.
    glRotatef(TILT, 0, 0, 1);
    glRotated(wholeDegrees(seconds * DEGREES_PER_SECOND), 0, 1, 0);
}

void drawFlatEmblem() {
    // Blending stays on after the return, as do the colour and the normal.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glColor4f(GOLD_DIFFUSE[0], GOLD_DIFFUSE[1], GOLD_DIFFUSE[2], FLAT_OPACITY);
    glNormal3f(0, 0, -1);
    fillOutline(EDGE, 0);
}

void drawSolidEmblem() {
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, GOLD_AMBIENT.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, GOLD_DIFFUSE.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, GOLD_SPECULAR.data());
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, GOLD_SHININESS);
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);

    const SavedModelView saved;
    drawBand(EDGE, -EDGE_Z, EDGE, EDGE_Z);
    drawFrontFace();
    // The outline is symmetric about x = 0, so after a half turn the same face fits the band's
    // rear edge at z = -0.75.
    glRotatef(180, 0, 1, 0);
    drawFrontFace();

    // These are fixed values, not the ones found on entry: a caller that culls faces has to enable
    // that again.
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
}

}  // namespace pelorin
