/*
 * Checks what a whole world looks like from its camera: automatic framing, Viewpoints and their
 * tour, fog, clipping and lights, and the OpenGL state left behind. A Stage draws the world for a
 * given time, after which a test reads pixels, fields of the world or the Stage's state. The
 * camera's position is read through a ProximitySensor that a test adds to its world as PROBE. The
 * expected numbers follow from the geometry of each small scene.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>

#include "render/frame.h"
#include "shapes.h"
#include "support/matchers.h"
#include "support/stage.h"

namespace pelorin::test {
namespace {

// Where the camera stands, as a sensor round the whole world reports it.
const std::string PROBE = " DEF Probe ProximitySensor { size 1e9 1e9 1e9 } ";

// The world must contain PROBE outside any Transform, since the sensor reports in its own
// coordinates. The draw has to come first, as it moves the camera and updates the sensor.
GLVector eyeAfter(Stage& stage, double seconds) {
    stage.draw(seconds);
    return fieldAt<VRSFVec3f>(*stage.world, "Probe.position_changed").value;
}

TEST(Processes, ExistForEveryStandardTypeButTheSounds) {
    Stage stage("");
    for (const auto& [name, type] : *protoLibrary->protos) {
        // Comparing the two conditions catches both a type that lacks its process and a sound type
        // that has gained one.
        EXPECT_EQ(findProcess(name) == nullptr, name == "AudioClip" || name == "Sound") << name;
    }
    EXPECT_TRUE(findProcess("Scene") && findProcess("OpenGL"));
}

// The world lies far from the origin, so a framing that came a frame late would show nothing of it
// here.
TEST(Scene, FramesAWorldWithoutAViewpointInItsFirstFrame) {
    Stage stage(at("100 200 300", tile("1 0 0", "6 8")));
    const Picture picture = stage.frame();
    EXPECT_THAT(findField<VRSFVec3f>(*stage.world, "bboxCenter")->value, IsAt(100, 200, 300));
    EXPECT_THAT(findField<VRSFVec3f>(*stage.world, "bboxSize")->value, IsAt(6, 8, 0));

    // The half diagonal of 5 becomes 10 sin(22.5 degrees), where the window's half is 10 tan(22.5 degrees).
    const double pixelsPerUnit = 50 * std::cos(0.392699) / 5;
    // The tile's area is 6 * 8 = 48, and 50 * 0.924 / 5 gives 9.24 pixels to the unit, so about
    // 4097 pixels are red. The margin of 80 is for the edges.
    EXPECT_NEAR(picture.count(RED), 48 * pixelsPerUnit * pixelsPerUnit, 80);
    EXPECT_THAT(picture.centre(), IsColour(RED));

    stage.world->setRotation(0, 90);
    // Turned by 90 degrees, the flat tile is seen edge-on and nearly vanishes.
    EXPECT_LT(stage.frame().count(RED), 100);
}

// With the transparent box the scene reaches from -1 to 7, with its middle at 3 and a half
// diagonal of 4.12. That gives 11.2 pixels to the unit and puts the red tile's centre at 50 - 3 *
// 11.2, column 16. In the far cases a box that took in the origin as well would shrink the tile
// and push it off the centre.
TEST(Scene, FramesAWorldWithoutAViewpointIntoTheWholeWindow) {
    FakeSite site;
    site.serveWorld("far.wrl", at("100 0 0", RED_TILE));
    site.waitsLeft["far.wrl"] = 2;
    // Far more waits than there are frames below, so this file stays away throughout.
    site.waitsLeft["slow.wrl"] = 1000;
    const std::string unseen =
        "Shape { appearance Appearance { material Material { transparency 1 } } geometry Box { size 2 2 0 } }";
    const struct {
        std::string text;
        int width, height;
        std::vector<std::tuple<int, int, Rgb>> pixels;
    } cases[] = {
        {tile("1 0 0", "8 4"), 50, 100, {{25, 50, RED}, {0, 50, BLACK}, {49, 50, BLACK}}},
        {tile("1 0 0", "4 8"), 100, 50, {{50, 25, RED}, {50, 0, BLACK}, {50, 49, BLACK}}},
        {"NavigationInfo { visibilityLimit 1 }" + grouped(RED_TILE), 100, 100, {{50, 50, RED}}},
        // What is not seen still counts.
        {RED_TILE + at("6 0 0", unseen), 100, 100, {{16, 50, RED}, {50, 50, BLACK}}},
        // An inline world's box counts once the world is here, and nothing before.
        {"Inline { url \"far.wrl\" }", 100, 100, {{50, 50, RED}, {25, 50, RED}}},
        {at("100 0 0", RED_TILE) + "Inline { url \"slow.wrl\" }", 100, 100, {{50, 50, RED}, {25, 50, RED}}},
    };
    for (const auto& [text, width, height, pixels] : cases) {
        // The window's size is fixed when the Stage is made, so each case needs its own.
        Stage stage(text, width, height);
        for (int i = 0; i < 5; ++i) stage.draw();
        const Picture picture = stage.frame();
        for (const auto& [x, y, colour] : pixels) {
            EXPECT_THAT(picture.at(x, y), IsColour(colour)) << x << ' ' << y << ' ' << text;
        }
    }
}

TEST(Scene, LeavesOpenGLAsItFoundIt) {
    Stage stage(CAMERA + "Fog { visibilityRange 9 } PointLight {} Shape { geometry Box {} }" + at("1 0 0", RED_TILE));
    const Picture first = stage.frame();
    // The scene uses fog and a light, so these would still be on if drawing did not restore them.
    EXPECT_FALSE(glIsEnabled(GL_FOG) || glIsEnabled(GL_LIGHT1) || glIsEnabled(GL_CULL_FACE));
    // State that leaked from the first frame would change the second.
    EXPECT_EQ(stage.frame(), first);
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

// A Viewpoint without a position stands at the view distance of 7, while one with a position keeps
// its own. A Transform carries its Viewpoint along: a quarter turn about y takes (0, 0, 4) to (4,
// 0, 0). A Viewpoint that its Switch does not choose is passed over.
TEST(Viewpoint, PlacesTheCamera) {
    const std::pair<std::string, Float3> cases[] = {
        {"Viewpoint {}", {0, 0, 7}},
        {"Transform { rotation 0 1 0 1.570796 children Viewpoint { position 0 0 4 } }", {4, 0, 0}},
        {"Switch { choice [ Group {} Viewpoint { position 1 1 1 } ] } Viewpoint { position 2 2 2 }", {2, 2, 2}},
        {"Switch { choice [ Group {} Viewpoint { position 1 1 1 } ] }", {0, 0, 10}},
        {"PROTO P [ field SFVec3f p 3 3 3 ] { Viewpoint { position IS p } } P {}", {3, 3, 3}},
        // The PROTO's Viewpoint is read first, so the tour has it in front.
        {"PROTO P [] { Viewpoint { position 2 2 2 } } Switch { whichChoice 0 choice Viewpoint { position 1 1 1 } } P "
         "{}",
         {2, 2, 2}},
        {"PROTO P [] { Viewpoint { position 2 2 2 } } LOD { level Viewpoint { position 1 1 1 } } P {}", {2, 2, 2}},
    };
    Stage stage("");
    for (const auto& [text, eye] : cases) {
        stage.load(text + PROBE);
        stage.world->setViewDistance(7);
        EXPECT_THAT(eyeAfter(stage, 0), IsAt(eye[0], eye[1], eye[2])) << text;
    }
    // The library's default is shared by all worlds, so the view distance must not have been
    // written into it.
    const VRFieldDecl* position = lookUp(*protoLibrary->protos, "Viewpoint")->findDecl("position");
    EXPECT_THAT(fieldCast<VRSFVec3f>(position->defaultValue.get())->value, IsAt(0, 0, 10));
}

// The first frame shows the first Viewpoint, however much time it is given. One second into a
// transition of four, the eye has gone a quarter of the way from 0 to 8, and the field of view has
// grown by 0.4 / 4 from 0.785398. After the third Viewpoint the tour heads back to the first, so
// two more seconds give (4, 4, 0).
TEST(Viewpoint, ToursWithoutEnd) {
    Stage stage(
        "Viewpoint { position 0 0 0 } Viewpoint { position 8 0 0 fieldOfView 1.185398 }"
        "Viewpoint { position 8 8 0 }" +
        PROBE);
    stage.world->setTransitionTime(4);
    EXPECT_THAT(eyeAfter(stage, 1), IsAt(0, 0, 0));
    EXPECT_THAT(eyeAfter(stage, 1), IsAt(2, 0, 0));
    EXPECT_FLOAT_EQ(stage.state().fieldOfView, 0.885398f);
    EXPECT_THAT(eyeAfter(stage, 3), IsAt(8, 0, 0));
    EXPECT_THAT(eyeAfter(stage, 4), IsAt(8, 8, 0));
    EXPECT_THAT(eyeAfter(stage, 2), IsAt(4, 4, 0));

    stage.world->setAnimateTransitions(false);
    // Without animation the eye is at the first Viewpoint at once and stays there, where a running
    // tour would have moved on.
    EXPECT_THAT(eyeAfter(stage, 9), IsAt(0, 0, 0));
    EXPECT_THAT(eyeAfter(stage, 9), IsAt(0, 0, 0));
}

TEST(Viewpoint, FarAwayHasTheWorldScaledIntoView) {
    Stage stage("Viewpoint { position 0 0 2.5e6 }" + tile("1 0 0", "1e6 1e6"));
    EXPECT_THAT(stage.frame().centre(), IsColour(RED));
    // Scaled by 0.01, the distance of 2.5e6 becomes 25000.
    EXPECT_FLOAT_EQ(stage.state().sceneScaleFactor, 0.01f);
}

// The tiles glow by themselves and test sky, fog and clipping; the matte square returns just the
// light that falls on it. A DirectionalLight turned by 60 degrees gives cos 60 = 0.5, hence 128.
// The SpotLight at (9, 0, 5) shines straight down -z, and the square lies some 61 degrees off its
// axis, outside the cone. Of the 20000 lights of 0.1 eight count, the number OpenGL guarantees,
// which gives 0.8 * 255 = 204.
TEST(Scene, AppliesItsEnvironmentAndLights) {
    const std::string matte =
        "Shape { appearance Appearance { material Material { ambientIntensity 0 diffuseColor 1 1 1 } }"
        "geometry Box { size 0.4 0.4 0 } }";
    // The headlight would add its own light to the values worked out for the others.
    const std::string dark = "NavigationInfo { headlight FALSE }";
    const std::pair<std::string, Rgb> cases[] = {
        {"Background { skyColor [ 0 0 1, 1 1 1 ] } Background { skyColor 1 0 0 }", BLUE},
        {"Background { skyColor [] }", BLACK},
        {"Fog { color 0 0 1 visibilityRange 10 }" + RED_TILE, {128, 0, 127}},
        {"Fog { color 0 0 1 }" + RED_TILE, RED},
        {"NavigationInfo { visibilityLimit 9 }" + RED_TILE, BLACK},
        {"NavigationInfo { avatarSize 21 }" + RED_TILE, BLACK},
        {"NavigationInfo { avatarSize [] }" + RED_TILE, RED},
        {dark + matte, WHITE},
        {dark + "PointLight { on FALSE }" + matte + "PointLight { location 0 0 99 color 1 0 0 intensity 0.5 }",
         {128, 0, 0}},
        {dark + "Transform { rotation 0 1 0 1.047198 children DirectionalLight {} }" + matte, {128, 128, 128}},
        {dark + "SpotLight { location 0 0 50 color 0 1 0 }" + matte, GREEN},
        {dark + "SpotLight { location 9 0 5 }" + matte, BLACK},
        {dark + repeated("DirectionalLight { intensity 0.1 }", 20000) + matte, {204, 204, 204}},
    };
    Stage stage("");
    for (const auto& [text, colour] : cases) {
        stage.load(CAMERA + text);
        EXPECT_THAT(stage.frame().centre(), IsColour(colour)) << text.substr(0, 200);
    }
}

}  // namespace
}  // namespace pelorin::test
