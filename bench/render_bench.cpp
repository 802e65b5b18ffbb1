// Frames of VRML 2.0 worlds, against bare OpenGL loops that send the same vertices, matrices and materials.
#include <GL/gl.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "comparison.h"
#include "math/gl_vector.h"
#include "platform/runtime/heap.h"
#include "support/stage.h"

namespace pelorin::bench {
namespace {

constexpr int WIDTH = 640, HEIGHT = 480;
constexpr int TRIANGLES = 100'000;
constexpr int GRID_SIDE = 100;  // 10,000 boxes
constexpr int STEADY_FRAMES = 2'000;
constexpr size_t STEADY_RUNS = 5;

// The same camera for the worlds and for the loops: 10 units before the plane z = 0, looking at it.
const std::string CAMERA = "Viewpoint { position 0 0 10 }\n";
constexpr double FIELD_OF_VIEW_DEGREES = 45;
constexpr double CAMERA_DISTANCE = 10;

// One window serves every measurement; each loads its own world into it.
test::Stage& stage() {
    static test::Stage shared("", WIDTH, HEIGHT);
    return shared;
}

// As the canvas ends a frame. Without the swap, the software renderer's heap grows from frame to frame.
void finishFrame() {
    stage().window.swapBuffers();
    glFinish();
}

// Small triangles spread over the view, each facing the camera a little askew.
std::vector<Float3> trianglePoints() {
    std::mt19937 random(1);
    std::uniform_real_distribution<float> place(-4, 4), corner(-0.05f, 0.05f);
    std::vector<Float3> points;
    points.reserve(3 * TRIANGLES);
    for (int i = 0; i < TRIANGLES; ++i) {
        const Float3 centre{place(random), place(random) * 0.75f, corner(random)};
        points.push_back({centre[0] - 0.02f, centre[1] - 0.02f, centre[2]});
        points.push_back({centre[0] + 0.02f, centre[1] - 0.02f, centre[2] + corner(random)});
        points.push_back({centre[0], centre[1] + 0.02f, centre[2]});
    }
    return points;
}

std::string faceSetWorld(const std::vector<Float3>& points) {
    std::string coordinates, indices;
    coordinates.reserve(points.size() * 30);
    indices.reserve(points.size() * 8);
    for (size_t i = 0; i < points.size(); ++i) {
        const auto& [x, y, z] = points[i];
        coordinates += std::to_string(x) + ' ' + std::to_string(y) + ' ' + std::to_string(z) + '\n';
        indices += std::to_string(i) + (i % 3 == 2 ? " -1\n" : " ");
    }
    return CAMERA + "Shape { appearance Appearance { material Material { diffuseColor 0.8 0.4 0.2 } } " +
           "geometry IndexedFaceSet { solid FALSE coord Coordinate { point [" + coordinates + "] } coordIndex [" +
           indices + "] } }";
}

// The world's first frames have measured and generated whatever they need.
void loadAndSettle(const std::string& text) {
    stage().load(text);
    for (int i = 0; i < 3; ++i) stage().draw();
    finishFrame();
}

void drawWorld(benchmark::State& state) {
    for (auto _ : state) {
        stage().draw();
        finishFrame();
    }
}

// What the canvas and the frame set up before anything is drawn.
void beginBareFrame() {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double top = 0.1 * std::tan(FIELD_OF_VIEW_DEGREES * 3.14159265358979 / 360);
    glFrustum(-top * WIDTH / HEIGHT, top * WIDTH / HEIGHT, -top, top, 0.1, 100000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(0, 0, -CAMERA_DISTANCE);
    glEnable(GL_LIGHTING);
}

void setMaterial(const Float3& diffuse) {
    const Float4 ambient{diffuse[0] * 0.2f, diffuse[1] * 0.2f, diffuse[2] * 0.2f, 1};
    const Float4 colour{diffuse[0], diffuse[1], diffuse[2], 1}, black{0, 0, 0, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, colour.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black.data());
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 25.6f);
}

void drawFaceSet(benchmark::State& state) {
    const auto points = trianglePoints();
    loadAndSettle(faceSetWorld(points));
    drawWorld(state);
}

void drawBareTriangles(benchmark::State& state) {
    stage();
    const auto points = trianglePoints();
    std::vector<Float3> normals;
    for (size_t i = 0; i < points.size(); i += 3) {
        normals.push_back(triangleNormal(points[i + 2], points[i + 1], points[i]).xyz());
    }
    for (auto _ : state) {
        beginBareFrame();
        setMaterial({0.8f, 0.4f, 0.2f});
        glBegin(GL_TRIANGLES);
        for (size_t i = 0; i < points.size(); ++i) {
            if (i % 3 == 0) glNormal3fv(normals[i / 3].data());
            glVertex3fv(points[i].data());
        }
        glEnd();
        finishFrame();
    }
}

// Where box (i, j) of the grid stands, and its colour.
Float3 boxPlace(int i, int j) {
    constexpr float STEP = 0.08f, ORIGIN = -4;
    return {ORIGIN + STEP * static_cast<float>(i), (ORIGIN + STEP * static_cast<float>(j)) * 0.75f, 0};
}

Float3 boxColour(int i, int j) {
    return {static_cast<float>(i) / GRID_SIDE, static_cast<float>(j) / GRID_SIDE, 0.5f};
}

constexpr float BOX_SIDE = 0.05f;

std::string boxesWorld() {
    std::string text = CAMERA;
    for (int i = 0; i < GRID_SIDE; ++i) {
        for (int j = 0; j < GRID_SIDE; ++j) {
            const auto [x, y, z] = boxPlace(i, j);
            const auto [r, g, b] = boxColour(i, j);
            text += "Transform { translation " + std::to_string(x) + ' ' + std::to_string(y) + ' ' + std::to_string(z) +
                    " children Shape { appearance Appearance { material Material { diffuseColor " + std::to_string(r) +
                    ' ' + std::to_string(g) + ' ' + std::to_string(b) + " } } geometry Box { size " +
                    std::to_string(BOX_SIDE) + ' ' + std::to_string(BOX_SIDE) + ' ' + std::to_string(BOX_SIDE) +
                    " } } }\n";
        }
    }
    return text;
}

void drawBoxes(benchmark::State& state) {
    loadAndSettle(boxesWorld());
    drawWorld(state);
}

void drawBareCube() {
    constexpr float H = BOX_SIDE / 2;
    constexpr struct {
        Float3 normal;
        Float3 corners[4];
    } FACES[] = {
        {{0, 0, 1}, {{-H, -H, H}, {H, -H, H}, {H, H, H}, {-H, H, H}}},
        {{0, 0, -1}, {{H, -H, -H}, {-H, -H, -H}, {-H, H, -H}, {H, H, -H}}},
        {{-1, 0, 0}, {{-H, -H, -H}, {-H, -H, H}, {-H, H, H}, {-H, H, -H}}},
        {{1, 0, 0}, {{H, -H, H}, {H, -H, -H}, {H, H, -H}, {H, H, H}}},
        {{0, 1, 0}, {{-H, H, H}, {H, H, H}, {H, H, -H}, {-H, H, -H}}},
        {{0, -1, 0}, {{-H, -H, -H}, {H, -H, -H}, {H, -H, H}, {-H, -H, H}}},
    };
    constexpr Float2 TEX_COORDS[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    glBegin(GL_QUADS);
    for (const auto& face : FACES) {
        glNormal3fv(face.normal.data());
        for (int i = 0; i < 4; ++i) {
            glTexCoord2fv(TEX_COORDS[i].data());
            glVertex3fv(face.corners[i].data());
        }
    }
    glEnd();
}

void drawBareBoxes(benchmark::State& state) {
    stage();
    for (auto _ : state) {
        beginBareFrame();
        for (int i = 0; i < GRID_SIDE; ++i) {
            for (int j = 0; j < GRID_SIDE; ++j) {
                glPushMatrix();
                const auto [x, y, z] = boxPlace(i, j);
                glTranslatef(x, y, z);
                setMaterial(boxColour(i, j));
                drawBareCube();
                glPopMatrix();
            }
        }
        finishFrame();
    }
}

// Moving, textured, generated and inlined parts, none of which changes what the world holds.
std::string steadyWorld() {
    return CAMERA + R"(
        DEF Clock TimeSensor { loop TRUE cycleInterval 2 }
        DEF Mover PositionInterpolator { key [0 0.5 1] keyValue [-2 0 0, 2 0 0, -2 0 0] }
        DEF Turner OrientationInterpolator { key [0 1] keyValue [0 1 0 0, 0 1 0 6.28] }
        DEF Shaper CoordinateInterpolator { key [0 1] keyValue [0 0 0, 1 0 0, 0 1 0, 0 0 0, 2 0 0, 0 2 0] }
        DEF Moved Transform { children [
            Shape { appearance Appearance { texture PixelTexture { image 3 3 3
                0xFF0000 0x00FF00 0x0000FF 0xFFFF00 0x00FFFF 0xFF00FF 0xFFFFFF 0x808080 0x000000 } }
                geometry IndexedFaceSet { creaseAngle 1 coord DEF Shaped Coordinate { point [0 0 0, 1 0 0, 0 1 0] }
                    coordIndex [0 1 2 -1] } }
            Billboard { children Shape { appearance Appearance { material Material {} } geometry Sphere {} } }
            Shape { geometry Extrusion { spine [0 0 0, 0 1 0, 1 2 0] } }
            Shape { geometry ElevationGrid { xDimension 3 zDimension 3 height [0 1 0 1 0 1 0 1 0] } }
        ] }
        DEF Proximity ProximitySensor { size 100 100 100 }
        VisibilitySensor { size 1 1 1 }
        ROUTE Clock.fraction_changed TO Mover.set_fraction
        ROUTE Clock.fraction_changed TO Turner.set_fraction
        ROUTE Clock.fraction_changed TO Shaper.set_fraction
        ROUTE Mover.value_changed TO Moved.set_translation
        ROUTE Turner.value_changed TO Moved.set_rotation
        ROUTE Shaper.value_changed TO Shaped.set_point
    )";
}

// The driver keeps what it binned for the last few frames until it bins into the same place again: a frame that covers
// more of the window leaves a block of 64 KiB more behind. Frames that only clear the window give that back, and
// leave whatever the world keeps.
void emptyDriverBins() {
    constexpr int CLEARING_FRAMES = 4;
    for (int i = 0; i < CLEARING_FRAMES; ++i) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        finishFrame();
    }
}

size_t heapInUse() {
    emptyDriverBins();
    giveFreeHeapBack();
    return mallinfo2().uordblks;
}

// The heap after many more frames, against the heap once the world has settled. Of several runs of frames, the middle
// one counts: a frame that keeps anything for good does so in every run, while the driver now and then takes or gives
// back a block of a megabyte, in one run or another.
MemoryComparison::Bytes memoryOfSteadyFrames() {
    constexpr double FRAME_SECONDS = 0.02;
    loadAndSettle(steadyWorld());
    const auto drawFrames = [](int count) {
        for (int i = 0; i < count; ++i) {
            stage().draw(FRAME_SECONDS);
            finishFrame();
        }
    };
    // Whatever the world and the driver make once, they have made by then: the driver keeps a block of 512 KiB for
    // spheres somewhere between frames 2,000 and 4,000.
    constexpr int SETTLING_FRAMES = 4'000;
    drawFrames(SETTLING_FRAMES);
    const auto settled = static_cast<double>(heapInUse());
    std::array<double, STEADY_RUNS> added{};
    for (double& bytes : added) {
        const auto before = static_cast<double>(heapInUse());
        drawFrames(STEADY_FRAMES);
        bytes = static_cast<double>(heapInUse()) - before;
    }
    std::nth_element(added.begin(), added.begin() + STEADY_RUNS / 2, added.end());
    // With the bins emptied, the driver's threads leave a few bytes either way. The smallest block that a frame could
    // keep for good takes 32, so a frame that keeps anything misses by tens of kilobytes.
    constexpr double ALLOWANCE_PER_FRAME = 1;  // bytes
    return {settled + added[STEADY_RUNS / 2], settled + ALLOWANCE_PER_FRAME * STEADY_FRAMES};
}

const Comparison FACE_SET("VRML 2.0: a lit face set of 100,000 triangles, against one bare batch", 1.5, drawFaceSet,
                          drawBareTriangles);
const Comparison BOXES("VRML 2.0: 10,000 Transforms with a Material and a Box, against bare quads", 2, drawBoxes,
                       drawBareBoxes);
const MemoryComparison STEADY(
    "VRML 2.0: heap after 2,000 more frames of a steady world, middle of 5 runs, against before and a byte a frame",
    1.0, memoryOfSteadyFrames);

}  // namespace
}  // namespace pelorin::bench
