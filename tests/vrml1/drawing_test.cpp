/*
 * Draws small VRML 1 scenes and compares pixels with the colours that bindings, normals, lights,
 * scopes and group nodes should give. Scenes are put together from text snippets; most tests hand
 * a table of them to expectRows, which draws each one twice and looks at three places in the
 * picture. The plain V1Drawing tests look at the centre, count pixels or inspect a loaded node
 * instead. The last test needs no world: it drives the traversal state directly and reads what it
 * prints.
 */
#include "fixtures.h"

namespace pelorin::test {
namespace {

using V1Drawing = V1WorldTest;

const std::string RED_GREEN_BLUE = glowing("1 0 0, 0 1 0, 0 0 1");
// With no ambient part, the brightness comes from the lights alone: a face whose normal has z =
// 0.8 shows 0.8 * 255 = 204 under the headlight.
const std::string MATT_WHITE = "Material { ambientColor 0 0 0 diffuseColor 1 1 1 } ";
const std::string TILE = "Cube { width 1 height 1 depth 0.01 } ";

// Three squares side by side, round x = -2, 0 and 2.
const std::string STRIP_POINTS =
    "Coordinate3 { point [-3 -1 0, -1 -1 0, 1 -1 0, 3 -1 0, -3 1 0, -1 1 0, 1 1 0, 3 1 0] } ";
// Points 0 to 3 run along the bottom and 4 to 7 along the top, so each square goes
// counterclockwise as seen from the front. The last face has no closing -1 and still has to be
// drawn.
const std::string SQUARES = "coordIndex [0, 1, 5, 4, -1, 1, 2, 6, 5, -1, 2, 3, 7, 6] ";

std::string binding(const std::string& kind, const std::string& value) {
    return kind + "Binding { value " + value + " } ";
}

// Brings its own points, so it can stand anywhere in a scene. Tests about missing or scoped points
// write out IndexedFaceSet themselves.
std::string faceSet(const std::string& fields) {
    return STRIP_POINTS + "IndexedFaceSet { " + fields + " } ";
}

// The Separator keeps the translation, and whatever else the nodes set, from reaching the nodes
// that follow.
std::string at(const std::string& place, const std::string& nodes) {
    return "Separator { Translation { translation " + place + " } " + nodes + " } ";
}

constexpr Rgb grey(int level) {
    return {level, level, level};
}

// What shows at x = -2, 0 and 2.
struct Row {
    std::string nodes;
    Rgb left, middle, right;
};

class V1Rows : public V1WorldTest {
protected:
    // The second frame shows whatever the first has left behind.
    void expectRows(const std::string& prefix, std::initializer_list<Row> rows) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.nodes);
            const Picture picture = draw(prefix + row.nodes);
            // One unit is ten pixels and x = 0 lies at pixel 50, so x = -2 is at 50 - 20 = 30 and
            // x = 2 at 70.
            EXPECT_THAT(picture.at(30, 50), IsColour(row.left));
            EXPECT_THAT(picture.at(50, 50), IsColour(row.middle));
            EXPECT_THAT(picture.at(70, 50), IsColour(row.right));
            EXPECT_TRUE(frame() == picture);
        }
    }
};

TEST_F(V1Rows, BindsMaterialsToFaces) {
    // Each square is cut into two triangles, so a binding by face takes six indices, two for each
    // square.
    const std::string triangles =
        "coordIndex [0, 1, 4, -1, 1, 5, 4, -1, 1, 2, 5, -1, 2, 6, 5, -1, 2, 3, 6, -1, 3, 7, 6] ";
    const std::string indexed = binding("Material", "PER_FACE_INDEXED");
    // Without a binding the first material serves for everything, whatever materialIndex says.
    // With an indexed one, an index past the end, such as 99, gives the last material, and a
    // negative one, such as -7, keeps the material in force: [1, -7, 0] shows green, green, red.
    // Indices by vertex have a -1 wherever coordIndex has one; when they run out, as after the
    // final 0, the last one goes on.
    expectRows(RED_GREEN_BLUE,
               {
                   {faceSet(SQUARES + "materialIndex [2, 1, 0]"), RED, RED, RED},
                   {binding("Material", "PER_FACE") + faceSet(SQUARES), RED, GREEN, BLUE},
                   {binding("Material", "PER_PART") + faceSet(SQUARES), RED, GREEN, BLUE},
                   {indexed + faceSet(SQUARES + "materialIndex [1, 99]"), GREEN, BLUE, BLUE},
                   {indexed + faceSet(SQUARES + "materialIndex [1, -7, 0]"), GREEN, GREEN, RED},
                   {indexed + faceSet(SQUARES + "materialIndex []"), RED, RED, RED},
                   {indexed + faceSet(triangles + "materialIndex [2, 2, 0, 0, 1, 1]"), BLUE, RED, GREEN},
                   {binding("Material", "PER_VERTEX_INDEXED") +
                        faceSet(SQUARES + "materialIndex [2, 2, 2, 2, -1, 1, 1, 1, 1, -1, 0]"),
                    BLUE, GREEN, RED},
                   // The next shape starts from the first material again.
                   {"Separator { " + binding("Material", "PER_FACE") + faceSet(SQUARES) + "} " + at("0 0 1", TILE), RED,
                    RED, BLUE},
               });
}

