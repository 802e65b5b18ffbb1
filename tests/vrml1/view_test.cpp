/*
 * Checks how a VRML 1 world is measured and how the view is set from that. Loading gives the
 * centre and size of the box round the shapes; setV1Aspect() then yields a viewing distance for
 * the window's shape, and the rotation or the file's camera decides which side is seen. The first
 * tests compare these numbers, the later ones draw cubes and look at the pixels. The view is set
 * after the load and before the drawing.
 */
#include <cmath>

#include "fixtures.h"
#include "math/perspective.h"

namespace pelorin::test {
namespace {

using V1Framing = V1WorldTest;

// A single point has a box of size zero, so the measured centre is the point after its
// transformations.
const std::string ONE_POINT = "Coordinate3 { point 1 2 3 } PointSet { } ";

TEST_F(V1Framing, MeasuresShapesUnderTheirTransformations) {
    struct Case {
        std::string nodes;
        GLVector centre, size;
    };
    // In the Transform case the point less the centre is (0, 1, 2). The scale orientation turns
    // the factor 5 from x to z, giving (0, 1, 10); the rotation gives (-1, 0, 10); centre and
    // translation added make (10, 1, 11). In the matrix case the point is a row vector, so x is 2
    // * -1 + 10 = 8. Points that no index names, indices out of range and a cube scaled to
    // infinity do not count.
    const Case cases[] = {
        {"Cube { width 1 height 2 depth 3 }", {}, {1, 2, 3}},
        {"Translation { translation 5 0 0 } Sphere { radius 2 }", {5, 0, 0}, {4, 4, 4}},
        {"Cylinder { radius 1 height 10 parts TOP }", {}, {2, 10, 2}},
        {"Cone { bottomRadius 3 height 1 }", {}, {6, 1, 6}},
        {"Rotation { rotation 0 0 1 0.78539816 } Cylinder { }", {}, {2.828427f, 2.828427f, 2}},
        {"Coordinate3 { point [0 0 0, 2 4 6, 99 99 99] } IndexedLineSet { coordIndex [0, 1, 7] }",
         {1, 2, 3},
         {2, 4, 6}},
        {ONE_POINT + "IndexedFaceSet { coordIndex [] } IndexedLineSet { coordIndex -1 } PointSet { startIndex 1 }",
         {1, 2, 3},
         {}},
        {"Separator { Scale { scaleFactor 1e99 1 1 } Cube { } } " + ONE_POINT, {1, 2, 3}, {}},
        {"PerspectiveCamera { position 7 7 7 } " + ONE_POINT, {1, 2, 3}, {}},
        {"Scale { scaleFactor 2 3 4 } Translation { translation 9 9 9 ~ } " + ONE_POINT, {2, 6, 12}, {}},
        {"MatrixTransform { matrix 0 1 0 0  -1 0 0 0  0 0 1 0  10 20 30 1 } " + ONE_POINT, {8, 21, 33}, {}},
        {"Transform { translation 10 0 0 center 1 1 1 rotation 0 0 1 1.5707963 scaleFactor 5 1 1 "
         "scaleOrientation 0 1 0 1.5707963 } " +
             ONE_POINT,
         {10, 1, 11},
         {}},
    };
    for (const auto& [nodes, centre, size] : cases) {
        SCOPED_TRACE(nodes);
        EXPECT_EQ(load(nodes), "");
        EXPECT_THAT(world.view.v1WorldCenter, IsAt(centre.x, centre.y, centre.z));
        EXPECT_THAT(world.view.v1WorldSize, IsAt(size.x, size.y, size.z));
    }
}

// The canvas gives the window's shape after the world is measured.
TEST_F(V1Framing, StandsBackFarEnough) {
    // Half of the 45 degree height angle that holds where the file gives no other, in radians.
    const double halfHeight = 0.785398 / 2;
    // The factor is half of 1 + aspect: 1.165 for 1.33 and 1.5 for 2. For the cube, sqrt(2) is
    // half the diagonal of a face and sqrt(3) half that of the whole cube. The camera's height
    // angle counts but its focal distance does not, and an angle or size of zero gives the least
    // distance.
    const struct {
        std::string nodes;
        float aspect;
        double distance;
    } cases[] = {
        {"Cube { }", 1.33f, 1.165 * std::sqrt(2) / std::sin(halfHeight)},
        {"Cube { width 20 height 0 depth 0 }", 1.33f, 1.165 * 10 / std::sin(widthHalfAngle(halfHeight, 1.33))},
        {"PerspectiveCamera { heightAngle 0.2 focalDistance 50 } Cube { }", 1.33f,
         1.165 * std::sqrt(2) / std::sin(0.1)},
        {"PerspectiveCamera { heightAngle 0 } Cube { }", 1.33f, V1_MIN_VIEW_DISTANCE},
        {ONE_POINT, 1.33f, V1_MIN_VIEW_DISTANCE},
        {"Cube { }", 2, 1.5 * std::sqrt(2) / std::sin(halfHeight)},
        // Within the narrower width, the whole sphere round the box.
        {"Cube { }", 0.5f, std::sqrt(3) / std::sin(widthHalfAngle(halfHeight, 0.5))},
    };
    for (const auto& [nodes, aspect, distance] : cases) {
        load(nodes);
        world.view.setV1Aspect(aspect);
        EXPECT_NEAR(world.view.v1ViewDistance, distance, 1e-3) << nodes << ' ' << aspect;
    }
}

TEST(V1FramingInAWindow, KeepsATurningWorldInsideBothWays) {
    for (const auto& [width, height] : {std::pair{40, 100}, std::pair{100, 40}}) {
        const GLWindow window(width, height);
        const ScratchFile file(V1_HEADER + "Cube { }");
        V1World world;
        world.load(file.name());
        world.view.setV1Aspect(static_cast<float>(width) / static_cast<float>(height));
        world.view.setV1ViewRotation(15, 45);
        world.render();

        const Picture picture = window.picture();
        // Without this an empty picture would pass the test of the edges.
        EXPECT_NE(picture.centre(), BLACK);
        int onEdges = 0;
        for (int x = 0; x < width; ++x) onEdges += (picture.at(x, 0) != BLACK) + (picture.at(x, height - 1) != BLACK);
        for (int y = 0; y < height; ++y) onEdges += (picture.at(0, y) != BLACK) + (picture.at(width - 1, y) != BLACK);
        EXPECT_EQ(onEdges, 0) << width << 'x' << height;
    }
}

TEST_F(V1Framing, TurnsTheWorldAboutItsCentre) {
    const std::string cube =
        "Translation { translation 100 -50 7 } MaterialBinding { value PER_FACE } "
        "Material { ambientColor 0 0 0 diffuseColor [1 0 0, 0 0 0, 0 1 0, 0 0 0, 0 0 1] } Cube { }";
    // The file's camera turns the world only about the upright.
    const std::string lookingAtIt = "PerspectiveCamera { position 100 -50 17 } ";
    // The front face takes colour 0, the left face colour 2 and the top colour 4. A spin of 90
    // brings the left face to the front. The cube lies far from the origin, so a turn about the
    // origin would swing it out of sight.
    const struct {
        std::string camera;
        float tilt, spin;
        Rgb face;
    } cases[] = {
        {"", 0, 0, RED}, {"", 0, 90, GREEN}, {"", 90, 90, BLUE}, {lookingAtIt, 0, 0, RED}, {lookingAtIt, 0, 90, GREEN}};
    for (const auto& [camera, tilt, spin, face] : cases) {
        load(camera + cube);
        world.view.setV1ViewRotation(tilt, spin);
        EXPECT_THAT(frame().centre(), IsColour(face)) << camera << tilt << ' ' << spin;
    }
}

TEST_F(V1Framing, LooksThroughTheFilesCameraWhenAllowed) {
    const std::string cube =
        "MaterialBinding { value PER_FACE } Material { ambientColor 0 0 0 diffuseColor [1 0 0, 0 0 0, 0 0 0, 0 1 0] } "
        "Cube { }";
    // The camera stands on the right and looks along -x, so it sees the right face, which takes
    // colour 3. The front face is red.
    load("PerspectiveCamera { position 9 0 0 orientation 0 1 0 1.5708 focalDistance 50 } " + cube);
    world.view.setV1UseFileCamera(false);
    EXPECT_THAT(frame().centre(), IsColour(RED));
    world.view.setV1UseFileCamera(true);
    EXPECT_THAT(frame().centre(), IsColour(GREEN));
    // With the file's camera in use the distance is its focalDistance, not one worked out from the
    // size.
    EXPECT_EQ(world.view.v1ViewDistance, 50);

    // Both of these are passed over.
    load("PerspectiveCamera { position 99 0 0 orientation 0 1 1 0 } OrthographicCamera { position 99 0 0 } " + cube);
    // From x = 99, looking along -z, both cameras would miss the cube, so the red front face shows
    // that the usual view was taken.
    EXPECT_THAT(frame().centre(), IsColour(RED));
}

}  // namespace
}  // namespace pelorin::test
