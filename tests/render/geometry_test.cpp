/*
 * Draws face sets, grids, extrusions, lines and points, and compares pixels with what their fields
 * ask for. Most tests are tables of world texts that run through one Stage, some drawn a second
 * time after an event has moved the points. Further tests check that data generated for drawing,
 * such as normals and texture coordinates, stays out of the scene and of the shared defaults. The
 * last ones feed in indices and sizes that do not fit, and a red tile in the corner shows that the
 * frame was still drawn.
 */
#include <gtest/gtest.h>

#include "shapes.h"
#include "support/captured_output.h"
#include "support/matchers.h"
#include "support/stage.h"

namespace pelorin::test {
namespace {

// Unlit geometry without colours of its own takes the colour that the canvas leaves current.
constexpr Rgb GREY{204, 204, 204};

// The pixel that CAMERA shows for a point of the plane z = 0.
Rgb seenAt(const Picture& picture, double x, double y) {
    // One unit is 10 pixels and the origin lies at pixel 50, 50, with y upwards: the point -3, 0
    // is pixel 20, 50. Points have to stay within -5 and 5 to fall inside the picture.
    return picture.at(static_cast<int>(50 + 10 * x), static_cast<int>(50 + 10 * y));
}

// Two squares side by side, left and right of the middle, in an unlit shape.
std::string twoSquares(const std::string& fields) {
    // The left square is the first face and the right one the second, so colours given per face
    // can be told apart by their place. Between x = -2 and 2 nothing is drawn.
    return "Shape { geometry IndexedFaceSet { coord Coordinate { point [ -4 -1 0, -2 -1 0, -2 1 0, -4 1 0,"
           " 2 -1 0, 4 -1 0, 4 1 0, 2 1 0 ] } coordIndex [ 0 1 2 3 -1 4 5 6 7 -1 ] " +
           fields + " } }";
}

// Index 0 is red and index 1 green; the cases swap them to show that an index list is followed.
const std::string RED_GREEN = " color Color { color [ 1 0 0, 0 1 0 ] } ";

struct Sample {
    double x, y;
    Rgb colour;
};

// Once a frame has moved the clock past 0, an event gives the points of the Coordinate "C" these values.
std::string morphingTo(const std::string& points) {
    // Both keys hold the same points, so the result does not depend on the fraction that the clock
    // happens to send. The world must define a Coordinate named "C", and needs as many points here
    // as its faces use.
    return " DEF Clock TimeSensor {} DEF Morph CoordinateInterpolator { key [ 0 1 ] keyValue [ " + points + ", " +
           points + " ] } ROUTE Clock.fraction_changed TO Morph.set_fraction ROUTE Morph.value_changed TO C.set_point ";
}
// The clock starts at -2, so this brings it to 0.5, in the middle of the one-second cycle of
// "Clock".
constexpr double MORPHED = 2.5;

// Draws the world, and when `seconds` is above 0 draws it again that much later.
Picture drawnAfter(Stage& stage, const std::string& text, double seconds) {
    stage.load(CAMERA + text);
    // The first frame is drawn even when only the second is wanted: it makes normals and texture
    // coordinates for the old points, which the second must not go on using.
    const Picture first = stage.frame();
    return seconds > 0 ? stage.frame(seconds) : first;
}

// A world, and the colours that it shows at points of the plane z = 0, in the frame drawn `seconds` after the first.
struct SampledWorld {
    std::string text;
    std::vector<Sample> samples;
    double seconds = 0;
};

void expectSamples(const std::vector<SampledWorld>& cases) {
    // One stage serves every case, so anything that a world leaves behind would disturb those
    // after it.
    Stage stage("");
    for (const auto& [text, samples, seconds] : cases) {
        const Picture picture = drawnAfter(stage, text, seconds);
        for (const auto& [x, y, colour] : samples) {
            EXPECT_THAT(seenAt(picture, x, y), IsColour(colour)) << x << ' ' << y << ' ' << text.substr(0, 200);
        }
    }
}

TEST(Geometry, DrawsWhatItsFieldsSay) {
    // One colour for each of the four cells of a 3 by 3 grid. The quarter turn about x takes z to
    // -y, so the rows of the grid run down the picture: the first cell, red, is at 1, -1 and the
    // third, blue, at 1, -3.
    const std::string cellColours = "color Color { color [ 1 0 0, 0 1 0, 0 0 1, 1 1 1 ] }";
    const std::vector<SampledWorld> cases = {
        {twoSquares("colorPerVertex FALSE" + RED_GREEN), {{-3, 0, RED}, {3, 0, GREEN}, {0, 0, BLACK}}},
        {twoSquares("colorPerVertex FALSE colorIndex [ 1 0 ]" + RED_GREEN), {{-3, 0, GREEN}, {3, 0, RED}}},
        {twoSquares("colorIndex [ 1 1 1 1 -1 0 0 0 0 -1 ]" + RED_GREEN), {{-3, 0, GREEN}, {3, 0, RED}}},
        // Too few colours for the corners: none is used.
        {twoSquares("colorIndex [ 1 1 ]" + RED_GREEN), {{-3, 0, GREY}, {3, 0, GREY}}},
        {"Shape { geometry IndexedFaceSet { convex FALSE coord Coordinate { point [ -4 -4 0, 4 -4 0, 4 -2 0, -2 -2 0,"
         " -2 4 0, -4 4 0 ] } coordIndex [ 0 1 2 3 4 5 ] } }",
         {{-3, 3, GREY}, {3, -3, GREY}, {0, 0, BLACK}, {1, 1, BLACK}}},
        {"Transform { rotation 1 0 0 1.570796 children Shape { geometry ElevationGrid { xDimension 3 zDimension 3"
         " xSpacing 2 zSpacing 2 height [ 0 0 0 0 0 0 0 0 0 ] colorPerVertex FALSE " +
             cellColours + " } } }",
         {{1, -1, RED}, {3, -1, GREEN}, {1, -3, BLUE}, {3, -3, WHITE}, {1, 1, BLACK}}},
        // Without spacings the cells are a unit wide.
        {"Transform { rotation 1 0 0 1.570796 children Shape { geometry ElevationGrid { xDimension 3 zDimension 3"
         " height [ 0 0 0 0 0 0 0 0 0 ] colorPerVertex FALSE " +
             cellColours + " } } }",
         {{0.5, -0.5, RED}, {1.5, -0.5, GREEN}, {0.5, -1.5, BLUE}, {1.5, -1.5, WHITE}, {2.5, -0.5, BLACK}}},
        // A cap of 600 corners, facing the camera.
        {"Shape { geometry Extrusion { spine [ 0 0 -1, 0 0 0 ] crossSection [" +
             [] {
                 std::string circle;
                 for (int i = 0; i <= 600; ++i) {
                     // The remainder makes the last corner the same as the first to the digit, so
                     // the outline ends exactly where it began. The minus sign runs it clockwise.
                     const double angle = -2 * 3.14159265358979 * (i % 600) / 600;
                     circle += std::to_string(3 * std::cos(angle)) + ' ' + std::to_string(3 * std::sin(angle)) + ' ';
                 }
                 return circle;
             }() +
             "] } }",
         {{0, 0, GREY}, {2.5, 0, GREY}, {0, -2.5, GREY}, {-2, 2, GREY}, {3.5, 0, BLACK}}},
        {"Shape { geometry Extrusion {} }", {{0, 0.5, GREY}, {0.9, 0.1, GREY}, {0, 1.5, BLACK}, {1.5, 0.5, BLACK}}},
        // Its two caps, from the end and from the beginning.
        {"Transform { rotation 1 0 0 1.570796 children Shape { geometry Extrusion {} } }",
         {{0, 0, GREY}, {0.9, -0.9, GREY}, {1.5, 0, BLACK}}},
        {"Transform { rotation 1 0 0 -1.570796 children Shape { geometry Extrusion {} } }",
         {{0, 0, GREY}, {-0.9, 0.9, GREY}, {0, 1.5, BLACK}}},
        {"Transform { rotation 1 0 0 1.570796 children Shape { geometry Extrusion { endCap FALSE } } }",
         {{0, 0, BLACK}}},
    };
    expectSamples(cases);
}

// The light comes from the viewer and there is no ambient part, so the brightness at the centre is
// the z part of the normal: 0.8 of 255 is 204. The vector 0 1 0 stands at a right angle to the
// light and would give black, which shows when an index is ignored.
TEST(Geometry, IsLitWithTheNormalsThatFit) {
    const auto square = [](const std::string& fields) {
        return "Shape { appearance Appearance { material Material { diffuseColor 1 1 1 ambientIntensity 0 } }"
               " geometry IndexedFaceSet { coord DEF C Coordinate { point [ -2 -2 0, 2 -2 0, 2 2 0, -2 2 0 ] }"
               " coordIndex [ 0 1 2 3 -1 ] " +
               fields + " } }";
    };
    // Lit head-on, a normal tilted so gives 0.8 of the light.
    constexpr Rgb TILTED{204, 204, 204};
    // The lower edge comes forward and the upper one goes back. The side from y = -1.6, z = 1.2 to
    // y = 1.6, z = -1.2 has the normal 0 0.6 0.8, the same as the vectors given in the table.
    const std::string tilted = morphingTo("-2 -1.6 1.2, 2 -1.6 1.2, 2 1.6 -1.2, -2 1.6 -1.2");
    const struct {
        std::string text;
        Rgb colour;
        double seconds = 0;
    } cases[] = {
        {square(""), WHITE},
        {square("normal Normal { vector [ 0 0.6 0.8, 0 0.6 0.8, 0 0.6 0.8, 0 0.6 0.8 ] }"), TILTED},
        {square("normalPerVertex FALSE normal Normal { vector [ 0 0.6 0.8 ] }"), TILTED},
        {square("normalIndex [ 1 1 1 1 -1 ] normal Normal { vector [ 0 1 0, 0 0.6 0.8 ] }"), TILTED},
        {square("normalPerVertex FALSE normalIndex [ 1 ] normal Normal { vector [ 0 1 0, 0 0.6 0.8 ] }"), TILTED},
        // Too few: made anew from the face.
        {square("normal Normal { vector [ 0 0.6 0.8 ] }"), WHITE},
        {square("normalIndex [ 1 1 ] normal Normal { vector [ 0 1 0, 0 0.6 0.8 ] }"), WHITE},
        // Made anew as the face turns; given ones stay.
        {square("") + tilted, TILTED, MORPHED},
        {square("normal Normal { vector [ 0 0 1, 0 0 1, 0 0 1, 0 0 1 ] }") + tilted, WHITE, MORPHED},
    };
    Stage stage("");
    for (const auto& [text, colour, seconds] : cases) {
        EXPECT_THAT(drawnAfter(stage, text, seconds).centre(), IsColour(colour)) << text;
    }
}

TEST(Geometry, GetsTextureCoordinatesFromItsLongestSides) {
    const auto textured = [](const std::string& image, const std::string& geometry) {
        return "Shape { appearance Appearance { texture PixelTexture { image " + image + " } } geometry " + geometry +
               " }";
    };
    // The face is 8 wide and 4 high. With s along x and the same scale for t, x = -3 gives s =
    // 0.125, red, x = 3 gives 0.875, green, and t ends at 0.5.
    const std::string wide =
        "IndexedFaceSet { coord DEF C Coordinate { point [ -4 -2 0, 4 -2 0, 4 2 0, -4 2 0 ] }"
        " coordIndex [ 0 1 2 3 ] }";
    // The first texel of a column is the lower one, so in the second image red fills t below 0.5
    // and green the rest.
    const std::string redGreen = "2 1 3 0xFF0000 0x00FF00", redOverGreen = "1 2 3 0xFF0000 0x00FF00";
    const std::vector<SampledWorld> cases = {
        {textured(redGreen, wide), {{-3, 1.5, RED}, {3, -1.5, GREEN}}},
        // Stood up, it has s upwards.
        {textured(redGreen, wide) + morphingTo("-2 -4 0, 2 -4 0, 2 4 0, -2 4 0"),
         {{1, -3, RED}, {-1, 3, GREEN}},
         MORPHED},
        // t reaches only half way, so the upper texel never shows.
        {textured(redOverGreen, wide), {{-3, 1.5, RED}, {3, 1.5, RED}, {0, -1.5, RED}}},
        {textured(redGreen,
                  "IndexedFaceSet { coord Coordinate { point [ -4 -2 0, 4 -2 0, 4 2 0, -4 2 0 ] }"
                  " coordIndex [ 0 1 2 3 ] texCoord TextureCoordinate { point [ 0.75 0, 0.75 0, 0.75 1,"
                  " 0.75 1 ] } }"),
         {{-3, 1.5, GREEN}, {3, -1.5, GREEN}}},
        // Lying in the plane y = 0 and turned up: s along x, t along z, cells from the grid's corners.
        {"Transform { rotation 1 0 0 1.570796 children " +
             textured(redOverGreen,
                      "ElevationGrid { xDimension 2 zDimension 2 xSpacing 4 zSpacing 4"
                      " height [ 0 0 0 0 ] }") +
             "}",
         {{1, -1, RED}, {3, -3, GREEN}}},
    };
    expectSamples(cases);
}

// Each line is 8 units long and gives 80 pixels; each point gives one. With colorIndex both lines
// are green, hence 160. Two colours are too few for four points, and then neither is used.
TEST(Geometry, DrawsLinesAndPointsUnlit) {
    // The height 2.05 falls at 70.5, the middle of a row of pixels, and not on the border between
    // two rows.
    const std::string points = "coord Coordinate { point [ -4 0 0, 4 0 0, -4 2.05 0, 4 2.05 0 ] }";
    const struct {
        std::string text;
        int red, green;
    } cases[] = {
        {"IndexedLineSet { " + points + " coordIndex [ 0 1 -1 2 3 ] colorPerVertex FALSE" + RED_GREEN + "}", 80, 80},
        {"IndexedLineSet { " + points + " coordIndex [ 0 1 -1 2 3 ] colorPerVertex FALSE colorIndex [ 1 1 ]" +
             RED_GREEN + "}",
         0, 160},
        {"PointSet { " + points + " color Color { color [ 1 0 0, 1 0 0, 0 1 0, 0 1 0 ] } }", 2, 2},
        {"PointSet { " + points + RED_GREEN + "}", 0, 0},
    };
    Stage stage("");
    for (const auto& [text, red, green] : cases) {
        stage.load(joined({CAMERA, "Shape { appearance Appearance { material Material {} } geometry ", text, " }",
                           at("0 -4 0", GREEN_TILE)}));
        const Picture picture = stage.frame();
        EXPECT_NEAR(picture.count(RED), red, 2) << text;
        // The tile adds its 20 by 20 pixels to the green of the lines or points.
        EXPECT_NEAR(picture.count(GREEN), green + 400, 2) << text;
        // The tile after the lines is lit again.
        EXPECT_THAT(seenAt(picture, 0, -4), IsColour(GREEN)) << text;
    }
}

// What one instance of a PROTO, or one user of a node, draws does not depend on what the others draw.
TEST(Geometry, DrawsEachSharerWithItsOwnGeneratedData) {
    // A pyramid with its tip towards the viewer. Its sides meet at an angle, so that the
    // creaseAngle decides whether they are shaded flat or smoothly.
    const std::string tent =
        "coord DEF Points Coordinate { point [ -1.5 -1.5 0, 1.5 -1.5 0, 1.5 1.5 0, -1.5 1.5 0, 0 0 1.5 ] }"
        " coordIndex [ 0 1 4 -1 1 2 4 -1 2 3 4 -1 3 0 4 ]";
    // The instances differ only in creaseAngle or ccw while the rest of the body is the same text.
    // Normals made for one instance would therefore look wrong on the other.
    const std::string proto =
        "PROTO P [ field SFFloat c 0 field SFBool w TRUE ] { Shape { appearance Appearance { material Material {} }"
        " geometry IndexedFaceSet { creaseAngle IS c ccw IS w " +
        tent + " } } }";
    const std::string image = "texture PixelTexture { image 2 2 3 0xFF0000 0x00FF00 0x0000FF 0xFFFFFF }";
    const std::string shared =
        "DEF F IndexedFaceSet { creaseAngle 3 coord Coordinate { point [ -1.5 -1.5 0, 1.5 -1.5 0, 0 1.5 0 ] }"
        " coordIndex [ 0 1 2 ] }";
    // The last two pairs share one face set between a textured shape and a lit one, in both
    // orders, so that neither can rely on being drawn first.
    const std::pair<std::string, std::string> sharers[] = {
        {at("-3 0 0", "P { c 0 }"), at("3 0 0", "P { c 3 }")},
        {at("-3 0 0", "P { }"), at("3 0 0", "P { w FALSE }")},
        {at("-3 0 0", "Shape { appearance Appearance { " + image + " } geometry " + shared + " }"),
         at("3 0 0", "Shape { appearance Appearance { material Material {} } geometry USE F }")},
        {at("-3 0 0", "Shape { appearance Appearance { material Material {} } geometry " + shared + " }"),
         at("3 0 0", "Shape { appearance Appearance { " + image + " } geometry USE F }")},
    };
    Stage stage("");
    const auto draw = [&](const std::string& text) {
        stage.load(CAMERA + proto + text);
        // The picture compared is the second one, drawn when the data generated in the first draw
        // already exists and could be mixed up.
        stage.draw();
        return stage.frame();
    };
    // Each alone, with the other's nodes known but not drawn.
    const auto hidden = [](const std::string& text) {
        // Choice 0 is the empty Group, so the text is read and its names are defined, as USE F
        // needs, but nothing of it is drawn.
        return "Switch { whichChoice 0 choice [ Group {} " + text + " ] }";
    };
    for (const auto& [left, right] : sharers) {
        // The draws run from left to right, and each replaces the world. The last world of the
        // loop, looked at below, is thus the last pair drawn together.
        const Picture alone[] = {draw(left + hidden(right)), draw(hidden(left) + right)}, together = draw(left + right);
        for (int x = 0; x < 100; ++x) {
            for (int y = 0; y < 100; ++y) {
                // The sharers stand at x = -3 and 3 and reach 1.5 units to each side, so neither
                // crosses the middle. Each half of the common picture must match the one in which
                // its sharer stood alone.
                ASSERT_EQ(together.at(x, y), alone[x < 50 ? 0 : 1].at(x, y)) << x << ' ' << y << ' ' << left + right;
            }
        }
    }

    // Nothing was written into the scene.
    EXPECT_EQ(findField<VRSFNode>(nodeNamed(*stage.world, "F"), "normal")->node, nullptr);
    EXPECT_EQ(findField<VRSFNode>(nodeNamed(*stage.world, "F"), "texCoord")->node, nullptr);
    // The defaults declared for the node type are looked at as well: generated nodes stored there
    // would turn up in face sets that leave these fields out.
    for (const auto& [type, field] : {std::pair("IndexedFaceSet", "normal"), {"IndexedFaceSet", "texCoord"}}) {
        const VRFieldDecl* decl = lookUp(*protoLibrary->protos, type)->findDecl(field);
        EXPECT_EQ(fieldCast<VRSFNode>(decl->defaultValue.get())->node, nullptr) << field;
    }
}

TEST(Geometry, LeavesSharedDefaultsAlone) {
    // The cross section has a dent at 0 0 although convex is left at its default of TRUE, and the
    // other shapes leave out normals, colours and texture coordinates. Drawing has to work out all
    // of this without writing it into the defaults.
    Stage stage(CAMERA + "Shape { geometry Extrusion { crossSection [ 1 1, 1 -1, 0 0, -1 -1, -1 1, 1 1 ] } }" +
                "Shape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 1 0 0, 0 1 0 ] }"
                " coordIndex [ 0 1 2 ] } }" +
                "Shape { geometry ElevationGrid { xDimension 2 zDimension 2 height [ 0 0 0 0 ] } }");
    // Showing the bounds has them worked out too, which brings the default bboxSize of Group into
    // play.
    stage.world->setShowBounds(true);
    stage.draw();
    stage.draw();
    const auto defaultOf = [](const char* type, const char* field) {
        // The pointer belongs to the declaration in the library and is only borrowed here.
        return lookUp(*protoLibrary->protos, type)->findDecl(field)->defaultValue.get();
    };
    EXPECT_TRUE(fieldCast<VRSFBool>(defaultOf("Extrusion", "convex"))->value);
    EXPECT_EQ(fieldCast<VRMFInt32>(defaultOf("IndexedFaceSet", "colorIndex"))->count(), 0);
    EXPECT_EQ(fieldCast<VRMFVec3f>(defaultOf("Normal", "vector"))->count(), 0);
    EXPECT_EQ(fieldCast<VRMFVec2f>(defaultOf("TextureCoordinate", "point"))->count(), 0);
    EXPECT_THAT(fieldCast<VRSFVec3f>(defaultOf("Group", "bboxSize"))->value, IsAt(-1, -1, -1));
}

// Sets the list of "Node.field" and sends it, as an event would.
template <class Field>
void sendList(VRWorld& world, std::string_view path, const std::vector<typename Field::Element>& values, VRTime time) {
    const size_t dot = path.find('.');
    // The field is created if the text did not name it, as with the colorIndex of most worlds
    // here.
    Field* field = findOrCreateField<Field>(nodeNamed(world, path.substr(0, dot)), path.substr(dot + 1));
    // The count has to be set before the values are copied, as the copy writes one element for
    // each value and does not check for room.
    field->setCount(static_cast<int32_t>(values.size()));
    std::copy(values.begin(), values.end(), field->editValues().begin());
    field->sendEvent(time);
}

// The lists mix huge entries, negative ones other than the end mark -1, empty faces, and lists
// that are too short for their corners or faces. Only 0 to 3 are points.
TEST(Geometry, ReadsNoIndexOutsideItsArray) {
    const std::string points = "coord DEF C Coordinate { point [ -2 -2 0, 2 -2 0, 2 2 0, -2 2 0 ] }";
    const std::string colours = "color Color { color [ 1 0 0, 0 1 0 ] }";
    const std::string normals = "normal Normal { vector [ 0 0 1 ] }";
    const std::string texCoords = "texCoord TextureCoordinate { point [ 0 0, 1 1 ] }";
    const std::string faceSets[] = {
        "coordIndex [ 0 1 2 3 400000000 ]",
        "coordIndex [ -1 -1 0 1 -9 -1 -2 2 3 0 -1 -1 ]",
        "coordIndex [ 0 1 2 3 ] " + colours + " colorIndex [ 0 -700000000 900000000 1 ]",
        "coordIndex [ 0 1 2 -1 2 3 0 ] " + colours + " colorPerVertex FALSE colorIndex [ 500000000 -2 ]",
        "coordIndex [ 0 1 2 -1 2 3 0 ] " + colours + " colorPerVertex FALSE",
        "coordIndex [ 0 1 2 3 ] " + normals + " normalIndex [ -500000000 100000000 0 1 ]",
        "coordIndex [ 0 1 2 3 ] " + normals + " normalPerVertex FALSE normalIndex [ 700000000 ]",
        "coordIndex [ 0 1 2 3 ] " + texCoords + " texCoordIndex [ -300000000 -1 900000000 1 ]",
        "coordIndex [ 0 1 2 3 ] " + texCoords,
        "coordIndex [ 0 1 2 3 -1 ] convex FALSE " + colours + " colorIndex [ 0 1 1 900000000 -1 ]",
    };
    const std::string lineSets[] = {
        "coordIndex [ 0 900000000 -1 -2 1 2 -7 ] " + colours + " colorPerVertex FALSE colorIndex [ 700000000 ]",
        "coordIndex [ -1 -1 0 1 -1 2 3 ] " + colours + " colorPerVertex FALSE",
        "coordIndex [ 0 1 2 3 ] " + colours + " colorIndex [ 0 -400000000 800000000 1 ]",
        "coordIndex [ 3 2 1 0 ] " + colours,
    };
    // Entries lie far beyond the arrays, where a read would crash.
    std::vector<std::string> worlds;
    for (const std::string& fields : faceSets) {
        // The texture makes the face sets need texture coordinates, so the texCoordIndex lists are
        // put to use.
        worlds.push_back(joined({"Shape { appearance Appearance { texture PixelTexture { image 1 1 1 0xFF } }",
                                 " geometry DEF G IndexedFaceSet { ", points, " ", fields, " } }"}));
    }
    for (const std::string& fields : lineSets) {
        worlds.push_back(joined({"Shape { geometry DEF G IndexedLineSet { ", points, " ", fields, " } }"}));
    }
    Stage stage("");
    for (const std::string& text : worlds) {
        stage.load(joined({CAMERA, at("-4 -4 0.5", RED_TILE), text}));
        // The clock is brought to 0.5, before the times 1, 2 and 3 of the events that follow.
        stage.draw(2.5);
        // Events leave the lists shorter than the indices that were fine before.
        sendList<VRMFVec3f>(*stage.world, "C.point", {{0, 0, 0}, {1, 0, 0}}, 1);
        // With two points left, the indices 2 and 3 of the unchanged lists now point past the end.
        stage.draw();
        // The four points come back, so that in the next draw the new index lists alone are at
        // fault: one colour index for a longer coordIndex that has -5 and 600000000 in it.
        sendList<VRMFVec3f>(*stage.world, "C.point", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 2);
        sendList<VRMFInt32>(*stage.world, "G.colorIndex", {1}, 3);
        sendList<VRMFInt32>(*stage.world, "G.coordIndex", {3, -5, 2, 1, 0, 600000000}, 3);
        stage.draw();
        // Pixel 8, 8 lies in the tile, which covers 0 to 20 in both directions. Red there shows
        // that the other shape neither stopped the frame nor covered it.
        EXPECT_THAT(stage.frame().at(8, 8), IsColour(RED)) << text;
    }
}

TEST(Geometry, SurvivesSizesThatOverflow) {
    // The message is due when the true product of the dimensions exceeds the number of heights. In
    // 32 bits 2147483647 times itself wraps to 1, which four heights would seem to satisfy. -3
    // times -3 is 9 and also too many, while a negative product such as -15 gives no message.
    const std::pair<std::string, bool> grids[] = {
        {"xDimension 2147483647 zDimension 2147483647 height [ 0 0 0 0 ]", true},
        {"xDimension -5 zDimension 3 height [ 0 0 0 0 ]", false},
        {"xDimension -3 zDimension -3 height [ 0 0 0 0 ]", true},
        {"xDimension 3 zDimension -2147483648 height [ 0 0 0 0 ]", false},
        {"xDimension 100000 zDimension 100000 height [ 1 ]", true},
        {"xDimension 1 zDimension 2000000000 height [ 1 2 ]", true},
    };
    Stage stage("");
    for (const auto& [fields, tooFewHeights] : grids) {
        stage.load(joined({CAMERA, at("-4 -4 0.5", RED_TILE), "Shape { geometry ElevationGrid { ", fields, " } }"}));
        Rgb corner;
        // The frame is drawn inside the call so that its error output is caught; the pixel is
        // handed out through corner and checked afterwards.
        EXPECT_EQ(errorsOf([&] { corner = stage.frame().at(8, 8); }),
                  tooFewHeights ? "We don't have enough heights\n" : "")
            << fields;
        EXPECT_THAT(corner, IsColour(RED)) << fields;
    }

    // The spine goes up and down between the same two points, 1200 in all, and the ring has 1200
    // corners, which makes 1440000 combinations. The second extrusion keeps the spine but has
    // empty lists for everything else.
    const std::string line = repeated("0 0 0, 0 1 0, ", 600);
    const std::string ring = repeated("1 1, -1 1, ", 600);
    for (const std::string& fields : {joined({"spine [", line, "] crossSection [", ring, "]"}),
                                      joined({"spine [", line, "] crossSection [] scale [] orientation []"})}) {
        stage.load(joined({CAMERA, at("-4 -4 0.5", RED_TILE), "Shape { geometry Extrusion { ", fields, " } }"}));
        EXPECT_THAT(stage.frame().at(8, 8), IsColour(RED));
    }
}

}  // namespace
}  // namespace pelorin::test