TEST_F(V1Rows, BindsMaterialsToThePartsOfSolids) {
    const auto tipped = [](const std::string& place, const std::string& angle, const std::string& solid) {
        return at(place, "Rotation { rotation 1 0 0 " + angle + " } " + solid);
    };
    const auto threeWays = [&](const std::string& solid) {
        // Unturned, a solid shows its side or front. A quarter turn about x brings its top towards
        // the viewer, and the opposite turn its bottom.
        return tipped("-2 0 -1", "0", solid) + tipped("0 0 -1", "1.5708", solid) + tipped("2 0 -1", "-1.5708", solid);
    };
    // The colours tell the parts apart by number. A cylinder counts sides, top, bottom, and its
    // top stays number 1, green, even when the sides are left out. A cone has sides and bottom, so
    // from above it is still red. A cube's top and bottom are numbers 4 and 5, white and cyan. A
    // sphere is a single part.
    expectRows(glowing("1 0 0, 0 1 0, 0 0 1, 0 0 0, 1 1 1, 0 1 1") + binding("Material", "PER_PART"),
               {
                   {threeWays("Cylinder { }"), RED, GREEN, BLUE},
                   {threeWays("Cylinder { parts TOP }"), BLACK, GREEN, GREEN},
                   {threeWays("Cone { }"), RED, RED, GREEN},
                   {threeWays("Cube { }"), RED, WHITE, {0, 255, 255}},
                   {threeWays("Sphere { }"), RED, RED, RED},
               });
}

// Under the headlight, a white face is as bright as its normal's z.
TEST_F(V1Rows, UsesGivenNormalsOnlyWhenThereAreEnough) {
    const std::string normals = "Normal { vector [0.6 0 0.8, 0 0.8 0.6, 1 0 0] } ";
    // The three normals give 0.8 * 255 = 204, 0.6 * 255 = 153 and 0. Indices follow the rules for
    // materials: 9 takes the last normal and -5 keeps the one before. Three normals are too few
    // for the twelve corners of PER_VERTEX, or for point indices up to 7 when normalIndex is
    // absent; the faces then get normals of their own, which point at the viewer and show white.
    expectRows(MATT_WHITE,
               {
                   {normals + binding("Normal", "PER_FACE") + faceSet(SQUARES), grey(204), grey(153), BLACK},
                   {normals + binding("Normal", "PER_PART_INDEXED") + faceSet(SQUARES + "normalIndex [9, 0, -5]"),
                    BLACK, grey(204), grey(204)},
                   {normals + faceSet(SQUARES + "normalIndex [1, 1, 1, 1, -1, 0, 0, 0, 0, -1, 1, 1]"), grey(153),
                    grey(204), grey(153)},
                   {normals + faceSet(SQUARES), WHITE, WHITE, WHITE},
                   {normals + binding("Normal", "PER_VERTEX") + faceSet(SQUARES), WHITE, WHITE, WHITE},
                   {"Normal { vector [] } " + binding("Normal", "PER_FACE") + faceSet(SQUARES), WHITE, WHITE, WHITE},
               });
}

