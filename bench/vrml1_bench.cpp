/*
 * Times loading and drawing of VRML 1.0 worlds against bare counterparts. Loading reads the shared
 * coordinate text from a scratch file and is held against the strtod loop. Drawing renders a wavy
 * grid through V1World and is held against the same triangles sent straight to OpenGL, in a window
 * of the same size. Files and grids are prepared before the timed loops start.
 */
#include <GL/gl.h>

#include <cmath>
#include <string>
#include <vector>

#include "comparison.h"
#include "coordinate_text.h"
#include "support/gl_window.h"
#include "support/scratch_file.h"
#include "vrml1/world.h"

namespace pelorin::bench {
namespace {

constexpr const char* HEADER = "#VRML V1.0 ascii\n";
// 250 * 200 * 2 gives the 100,000 triangles that the table row names.
constexpr int COLUMNS = 250, ROWS = 200;  // of squares, each two triangles

void loadCoordinates(benchmark::State& state) {
    const test::GLWindow window;
    const test::ScratchFile file(std::string(HEADER) + "Coordinate3 { point [" + coordinateText() + "] }");
    for (auto _ : state) {
        V1World world;
        world.load(file.name());
        if (!world.root()) state.SkipWithError("the world was not read");
    }
}

// Rolling ground.
struct Terrain {
    std::vector<Float3> points;
    std::vector<int> corners;  // three to a triangle

    Terrain() {
        for (int row = 0; row <= ROWS; ++row) {
            for (int column = 0; column <= COLUMNS; ++column) {
                const auto x = static_cast<float>(column), y = static_cast<float>(row);
                points.push_back({x, y, 5 * std::sin(x / 9) * std::cos(y / 7)});
                const int here = row * (COLUMNS + 1) + column, above = here + COLUMNS + 1;
                // A grid has one more point than squares each way, so the last row and column add
                // points but start no square. Elsewhere, row 1 and column 2 give here = 253 and
                // above = 504, hence the triangles 253, 254, 505 and 253, 505, 504.
                if (row == ROWS || column == COLUMNS) continue;
                corners.insert(corners.end(), {here, here + 1, above + 1, here, above + 1, above});
            }
        }
    }

    void loadInto(V1World& world) const {
        std::string text = std::string(HEADER) + "Coordinate3 { point [";
        for (const Float3& point : points) text += textOf(point);
        text += "] } IndexedFaceSet { coordIndex [";
        // The -1 closes a face after every third corner.
        for (size_t i = 0; i < corners.size(); ++i) text += std::to_string(corners[i]) + (i % 3 == 2 ? ",-1," : ",");
        // The temporary scratch file lives until the end of this statement, so it is still there
        // while the world loads.
        world.load(test::ScratchFile(text + "] }").name());
    }
};

void drawWorld(benchmark::State& state) {
    const test::GLWindow window(400, 300);
    V1World world;
    Terrain().loadInto(world);
    for (auto _ : state) {
        world.render();
        // OpenGL may queue commands, so waiting here counts the drawing itself in the frame's
        // time.
        glFinish();
    }
}

// The world lends only its camera, so that both fill the same pixels.
void drawBareTriangles(benchmark::State& state) {
    const test::GLWindow window(400, 300);
    const Terrain terrain;
    V1World world;
    terrain.loadInto(world);
    world.view.setupV1Camera();
    // One constant normal per point, so the loop sends a normal with each vertex without computing
    // any.
    const std::vector<Float3> normals(terrain.points.size(), {0, 0, 1});
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBegin(GL_TRIANGLES);
        for (const int corner : terrain.corners) {
            glNormal3fv(normals[corner].data());
            glVertex3fv(terrain.points[corner].data());
        }
        glEnd();
        glFinish();
    }
}

const Comparison LOADING("VRML 1.0: loading 48 MB of coordinates", 2.5, loadCoordinates, convertWithStrtod);
const Comparison DRAWING("VRML 1.0: a frame of 100,000 triangles", 2, drawWorld, drawBareTriangles);

}  // namespace
}  // namespace pelorin::bench
