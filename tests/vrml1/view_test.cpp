#include <cmath>

#include "fixtures.h"

namespace pelorin::test {
namespace {

using V1Framing = V1WorldTest;

const std::string ONE_POINT = "Coordinate3 { point 1 2 3 } PointSet { } ";

TEST_F(V1Framing, MeasuresShapesUnderTheirTransformations) {
    struct Case {
        std::string nodes;
        GLVector centre, size;
    };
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

TEST_F(V1Framing, StandsBackFarEnough) {
    const std::pair<std::string, double> cases[] = {
        {"Cube { }", 1.165 * std::sqrt(2) / std::sin(0.785398 / 2)},
        {"Cube { width 20 height 0 depth 0 }", 1.165 * 10 / std::sin(std::atan(std::tan(0.785398 / 2) * 1.33))},
        {"PerspectiveCamera { heightAngle 0.2 focalDistance 50 } Cube { }", 1.165 * std::sqrt(2) / std::sin(0.1)},
        {"PerspectiveCamera { heightAngle 0 } Cube { }", V1_MIN_VIEW_DISTANCE},
        {ONE_POINT, V1_MIN_VIEW_DISTANCE},
    };
    for (const auto& [nodes, distance] : cases) {
        load(nodes);
        EXPECT_NEAR(world.view.v1ViewDistance, distance, 1e-3) << nodes;
    }
}

TEST_F(V1Framing, TurnsTheWorldAboutItsCentre) {
    const std::string cube =
        "Translation { translation 100 -50 7 } MaterialBinding { value PER_FACE } "
        "Material { ambientColor 0 0 0 diffuseColor [1 0 0, 0 0 0, 0 1 0, 0 0 0, 0 0 1] } Cube { }";
    // The file's camera turns the world only about the upright.
    const std::string lookingAtIt = "PerspectiveCamera { position 100 -50 17 } ";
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
    load("PerspectiveCamera { position 9 0 0 orientation 0 1 0 1.5708 focalDistance 50 } " + cube);
    world.view.setV1UseFileCamera(false);
    EXPECT_THAT(frame().centre(), IsColour(RED));
    world.view.setV1UseFileCamera(true);
    EXPECT_THAT(frame().centre(), IsColour(GREEN));
    EXPECT_EQ(world.view.v1ViewDistance, 50);

    // Both of these are passed over.
    load("PerspectiveCamera { position 99 0 0 orientation 0 1 1 0 } OrthographicCamera { position 99 0 0 } " + cube);
    EXPECT_THAT(frame().centre(), IsColour(RED));
}

}  // namespace
}  // namespace pelorin::test