TEST_F(V1Drawing, SmoothsOnlyCreasesBelowTheAngle) {
    // A ridge along x = 0, whose sides have normals with z = 0.8 and meet at 1.29 radians.
    const std::string corners = "-4 -2 -3, 0 -2 0, 4 -2 -3, -4 2 -3, 0 2 0, 4 2 -3] } ";
    const std::string roof =
        "Coordinate3 { point [" + corners + "IndexedFaceSet { coordIndex [0, 1, 4, 3, -1, 1, 2, 5, 4] } ";
    // The same ridge with its points at 90 to 95, so that smoothing is also tried with high
    // indices. The closing 99 names no point and must not spoil the second face.
    const std::string roofAmongOtherPoints = "Coordinate3 { point [" + repeated("0 0 0, ", 90) + corners +
                                             "IndexedFaceSet { coordIndex [90, 91, 94, 93, -1, 91, 92, 95, 94, 99] } ";
    // The centre lies on the ridge. Flat sides show 0.8 * 255 = 204 there; smoothed, the two
    // normals average to one facing the viewer, which shows 255. A creaseAngle given after the
    // shape comes too late for it.
    const std::pair<std::string, int> cases[] = {
        {"ShapeHints { creaseAngle 0 } " + roof, 204},
        {roof + "ShapeHints { creaseAngle 2 }", 204},
        {"ShapeHints { creaseAngle 1.4 } " + roof, 255},
        {"ShapeHints { creaseAngle 1.4 } " + roofAmongOtherPoints, 255},
    };
    for (const auto& [nodes, level] : cases) {
        EXPECT_THAT(draw(MATT_WHITE + nodes).centre(), IsColour(grey(level))) << nodes;
    }
}

// After a Separator, what was in force before it is in force again, down to the material and normal that OpenGL had
// before the first node.
TEST_F(V1Rows, EndsShadingWithItsSeparator) {
    // The middle square runs clockwise, so the viewer sees its back.
    const std::string middleReversed = MATT_WHITE + faceSet("coordIndex [0, 1, 5, 4, -1, 5, 6, 2, 1, -1, 2, 3, 7, 6]");
    const auto hints = [](const std::string& fields) { return "ShapeHints { " + fields + " } "; };
    const auto separated = [](const std::string& nodes) { return "Separator { " + nodes + "} "; };
    const std::string dots = "Coordinate3 { point [-1.95 .05 0, .05 .05 0, 2.05 .05 0] } PointSet { }";
    // By default both sides of a face are lit. SOLID turns that off, so the face seen from behind
    // goes black; with CLOCKWISE the two outer squares are the ones seen from behind. Hints placed
    // after the shape would show only in the second frame, if they leaked into it.
    expectRows("",
               {
                   {middleReversed, WHITE, WHITE, WHITE},
                   {hints("shapeType SOLID") + middleReversed, WHITE, BLACK, WHITE},
                   {separated(hints("shapeType SOLID")) + middleReversed, WHITE, WHITE, WHITE},
                   {separated(hints("shapeType SOLID vertexOrdering CLOCKWISE")) + middleReversed, WHITE, WHITE, WHITE},
                   {hints("shapeType SOLID vertexOrdering CLOCKWISE") +
                        separated(hints("vertexOrdering COUNTERCLOCKWISE")) + middleReversed,
                    BLACK, WHITE, BLACK},
                   {middleReversed + hints("shapeType SOLID vertexOrdering CLOCKWISE"), WHITE, WHITE, WHITE},
                   {separated(MATT_WHITE + at("-2 0 0", TILE)) + TILE, WHITE, grey(10), BLACK},
                   {MATT_WHITE + separated("Normal { vector 1 0 0 } ") + dots, WHITE, WHITE, WHITE},
               });
}

TEST_F(V1Rows, SkipsIndicesThatNameNoPoint) {
    // There are eight points, so 8 is the first index out of range. Dropping it leaves the first
    // face two corners and nothing to draw, while the second face loses only the huge index and is
    // still a square. Empty faces between -1s do no harm, nor do shapes with no points at all.
    expectRows(
        glowing("1 0 0"),
        {
            {faceSet("coordIndex [0, 1, 8, -1, 1, 2, 2147483647, 6, 5, -1, -1, -9, 2, 3, 7, 6]"), BLACK, RED, RED},
            {"IndexedFaceSet { " + SQUARES + "}", BLACK, BLACK, BLACK},
            {"Coordinate3 { point [] } IndexedFaceSet { " + SQUARES + "} PointSet { }", BLACK, BLACK, BLACK},
        });
}

