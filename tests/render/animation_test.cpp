/*
 * Loads small worlds written as text, drives their clock and events by hand, and checks what
 * interpolators, time sensors and view sensors send. The fixture tests read fields directly after
 * a sent event or an advanced clock. The later tests use a Stage, draw frames and read either
 * pixels or fields. Expected times there count from a clock that stands at -2 when a world is
 * loaded, so three seconds of drawing bring it to 1.
 */
#include <gtest/gtest.h>

#include "shapes.h"
#include "support/matchers.h"
#include "support/stage.h"

namespace pelorin::test {
namespace {

using testing::ElementsAre;
using testing::FloatNear;

// Holds one world at a time for the tests that need no picture. The helpers read and move that
// world, so load must come first, and the time sensor under test has to be named "T".
class AnimationTest : public testing::Test {
protected:
    void load(const std::string& text) {
        startRenderer();
        world = loadWorld(text);
    }

    // The node "I" gets the fraction, and a route leaves it.
    template <class Output>
    const Output& interpolate(const std::string& node, float fraction) {
        // The Sphere serves only as a source of a float: sending its radius at time 1 passes
        // through the first route into set_fraction. The result is read from the interpolator's
        // own output field.
        load("DEF From Sphere {} DEF I " + node + " ROUTE From.radius TO I.set_fraction ROUTE I.value_changed TO X.y");
        sendValue<VRSFFloat>(*world, "From.radius", fraction, 1);
        return fieldAt<Output>(*world, "I.value_changed");
    }

    // The world is advanced by a difference, not to a time, so the present clock is subtracted.
    // With the clock at 1.5, advanceTo(9) advances it by 7.5.
    void advanceTo(double time) { world->advance(static_cast<double>(time - world->state().clock)); }
    bool isActive() { return fieldAt<VRSFBool>(*world, "T.isActive").value; }
    float fraction() { return fieldAt<VRSFFloat>(*world, "T.fraction_changed").value; }
    VRTime timeOf(std::string_view path) { return fieldAt<VRSFTime>(*world, path).value; }

