/*
 * Draws each solid in OpenGL's feedback mode and checks the triangles that come back: their
 * number, their corners and how far those lie from the centre. A case carries a factory rather
 * than a solid, and the test calls it once the fixture has its window. The same solid is then
 * drawn three times: compiling its display list, calling that list, and with the list switched
 * off.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "host/display_list_solids.h"
#include "support/gl_window.h"

namespace pelorin::test {
namespace {

constexpr int WINDOW_SIZE = 100;

struct Polygons {
    int count = 0, corners = 0;
    double nearest = INFINITY, farthest = 0;  // from the centre
};

// The polygons that a draw sends down, read back through feedback, with the solid scaled to fill the window.
Polygons polygonsOf(const std::function<void()>& draw, double radius) {
    // Puts the farthest corner at 0.5 in clip space, well inside -1 to 1, because clipping would
    // change the polygons and their corners. Radius 2 gives a scale of 0.25.
    const double scale = 0.5 / radius;
    std::vector<GLfloat> buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    // Culled faces send nothing to feedback, so they would be missing from the count.
    glDisable(GL_CULL_FACE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glScaled(scale, scale, scale);
    draw();
    // Leaving feedback mode returns the number of values written, or a negative number if the
    // buffer was too small; the loop below then finds nothing and the count check fails.
    const GLint values = glRenderMode(GL_RENDER);

    Polygons found;
    // Undoes the viewport and the scale: with radius 2, a corner at x = 2 arrives as 75, 75 / 50 -
    // 1 is 0.5, and 0.5 / 0.25 is 2 again.
    const auto fromWindow = [&](GLfloat x, GLfloat y, GLfloat z) {
        const double half = WINDOW_SIZE / 2.0;
        return std::hypot(x / half - 1, y / half - 1, 2 * z - 1) / scale;
    };
    // A polygon is a token, a corner count and three values per corner, so a triangle takes 2 + 3
    // * 3 = 11 values.
    for (GLint at = 0; at < values;) {
        EXPECT_EQ(buffer[at], GL_POLYGON_TOKEN);
        const auto corners = static_cast<int>(buffer[at + 1]);
        ++found.count;
        found.corners += corners;
        for (int corner = 0; corner < corners; ++corner) {
            const GLfloat* vertex = &buffer[at + 2 + 3 * corner];
            const double distance = fromWindow(vertex[0], vertex[1], vertex[2]);
            found.nearest = std::min(found.nearest, distance);
            found.farthest = std::max(found.farthest, distance);
        }
        at += 2 + 3 * corners;
    }
    return found;
}

struct SolidCase {
    const char* what;
    std::function<std::unique_ptr<GLDisplayList>()> make;
    int polygons, corners;  // as feedback gives them: in triangles
    double radius;          // of every corner; 0 for the cube
};

class SolidsTest : public testing::TestWithParam<SolidCase> {
protected:
    GLWindow window_{WINDOW_SIZE, WINDOW_SIZE};
};

TEST_P(SolidsTest, DrawsItsPolygonsOnceCompiledAndAgainFromTheList) {
    const SolidCase& test = GetParam();
    const auto solid = test.make();
    // A cube corner at (1, 1, 1) is sqrt(3) from the centre. Only the farthest distance is checked
    // for the cube.
    const double radius = test.radius > 0 ? test.radius : std::sqrt(3.0);
    for (int draw = 0; draw < 2; ++draw) {  // compiles, then calls the list
        const Polygons polygons = polygonsOf([&] { solid->draw(1); }, radius);
        EXPECT_EQ(polygons.count, test.polygons);
        EXPECT_EQ(polygons.corners, test.corners);
        EXPECT_NEAR(polygons.farthest, radius, radius * 0.02);
        if (test.radius > 0) {
            EXPECT_NEAR(polygons.nearest, radius, radius * 0.02);
        }
    }
    solid->useList = false;
    EXPECT_EQ(polygonsOf([&] { solid->draw(1); }, radius).count, test.polygons);
}

template <class Solid, class... Arguments>
std::function<std::unique_ptr<GLDisplayList>()> maker(Arguments... arguments) {
    return [=] { return std::make_unique<Solid>(arguments...); };
}

// Each level of depth splits a triangle into four, so depth 2 gives 20 * 4 * 4 = 320, and a
// negative depth counts as 0. A pentagon arrives as three triangles. A radius of zero is drawn as
// a tiny solid, hence the small radii expected there.
INSTANTIATE_TEST_SUITE_P(
    Solids, SolidsTest,
    testing::Values(SolidCase{"Cube", maker<GLDisplayList>(), 24 * 2, 24 * 2 * 3, 0},
                    SolidCase{"Icosahedron", maker<GLIcosahedron>(2.0f, 0), 20, 60, 2.0},
                    SolidCase{"GeodesicDepth2", maker<GLGeodesicSolid>(1.0f, 2), 20 * 16, 20 * 16 * 3, 1.0},
                    SolidCase{"NegativeDepth", maker<GLGeodesicSolid>(1.0f, -3), 20, 60, 1.0},
                    SolidCase{"ZeroRadius", maker<GLGeodesicSolid>(0.0f, 0), 20, 60, 0.0001},
                    SolidCase{"Octahedron", maker<GLOctahedron>(1.0f, 1), 8 * 4, 8 * 4 * 3, 1.0},
                    SolidCase{"Tetrahedron", maker<GLTetrahedron>(1.0f, 0), 4, 12, 1.0},
                    SolidCase{"Dodecahedron", maker<GLDodecahedron>(3.0f), 12 * 3, 12 * 3 * 3, 3.0},
                    SolidCase{"ZeroDodecahedron", maker<GLDodecahedron>(0.0f), 12 * 3, 12 * 3 * 3, 0.001}),
    [](const auto& test) { return test.param.what; });

}  // namespace
}  // namespace pelorin::test