TEST_F(V1Rows, DrawsLinesAndPoints) {
    // Through the middles of the pixels.
    const std::string points =
        "Coordinate3 { point [-1.95 .05 0, .05 .05 0, 2.05 .05 0, 4 .05 0, -1 .05 0, 1 .05 0] } ";
    // Points 4, 5 and 3 lie at x = -1, 1 and 4, so the first segment crosses the middle and the
    // second the right. Segments that draw nothing still use up a material: [3, 3, 3] takes red
    // and green, leaving blue for the next line, and the step to point 99 takes red. A PointSet
    // picks materials by the point's own index, so starting at 1 begins with green. A negative
    // start counts as 0.
    expectRows(
        RED_GREEN_BLUE + points,
        {
            {"IndexedLineSet { coordIndex [4, 5, 3] }", BLACK, RED, RED},
            {binding("Material", "PER_FACE") + "IndexedLineSet { coordIndex [4, 5, -1, 5, 3] }", BLACK, RED, GREEN},
            {binding("Material", "PER_PART") + "IndexedLineSet { coordIndex [3, 3, 3, -1, 4, 5] }", BLACK, BLUE, BLACK},
            // Each segment in its own colour from end to end; one to a point that is not there is passed over.
            {binding("Material", "PER_PART") + "IndexedLineSet { coordIndex [4, 5, 3] }", BLACK, RED, GREEN},
            {binding("Material", "PER_PART") + "IndexedLineSet { coordIndex [4, 99, 5, 3] }", BLACK, GREEN, BLUE},
            {binding("Material", "PER_VERTEX") + "PointSet { startIndex 1 numPoints 1 }", BLACK, GREEN, BLUE},
            {"PointSet { startIndex -5 }", RED, RED, RED},
            {"PointSet { startIndex 99 }", BLACK, BLACK, BLACK},
        });
}

TEST_F(V1Rows, ScopesPropertiesByTheKindOfGroup) {
    // Moves, supplies the points and turns the colour green, so that the square after the group
    // shows which of the three got out.
    const std::string changes = " { Translation { translation 2 0 0 } " + STRIP_POINTS + glowing("0 1 0") + "} ";
    const std::string middleSquare = "IndexedFaceSet { coordIndex [1, 2, 6, 5] }";
    const std::string tiles = " { " + TILE + at("2 0 0", TILE) + "}";
    // A Group lets all three out: the square is green and two units to the right.
    // TransformSeparator takes back only the matrix. Separator takes back the points too, so the
    // square has none and is not drawn. LOD draws its first child alone. In the nested case 200
    // steps of 0.01 add up to x = 2, and the last tile shows that the matrix has come all the way
    // back.
    expectRows(glowing("1 0 0"),
               {
                   {"Group" + changes + middleSquare, BLACK, BLACK, GREEN},
                   {"TransformSeparator" + changes + middleSquare, BLACK, GREEN, BLACK},
                   {"Separator" + changes + middleSquare + at("-2 0 0", TILE), RED, BLACK, BLACK},
                   {"LOD" + tiles, BLACK, RED, BLACK},
                   {"WWWAnchor" + tiles + " WWWInline" + tiles + " Foo { fields [] " + TILE + "}", BLACK, BLACK, BLACK},
                   // Far deeper than OpenGL's matrix stack, a Separator still puts the matrix back.
                   {repeated("Separator { Translation { translation 0.01 0 0 } ", 200) + at("9 0 0", "") + TILE +
                        repeated("} ", 200) + at("-2 0 0", TILE),
                    RED, BLACK, RED},
               });
}

