/*
 * Loads small VRML worlds into a Stage, draws them until they settle and compares single pixels,
 * culling counts or the measured scene size with values worked out by hand. Where CAMERA is in the
 * world, a point of the plane z = 0 maps to a known pixel, which seenAt computes; without it the
 * viewer frames the world by its box, and sceneSize reads that box back. Tests that need files
 * fetched keep a FakeSite alive beside the Stage and let several frames pass before they look.
 * Tests that change a world settle it first, send events, and then look again.
 */
#include <gtest/gtest.h>

#include "shapes.h"
#include "support/matchers.h"
#include "support/stage.h"

namespace pelorin::test {
namespace {

const std::string FAR_OFF = "100 0 0";

// The pixel that CAMERA shows for a point of the plane z = 0.
Rgb seenAt(const Picture& picture, double x, double y) {
    // CAMERA puts the origin at pixel 50 and gives ten pixels to the unit, so x = 4.8 is column
    // 98. Only points from -5 up to just below 5 fall inside the 100 pixels.
    return picture.at(static_cast<int>(50 + 10 * x), static_cast<int>(50 + 10 * y));
}

// Far enough for whatever is measured or fetched to have been so.
Picture settled(Stage& stage) {
    for (int i = 0; i < 4; ++i) stage.draw();
    return stage.frame();
}

Float3 sceneSize(Stage& stage) {
    // The world's own bboxSize, so it covers the whole scene and not a single group.
    return findField<VRSFVec3f>(*stage.world, "bboxSize")->value;
}

// In the second case the tile at x = 1 is stretched to x = 3, turned up to y = 3 and moved to (1,
// 3); it then covers y from 1.5 to 4.5, so (1, 4) is red only if scale, rotation and translation
// apply in that order. With center 1 1 0 and scale 3, an edge at -0.5 goes to 1 - 3 * 1.5 = -3.5,
// which takes in (-3, -3). A Switch without whichChoice, or with one beyond its children, is
// expected to show its first child.
TEST(Groups, PlaceAndChooseTheirChildren) {
    const std::string small = tile("1 0 0", "1 1"), choices = "choice [" + RED_TILE + GREEN_TILE + "]";
    // The nested case opens 300 Transforms of 0.01 and closes 200. The red tile ends up at x = 3,
    // while the green one still lies inside the 100 left open and so stands at x = 1.
    const struct {
        std::string text;
        double x, y;
        Rgb colour;
    } cases[] = {
        {"Anchor { children Collision { children" + RED_TILE + "} }", 0, 0, RED},
        {"Transform { translation 1 0 0 rotation 0 0 1 1.570796 scale 3 1 1 children" + at("1 0 0", small) + "}", 1, 4,
         RED},
        {"Transform { center 1 1 0 scale 3 3 1 children" + small + "}", -3, -3, RED},
        {"Transform { scale 5 1 1 scaleOrientation 0 0 1 1.570796 children" + small + "}", 0, 2, RED},
        // Stretched askew, from beyond the right edge far into the view.
        {"Transform { translation 6.5 0 0 scale 10 1 1 scaleOrientation 0 0 1 -0.8 children" + small + "}", 3.5, 3.1,
         RED},
        {"Transform { translation 6.5 0 0 scale 10 1 1 children Transform { rotation 0 0 1 0.8 children" + small +
             "} }",
         3, 0, RED},
        {repeated("Transform { translation 0.01 0 0 children [", 300) + small + repeated("] }", 200) + GREEN_TILE, 1, 0,
         GREEN},
        {"PROTO P [ field SFVec3f t 3 0 0 ] { Transform { translation IS t children" + small + "} } P {}", 3, 0, RED},
        {"Switch { whichChoice 1 " + choices + "}", 0, 0, GREEN},
        {"Switch { " + choices + "}", 0, 0, RED},
        {"Switch { whichChoice 5 " + choices + "}", 0, 0, RED},
        {"Switch { choice [ Group {} DEF Hidden" + GREEN_TILE + "] }" + at("3 0 0", "USE Hidden"), 3, 0, GREEN},
        {"LOD { range 1 level [" + RED_TILE + GREEN_TILE + "] }", 0, 0, RED},
        {"Transform { rotation 0 1 0 1.570796 children Billboard { children" + at("3 0 0", small) + "} }", 3, 0, RED},
        {"Transform { rotation 1 1 1 2 children Billboard { axisOfRotation 0 0 0 children" + at("3 2 0", small) + "} }",
         3, 2, RED},
    };
    Stage stage("");
    for (const auto& [text, x, y, colour] : cases) {
        stage.load(CAMERA + text);
        // The text is cut short because the nested case runs to thousands of characters.
        EXPECT_THAT(seenAt(settled(stage), x, y), IsColour(colour)) << text.substr(0, 200);
    }
}

TEST(Culling, SkipsGroupsOutOfView) {
    // The first three tiles lie far to the right, behind the camera at z = 10, and very far ahead.
    // The last has its centre outside the view at 5.5 but reaches in to 4.5, so a test of centres
    // alone would lose it.
    Stage stage(CAMERA + at(FAR_OFF, RED_TILE) + at("0 0 20", RED_TILE) + at("0 0 -2e5", RED_TILE) +
                at("5.5 0 0", RED_TILE));
    EXPECT_THAT(seenAt(settled(stage), 4.8, 0), IsColour(RED));
    // Several frames have been drawn by now, so these numbers hold for one frame and do not add
    // up.
    EXPECT_EQ(stage.state().culledCount, 3);
    EXPECT_EQ(stage.state().visibleCount, 1);
}

// Each world first has something a hundred units off, whose box gets measured, and then shows red
// at the centre by a route, a PROTO's event, another choice, a second instance with other
// children, a late file or a USE that stands before its DEF. A box kept from the earlier state, or
// taken from the other instance, would leave the centre without its red tile.
TEST(Culling, NeverGoesByAStaleBox) {
    const std::string movable =
        "PROTO M [ exposedField SFVec3f t 0 0 0 ] { Transform { translation IS t children" + RED_TILE + "} }";
    const std::string cases[] = {
        grouped("DEF T Transform { translation 100 0 0 children" + RED_TILE + "}") +
            "ROUTE From.center TO T.translation",
        movable + grouped("DEF T M { t 100 0 0 }") + "ROUTE From.center TO T.t",
        "PROTO N [ eventIn SFVec3f t ] { Transform { translation 100 0 0 set_translation IS t children" + RED_TILE +
            "} }" + grouped("DEF T N {}") + "ROUTE From.center TO T.t",
        grouped("DEF S Switch { choice [" + at(FAR_OFF, GREEN_TILE) + RED_TILE + "] }") +
            "ROUTE Which.whichChoice TO S.whichChoice",
        "PROTO P [ field MFNode k [] ] { Group { children IS k } } P { k" + at(FAR_OFF, GREEN_TILE) + "} P { k" +
            RED_TILE + "}",
        grouped(at(FAR_OFF, "Inline { url \"late.wrl\" }")),
        grouped(at(FAR_OFF, GREEN_TILE) + "USE Later") +
            at(FAR_OFF, "Shape { appearance Appearance { material DEF Later" + RED_TILE + "} }"),
    };
    FakeSite site;
    // Its -100 cancels the +100 of the Transform round the Inline, so the tile lands at the
    // origin.
    site.serveWorld("late.wrl", at("-100 0 0", RED_TILE));
    Stage stage("");
    for (const std::string& text : cases) {
        site.waitsLeft["late.wrl"] = 7;
        // From and Which are in every world, so both events below can be sent even where no route
        // leaves them.
        stage.load(joined({CAMERA, "DEF From Transform {} DEF Which Switch {}", text}));
        settled(stage);
        // As a translation, this zero brings the tile back from x = 100 to the centre.
        sendValue<VRSFVec3f>(*stage.world, "From.center", {0, 0, 0}, 1);
        sendValue<VRSFInt32>(*stage.world, "Which.whichChoice", 1, 1);
        EXPECT_THAT(settled(stage).centre(), IsColour(RED)) << text;
    }
}

TEST(Culling, GoesByABoxGivenInTheFile) {
    // The box in the file is believed although the tile lies elsewhere, so the group is culled and
    // the centre stays black.
    Stage stage(CAMERA + "Group { bboxCenter 100 0 0 bboxSize 1 1 1 children" + RED_TILE + "}");
    EXPECT_THAT(settled(stage).centre(), IsColour(BLACK));

    // A size of -1 -1 -1 means that no box is given, and so does a bboxCenter without a size; both
    // fall back to the measured 2 by 2 by 0.
    const std::pair<std::string, Float3> framed[] = {
        {"bboxCenter 0 0 0 bboxSize 8 6 4", {8, 6, 4}},
        {"bboxCenter 0 0 0 bboxSize -1 -1 -1", {2, 2, 0}},
        {"bboxCenter 100 0 0", {2, 2, 0}},
    };
    for (const auto& [fields, size] : framed) {
        stage.load(joined({"Group { ", fields, " children", RED_TILE, "}"}));
        EXPECT_THAT(settled(stage).centre(), IsColour(RED)) << fields;
        EXPECT_EQ(sceneSize(stage), size) << fields;
    }
}

TEST(Culling, ShowsBoxesOnRequest) {
    Stage stage(CAMERA + grouped(tile("0 0 1", "4.1 4.1")));
    EXPECT_EQ(settled(stage).count(WHITE), 0);
    stage.world->setShowBounds(true);
    // The sides are 4.1 units or 41 pixels long, and the box has no depth, so its front and back
    // outlines coincide in one square of about 164 pixels.
    EXPECT_NEAR(stage.frame().count(WHITE), 4 * 41, 6);
}

TEST(Inline, ReadsTheFirstUsableFileOnceAndDrawsItEverywhere) {
    FakeSite site;
    site.serve("old.wrl", "#VRML V1.0 ascii\nCube {}");
    site.serve("sub/Red.wrl",
               gzipped(VRML2_HEADER + "DEF Red" + RED_TILE + at("0 3 0", "Inline { url \"green.wrl\" }")));
    site.serveWorld("green.wrl", GREEN_TILE);
    Stage stage(CAMERA + at("-3 0 0", R"(Inline { url [ "gone.wrl" "old.wrl" "sub/Red.wrl" ] })") +
                "PROTO P [ field MFString u [] ] { Inline { url IS u } }" + at("3 0 0", "P { u \"sub/Red.wrl\" }") +
                at("0 -3 0", "P { u \"green.wrl\" } Inline { url \"gone.wrl\" }"));

    const Picture picture = settled(stage);
    for (const double x : {-3, 3}) {
        EXPECT_THAT(seenAt(picture, x, 0), IsColour(RED));
        EXPECT_THAT(seenAt(picture, x, 3), IsColour(GREEN));
    }
    EXPECT_THAT(seenAt(picture, 0, -3), IsColour(GREEN));
    // Red.wrl is shown in two places, yet its DEF Red is there once, because both Inlines share
    // one reading of the file.
    EXPECT_EQ(stage.state().namedNodes.size(), 1u);

    site.requests.clear();
    stage.draw();
    // This covers gone.wrl too: a file that could not be had is not asked for again in each frame.
    EXPECT_THAT(site.requests, testing::IsEmpty());
}

TEST(Inline, IsFramedOnceItHasComeWhateverOtherWindowsDraw) {
    FakeSite site;
    site.serveWorld("wide.wrl", "Viewpoint {}" + tile("1 0 0", "40 30"));
    site.waitsLeft["wide.wrl"] = 3;
    // The other window draws after each frame of this one, so news of the file must not be used up
    // by whichever window draws next.
    Stage other(GREEN_TILE), stage(grouped("Inline { url \"wide.wrl\" }"));
    for (int frame = 0; frame < 4; ++frame) {
        stage.window.makeCurrent();
        stage.draw();
        other.window.makeCurrent();
        other.draw();
    }
    EXPECT_EQ(sceneSize(stage), (Float3{40, 30, 0}));
}

TEST(Inline, JoinsTheRoutesOfItsWorld) {
    FakeSite site;
    site.serveWorld("part.wrl", "DEF T Transform { translation 100 0 0 children" + RED_TILE + "}");
    // The ROUTE names T before the file that defines it has come, so it has to be joined up on
    // arrival.
    Stage stage(CAMERA + "DEF From Transform {} ROUTE From.center TO T.translation" +
                grouped("Inline { url \"part.wrl\" }"));
    settled(stage);
    sendValue<VRSFVec3f>(*stage.world, "From.center", {0, 0, 0}, 1);
    EXPECT_THAT(stage.frame().centre(), IsColour(RED));
}

}  // namespace
}  // namespace pelorin::test