    // Each load replaces the world, so a reference got from interpolate or fieldAt holds only
    // until the next load.
    std::unique_ptr<VRWorld> world;
};

// A fraction between two keys is blended: 0.25 lies half way from key 0 to key 0.5, so 10 and 20
// give 15. Fractions beyond the ends take the first or last value. Of two equal keys in the middle
// the later value counts, but at the end the earlier one does. Without keys, or with fewer values
// than keys, nothing is sent.
TEST_F(AnimationTest, InterpolatorsFindTheirKeys) {
    const struct {
        const char* fields;
        float fraction, value;
        bool sent;
    } cases[] = {
        {"key [0 0.5 1] keyValue [10 20 40]", 0.25, 15, true},
        {"key [0 0.5 1] keyValue [10 20 40]", 1, 40, true},
        {"key [0 0.5 1] keyValue [10 20 40]", 7, 40, true},
        {"key [0 0.5 1] keyValue [10 20 40]", -7, 10, true},
        {"key [0 0.5 0.5 1] keyValue [1 2 3 4]", 0.5, 3, true},
        {"key [0 1 1] keyValue [1 2 3]", 1, 2, true},
        {"key 0.5 keyValue 6", 1, 6, true},
        {"key [] keyValue 6", 1, 0, false},
        {"key [0 1] keyValue 6", 0.5, 0, false},
    };
    for (const auto& [fields, at, value, sent] : cases) {
        const auto& output = interpolate<VRSFFloat>(std::string("ScalarInterpolator {") + fields + "}", at);
        EXPECT_FLOAT_EQ(output.value, value) << fields;
        // The fraction was sent at time 1, so an output stamped 1 answered it. The value alone
        // would not tell a missing event from a sent 0.
        EXPECT_EQ(output.timeStamp == 1, sent) << fields;
    }
}

// The axis and the angle of a rotation are blended as four plain numbers. Half way between 0 1 0 0
// and 1 0 0 2 that gives 0.5 0.5 0 1, with an axis that is not of unit length.
TEST_F(AnimationTest, InterpolatorsBlendEachComponentOnItsOwn) {
    EXPECT_THAT(
        interpolate<VRSFRotation>("OrientationInterpolator { key [0 1] keyValue [0 1 0 0, 1 0 0 2] }", 0.5).value,
        ElementsAre(0.5, 0.5, 0, 1));
    EXPECT_THAT(interpolate<VRSFColor>("ColorInterpolator { key [0 1] keyValue [1 0 0, 0 0 1] }", 0.25).value,
                ElementsAre(0.75, 0, 0.25));
    // Five points for two keys make two points per key, and the fifth is left over. Half way, the
    // first pair blends 0 0 0 with 2 0 0 and the second 1 1 1 with 1 5 1.
    const auto& block = interpolate<VRMFVec3f>(
        "CoordinateInterpolator { key [0 1] keyValue [0 0 0, 1 1 1, 2 0 0, 1 5 1, 9 9 9] }", 0.5);
    EXPECT_THAT(block.values(), ElementsAre(Float3{1, 0, 0}, Float3{1, 3, 1}));
}

TEST_F(AnimationTest, TimeSensorRunsFromItsStartToItsEnd) {
    struct Tick {
        double now;
        bool active;
        float fraction;
    };
    // At the exact end of a cycle the fraction is 1, not 0, as at time 4 with a cycle of 2. A
    // sensor stopped late ends with the fraction of its stopTime: from 1 to 3.5 are two and a half
    // cycles, hence 0.5 and not 0.75. One whose whole run falls between two ticks, as with the
    // first tick at 5, does not become active.
    const std::pair<const char*, std::vector<Tick>> cases[] = {
        {"", {{-1, false, 0}, {0.25, true, 0.25}, {1.5, false, 1}, {9, false, 1}}},
        {"startTime 1.7 cycleInterval 0.1", {{1.75, true, 0.5}, {2, false, 1}}},
        {"", {{5, false, 0}}},
        {"enabled FALSE", {{0.5, false, 0}}},
        {"loop TRUE cycleInterval 2", {{1, true, 0.5}, {4, true, 1}, {4.5, true, 0.25}}},
        {"loop TRUE startTime 1 stopTime 3.5", {{0.5, false, 0}, {1.25, true, 0.25}, {3.75, false, 0.5}}},
    };
    for (const auto& [fields, ticks] : cases) {
        // Each row gets a new world, but its ticks share it, so a row's later ticks depend on its
        // earlier ones.
        load(std::string("DEF T TimeSensor {") + fields + "}");
        for (const Tick& tick : ticks) {
            advanceTo(tick.now);
            EXPECT_EQ(isActive(), tick.active) << fields << " at " << tick.now;
            EXPECT_FLOAT_EQ(fraction(), tick.fraction) << fields << " at " << tick.now;
        }
    }
}

TEST_F(AnimationTest, TimeSensorCanBeStoppedButNotMovedWhileItRuns) {
    // From is only a source of events: its startTime, stopTime and loop fields have the types that
    // T's fields need.
    load(
        "DEF T TimeSensor { loop TRUE cycleInterval 4 } DEF From TimeSensor {}"
        "ROUTE From.startTime TO T.startTime ROUTE From.stopTime TO T.stopTime ROUTE From.loop TO T.enabled");
    advanceTo(1);
    // T has been running since 0, so the new startTime is dropped and the old one stays.
    sendValue<VRSFTime>(*world, "From.startTime", 7, 1.5);
    EXPECT_EQ(timeOf("T.startTime"), 0);

    // The stop lies in the past when it arrives at 2.5. The sensor ends at once and reports the
    // stop time 2, not the time of the event.
    sendValue<VRSFTime>(*world, "From.stopTime", 2, 2.5);
    EXPECT_FALSE(isActive());
    EXPECT_EQ(timeOf("T.time"), 2);

    // Now that T is inactive the same startTime is accepted. The old stopTime of 2 lies before it
    // and does not end the new run. The cycle is reported with the time of the tick that began it,
    // 8, not with 7.
    sendValue<VRSFTime>(*world, "From.startTime", 7, 3);
    advanceTo(8);
    EXPECT_TRUE(isActive());
    EXPECT_EQ(timeOf("T.cycleTime"), 8);

    // Disabling ends the run at the time of the event: (9 - 7) / 4 gives 0.5, and the advance to
    // 10 changes nothing more.
    sendValue<VRSFBool>(*world, "From.loop", false, 9);
    advanceTo(10);
    EXPECT_FALSE(isActive());
    EXPECT_EQ(fraction(), 0.5);

    // Disabling again is dropped; disabling while inactive still reports an end.
    sendValue<VRSFBool>(*world, "From.loop", false, 11);
    EXPECT_EQ(fieldAt<VRSFBool>(*world, "T.enabled").timeStamp, 9);
    // The clock is not advanced between these two events, so the sensor is enabled but not yet
    // active when it is disabled again.
    sendValue<VRSFBool>(*world, "From.loop", true, 12);
    sendValue<VRSFBool>(*world, "From.loop", false, 13);
    EXPECT_EQ(timeOf("T.time"), 13);
    EXPECT_EQ(fieldAt<VRSFBool>(*world, "T.isActive").timeStamp, 13);
}

// After two seconds the clock has only reached 0 and the tile is still in the middle. One second
// later a quarter of the path has been covered, which puts the tile at x = 2, y = 2, or pixel 70,
// 70.
TEST(Animation, MovesThePictureAfterTwoSeconds) {
    Stage stage(CAMERA + "DEF Moved Transform { children" + RED_TILE +
                "} DEF T TimeSensor { cycleInterval 4 loop TRUE }" +
                "DEF Path PositionInterpolator { key [0 1] keyValue [0 2 0, 8 2 0] }"
                "ROUTE T.fraction_changed TO Path.set_fraction ROUTE Path.value_changed TO Moved.set_translation");
    EXPECT_THAT(stage.frame(2).centre(), IsColour(RED));
    const Picture later = stage.frame(1);
    EXPECT_THAT(later.centre(), IsColour(BLACK));
    EXPECT_THAT(later.at(70, 70), IsColour(RED));
}

TEST(Animation, RunsASensorOfAPrototypeForEachInstance) {
    const std::string path = "PositionInterpolator { key [0 1] keyValue [0 0 0, 8 0 0] }";
    Stage stage(CAMERA +
                "PROTO Clock [ field SFTime cycle 1 eventOut SFFloat fraction ] {"
                " TimeSensor { cycleInterval IS cycle loop TRUE fraction_changed IS fraction } }"
                "DEF A Clock { cycle 4 } DEF B Clock { cycle 8 }" +
                at("0 2 0", "DEF TA Transform { children" + RED_TILE + "}") +
                at("0 -2 0", "DEF TB Transform { children" + GREEN_TILE + "}") + "DEF PA " + path + " DEF PB " + path +
                "ROUTE A.fraction TO PA.set_fraction ROUTE PA.value_changed TO TA.set_translation"
                " ROUTE B.fraction TO PB.set_fraction ROUTE PB.value_changed TO TB.set_translation");
    stage.draw(2);
    // A quarter of its cycle has the red tile at x = 2, an eighth of its own the green one at x = 1.
    const Picture later = stage.frame(1);
    // A tile reaches one unit, or 10 pixels, to each side. The red one covers x from 60 to 80 and
    // the green one from 50 to 70, so these four pixels would show both sensors running at one
    // pace.
    EXPECT_THAT(later.at(77, 70), IsColour(RED));
    EXPECT_THAT(later.at(55, 70), IsColour(BLACK));
    EXPECT_THAT(later.at(53, 30), IsColour(GREEN));
    EXPECT_THAT(later.at(75, 30), IsColour(BLACK));
}

// The first draw finds the viewer and the second, at clock 2, sends the events. The viewer stands
// at z = 10: inside Near, which reaches from 5 to 11, but just on the face of Edge, which does not
// count as inside.
TEST(ViewSensors, ReportWhatTheFrameBeforeFound) {
    Stage stage(CAMERA +
                "DEF From Transform {} ROUTE From.center TO Moved.translation DEF Moved Transform { children [" +
                "DEF Near ProximitySensor { center 0 0 8 size 6 6 6 } DEF Edge ProximitySensor { size 20 20 20 }"
                "DEF Seen VisibilitySensor {} ] }");
    VRWorld& world = *stage.world;
    stage.draw(3);
    stage.draw(1);
    EXPECT_EQ(fieldAt<VRSFTime>(world, "Near.enterTime").value, 2);
    EXPECT_EQ(fieldAt<VRSFTime>(world, "Seen.enterTime").value, 2);
    EXPECT_EQ(fieldAt<VRSFVec3f>(world, "Near.position_changed").timeStamp, 2);
    EXPECT_THAT(fieldAt<VRSFRotation>(world, "Near.orientation_changed").value, ElementsAre(0, 0, 1, 0));
    EXPECT_FALSE(fieldAt<VRSFBool>(world, "Edge.isActive").value);

    // Moving the parent takes the sensors away from the viewer. The draw at clock 3 finds that out
    // and the one at 4 reports it.
    sendValue<VRSFVec3f>(world, "From.center", {50, 0, 0}, 2);
    stage.draw(1);
    stage.draw(1);
    EXPECT_EQ(fieldAt<VRSFTime>(world, "Near.exitTime").value, 4);
    EXPECT_EQ(fieldAt<VRSFTime>(world, "Seen.exitTime").value, 4);
}

// The turned sensor sits at z = 4, so the viewer is 6 units in front of it, and undoing its
// quarter turn makes that -6 0 0. The position is given even when the viewer is outside the box.
// With a scale of 0 there is no way back into the sensor's coordinates, and the position stays 0 0
// 0.
TEST(ViewSensors, FindTheViewerInTheirOwnCoordinates) {
    const struct {
        std::string text;
        bool inside;
        Float3 position;
        Float4 orientation;
    } cases[] = {
        {"DEF P ProximitySensor { center 0 0 10 size 1 1 1 }", true, {0, 0, 10}, {0, 0, 0, 0}},
        {"Transform { translation 0 0 4 rotation 0 1 0 1.570796 children DEF P ProximitySensor { size 20 20 20 } }",
         true,
         {-6, 0, 0},
         {-1, 0, 0, 0}},
        {"DEF P ProximitySensor {}", false, {0, 0, 10}, {0, 0, 1, 0}},
        {"DEF P ProximitySensor { center 0 0 9 size 2 2 2 }", false, {0, 0, 10}, {0, 0, 1, 0}},
        {"Transform { scale 0 1 1 children DEF P ProximitySensor { size 1e9 1e9 1e9 } }",
         false,
         {0, 0, 0},
         {0, 0, 1, 0}},
    };
    Stage stage("");
    for (const auto& [text, inside, position, orientation] : cases) {
        stage.load(CAMERA + text);
        stage.draw(3);
        stage.draw(1);
        EXPECT_EQ(fieldAt<VRSFBool>(*stage.world, "P.isActive").value, inside) << text;
        EXPECT_THAT(fieldAt<VRSFVec3f>(*stage.world, "P.position_changed").value,
                    IsAt(position[0], position[1], position[2]))
            << text;
        const Float4 turn = fieldAt<VRSFRotation>(*stage.world, "P.orientation_changed").value;
        EXPECT_THAT(turn, ElementsAre(FloatNear(orientation[0], 1e-5), FloatNear(orientation[1], 1e-5),
                                      FloatNear(orientation[2], 1e-5), 0))
            << text;
    }
}

// A proximity box is blue when the viewer is within it and red when not: the box 30 deep reaches z
// = 15, past the viewer at 10. A visibility box is blue when it is in view.
TEST(ViewSensors, DrawTheirBoxesInTheColourOfWhatTheyFound) {
    const std::string box = " center 3 0 0 size 2 2 2 } ";
    const std::pair<std::string, Rgb> cases[] = {
        {"ProximitySensor {" + box, RED},
        {"ProximitySensor { size 1 1 30 }", BLUE},
        {"VisibilitySensor {" + box, BLUE},
        // Stretched askew, from beyond the right edge into the view.
        {"Transform { translation 6.5 0 0 scale 10 1 1 scaleOrientation 0 0 1 -0.8"
         " children VisibilitySensor { size 1 1 1 } }",
         BLUE},
    };
    Stage stage("");
    for (const auto& [text, colour] : cases) {
        stage.load(CAMERA + text);
        stage.world->setShowBounds(true);
        const Picture picture = stage.frame();
        EXPECT_GT(picture.count(colour), 20) << text;
        // The other colour must be missing altogether, so that a box drawn in both fails.
        EXPECT_EQ(picture.count(colour == RED ? BLUE : RED), 0) << text;
    }
}

}  // namespace
}  // namespace pelorin::test