// The headlight gives a half grey face half its colour, and each light along the view adds the other half of its own.
TEST_F(V1Rows, ScopesLightsBySeparator) {
    const auto light = [](const std::string& colour) { return "DirectionalLight { color " + colour + " } "; };
    const std::string left = at("-2 0 0", TILE), right = at("2 0 0", TILE);
    const std::string spot = "SpotLight { location 0 0 99 cutOffAngle 0.01 } ";
    constexpr Rgb HALF = grey(128), PINK{255, 128, 128};
    // Lights add to the headlight's half. At intensity 0.5 and a slant of 0.8, one adds 0.5 * 0.5
    // * 0.8 = 0.2, and 0.7 * 255 rounds to 179. The spot's cone is about one unit wide in radius
    // at distance 99, so it covers the middle tile only; the PointLight after it must not inherit
    // that cone. Of the twenty weak lights seven count: 127.5 + 7 * 12.75 rounds to 217.
    expectRows("Material { ambientColor 0 0 0 diffuseColor .5 .5 .5 } ",
               {
                   {left + light("1 0 0") + at("0 0 0", light("0 1 0") + TILE) + right, HALF, {255, 255, 128}, PINK},
                   {at("0 0 0", light("1 0 0") + left) + TILE + light("0 0 1") + right, PINK, HALF, {128, 128, 255}},
                   {"DirectionalLight { on FALSE color 1 0 0 } " + TILE, BLACK, HALF, BLACK},
                   {"DirectionalLight { intensity 0.5 direction 0.6 0 -0.8 } " + TILE, BLACK, grey(179), BLACK},
                   {spot + left + TILE + right, HALF, WHITE, HALF},
                   {at("0 0 0", spot) + "PointLight { location 0 0 99 } " + left + TILE + right, WHITE, WHITE, WHITE},
                   // Seven of the file's lights, beside the headlight.
                   {repeated(light("0.1 0 0"), 20) + TILE, BLACK, {217, 128, 128}, BLACK},
               });
    // Switching on a light number beyond what OpenGL has would leave an error here.
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

TEST_F(V1Rows, ReplacesADiffuseColourThatIsTooDark) {
    const auto tile = [](const std::string& place, const std::string& fields) {
        return at(place, "Material { ambientColor 0 0 0 " + fields + " } " + TILE);
    };
    // A diffuse colour of .02 throughout is replaced by 0.8 grey, 204, while .05 .03 .03 is kept
    // and shows as 13, 8, 8.
    expectRows(
        "",
        {{tile("-2 0 0", "diffuseColor .02 .02 .02") + tile("0 0 0", "") + tile("2 0 0", "diffuseColor .05 .03 .03"),
          grey(204),
          grey(51),
          {13, 8, 8}},
         // An only colour is replaced however it is bound; a list of colours is drawn as written.
         {"Material { ambientColor 0 0 0 diffuseColor 0 0 0 } " + binding("Material", "PER_FACE") + faceSet(SQUARES),
          grey(204), grey(204), grey(204)},
         {"Material { ambientColor 0 0 0 diffuseColor [0 0 0, 1 1 1] } " + binding("Material", "PER_FACE_INDEXED") +
              faceSet(SQUARES + "materialIndex [0, 1, 0]"),
          BLACK, WHITE, BLACK}});
}

TEST_F(V1Drawing, ClampsTheShininessOfBoundMaterials) {
    load("Material { shininess [1, 0, 0.5] } " + binding("Material", "PER_FACE") + "Cube { }");
    // The Material comes first in the text, so it is the root's first child. The limits are looked
    // for in the node's own values, right after loading and with no frame drawn by the test.
    const V1Node* material = dynamic_cast<V1Group&>(*world.root()).getChildren().front();
    EXPECT_THAT(dynamic_cast<const V1Material&>(*material).shininess.values, testing::ElementsAre(0.95f, 0.05f, 0.5f));
}

TEST_F(V1Drawing, SwitchStepsThroughItsChildren) {
    const std::string children = at("0 0 0", glowing("1 0 0") + TILE) + at("0 0 0", glowing("0 1 0") + TILE) +
                                 at("0 0 0", glowing("0 0 1") + TILE);
    // Measuring the world has taken the first traversal.
    const std::pair<std::string, std::string> cases[] = {
        {"", repeated("r", 19) + repeated("g", 10) + repeated("b", 10) + repeated("r", 10) + "g"},
        {"whichChild 1.5", "ggggb"},
        {"whichChild -3", repeated("b", 25)},
        {"whichChild 7", "--"},
        {"whichChild -2", "--"},
        {"whichChild 1e99", "--"},
    };
    for (const auto& [field, expected] : cases) {
        std::string shown;
        // Every case draws a world of its own, so its Switch starts afresh.
        Rgb colour = draw(joined({"Switch { ", field, " ", children, "}"})).centre();
        for (; shown.size() < expected.size(); colour = frame().centre()) {
            shown += colour == RED ? 'r' : colour == GREEN ? 'g' : colour == BLUE ? 'b' : '-';
        }
        EXPECT_EQ(shown, expected) << field;
    }
}

TEST_F(V1Drawing, AnInactiveWorldShowsOnlyItsSolids) {
    draw(glowing("1 0 0") + faceSet(SQUARES) + TILE);
    world.view.setV1Active(false);
    // The face set has gone and only the tile is left, one unit or ten pixels each way.
    EXPECT_EQ(frame().count(RED), 10 * 10);
}

TEST(V1State, PrintsWhatOutlivesASeparator) {
    V1View view;
    V1Registries registries;
    V1State state(view, registries);
    // The elements have no node, so the names printed for the lights can come only from their
    // types.
    state.addElement(V1Stack::LIGHT, {nullptr, V1Element::POINT_LIGHT});
    state.addElement(V1Stack::LIGHT, {nullptr, V1Element::SPOT_LIGHT});
    state.push();
    state.addElement(V1Stack::COORDINATE3, {});
    state.pop();

    // Both lights were added before the push and are still there after the pop, the later one
    // printed first. The Coordinate3 stack, filled only between push and pop, prints NULL.
    EXPECT_THAT(outputOf([&] { state.print(); }),
                testing::HasSubstr("\tStack [ 1] (Coordinate3):\n\t\tNULL\n\tStack [ 2] (Light):\n"
                                   "\t\tElement of type SpotLight\n\t\tElement of type PointLight\n"));
}

}  // namespace
}  // namespace pelorin::test
