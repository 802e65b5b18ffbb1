/*
 * Checks how events travel along routes in a VRML 2 world, and the state that a world keeps for
 * time, viewpoints and the mouse. The event tests register plain processes for a few node types,
 * load a scene, send a value from sphere A and look at what arrived elsewhere. The times given
 * with the events matter, since a field takes an event only when it is newer than the last. The
 * WorldState tests at the end work without those processes.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "support/captured_output.h"
#include "support/worlds.h"
#include "vrml2/limits.h"

namespace pelorin::test {
namespace {

// Scenes start with the spheres A, B and C, whose radius is 1 by default. A value still at 1 after
// a send therefore means that nothing arrived.
class EventsTest : public testing::Test {
protected:
    // Takes events by default, and notes the time of each tick and the field of each event.
    struct Plain : VRProcess {
        using VRProcess::VRProcess;
        void render(VRNode& /*node*/) override {}
        void tick(VRNode& node, VRTime now) override { ticks.emplace_back(node.defName, now); }
        void receiveEvent(VRNode& node, VRField& dst, const VRField& src, VRTime time) override {
            // Noted by type and field, not by DEF name, so two spheres give the same entry. The
            // base class then stores the value and passes it on.
            events.emplace_back(std::string(node.typeName()) + '.' + std::string(dst.name()));
            VRProcess::receiveEvent(node, dst, src, time);
        }
    };

    EventsTest() {
        for (const char* type : {"Sphere", "Box", "TimeSensor", "ScalarInterpolator"}) {
            registerProcess(std::make_unique<Plain>(type));
        }
    }
    // The registry outlives the fixture, so the processes would otherwise stay for later tests.
    ~EventsTest() override { clearProcessRegistry(); }

    void load(const std::string& text) { world = loadWorld("DEF A Sphere {} DEF B Sphere {} DEF C Sphere {}" + text); }
    void send(float radius, VRTime time) { sendValue<VRSFFloat>(*world, "A.radius", radius, time); }
    float valueOf(std::string_view path) { return fieldAt<VRSFFloat>(*world, path).value; }

    std::unique_ptr<VRWorld> world;
    static inline std::vector<std::pair<std::string, VRTime>> ticks;
    // Static because the processes belong to the registry and know nothing of the fixture. Entries
    // stay from test to test, so a test clears the list before it compares it.
    static inline std::vector<std::string> events;
};

TEST_F(EventsTest, FollowRoutesHoweverTheirEndsAreWritten) {
    // The ring from A through B and C back to A has to end by itself. Names in a PROTO body are
    // its own, so a route there does not reach the outer A and B. An event to an instance arrives
    // when IS leads to the body's own Sphere, even through two PROTOs, but not when that Sphere
    // sits inside a Group.
    const struct {
        const char *text, *destination;
        bool arrives;
    } cases[] = {
        {"ROUTE A.radius TO B.radius", "B.radius", true},
        {"ROUTE A.radius_changed TO B.set_radius ROUTE B.radius TO C.radius ROUTE C.radius TO A.radius", "C.radius",
         true},
        {"DEF I ScalarInterpolator { ROUTE A.radius TO I.fraction }", "I.set_fraction", true},
        {"Group { children [ DEF X Sphere {} ROUTE A.radius TO X.radius Box {} ] }", "X.radius", true},
        {"ROUTE A.radius TO B.bogus ROUTE A TO B.radius ROUTE X.radius TO B.radius", "B.radius", false},
        {"PROTO P [] { ROUTE A.radius TO B.radius }", "B.radius", false},
        {"DEF X Box {} ROUTE A.radius TO X.size ROUTE X.size TO B.radius", "B.radius", false},
        {"PROTO P [ exposedField SFFloat r 1 ] { Sphere { radius IS r } } DEF X P {} ROUTE A.radius TO X.r", "X.r",
         true},
        {"PROTO P [ exposedField SFFloat r 1 ] { Box { size IS r } } DEF X P {} ROUTE A.radius TO X.r", "X.r", false},
        {"PROTO P [ exposedField SFFloat r 1 ] { Group { children Sphere { radius IS r } } } DEF X P {}"
         "ROUTE A.radius TO X.r",
         "X.r", false},
        {"PROTO P [ exposedField SFFloat r 1 ] { Sphere { radius IS r } } PROTO Q [ eventIn SFFloat q ] { P { r IS q } "
         "}"
         "DEF X Q {} ROUTE A.radius TO X.q",
         "X.q", true},
    };
    for (const auto& [text, destination, arrives] : cases) {
        load(text);
        send(5, 1);
        EXPECT_EQ(valueOf(destination), arrives ? 5 : 1) << text;
    }
}

TEST_F(EventsTest, PassNothingBetweenFieldsOfDifferentTypes) {
    load(
        "DEF X Box {} ROUTE A.radius TO X.size ROUTE A.radius TO B.radius "
        "PROTO P [ exposedField SFFloat r 1 ] { Box { size IS r } } DEF Y P {} ROUTE A.radius TO Y.r");
    events.clear();
    send(5, 1);
    // The one entry is B's. The sender A does not receive its own event, and both the Box and the
    // instance that maps r to size are passed over.
    EXPECT_THAT(events, testing::ElementsAre("Sphere.radius"));
}

TEST_F(EventsTest, ReachEveryNodeOfTheDestinationsNameOnce) {
    load(repeated(" DEF B Sphere {}", 40) + repeated(" ROUTE A.radius TO B.radius", 2));
    // B from load() and the 40 more make 41. The second, identical route adds none; otherwise
    // there would be 82.
    EXPECT_EQ(fieldAt<VRSFFloat>(*world, "A.radius").destinations().size(), 41u);
}

TEST_F(EventsTest, PassOnlyWhenNewerThanTheLast) {
    load("ROUTE A.radius TO B.radius");
    const struct {
        VRTime time;
        float sent, received;
    } steps[] = {{-1, 2, 1}, {0, 3, 1}, {1, 4, 4}, {1, 5, 4}, {NAN, 6, 4}, {2, 7, 7}};
    for (const auto& [time, sent, received] : steps) {
        send(sent, time);
        EXPECT_EQ(valueOf("B.radius"), received) << sent;
    }
}

TEST_F(EventsTest, EndWhenACascadeIsTooDeepOrTooWide) {
    // The chain is deep and narrow. The doubling is 60 PROTOs deep but stands for 2^60 instances,
    // so it meets the limit on the number of events and not the one on depth.
    std::string chain = "ROUTE A.radius TO N0.radius", doubling = "PROTO P0 [ eventIn SFFloat r ] {}";
    for (int i = 0; i < 50 * MAX_EVENT_DEPTH; ++i) {
        const std::string name = "N" + std::to_string(i);
        // Routes name a node that is defined after them, so their ends must be looked up once the
        // whole scene has been read.
        chain += joined({" DEF ", name, " Sphere {} ROUTE ", name, ".radius TO N", std::to_string(i + 1), ".radius"});
    }
    for (int i = 0; i < 60; ++i) {
        const std::string instances = repeated(" P" + std::to_string(i) + " { r IS r }", 2);
        doubling += " PROTO P" + std::to_string(i + 1) + " [ eventIn SFFloat r ] {" + instances + "}";
    }
    load(chain);
    // Both sends run too deep, but the message is posted once.
    EXPECT_EQ(errorsOf([&] { send(5, 1), send(5, 2); }), "event cascade too deep, the rest is skipped\n");
    // What was delivered before the cut stays: the value got at least as far as N256.
    EXPECT_EQ(valueOf("N256.radius"), 5);

    load(doubling + "DEF X P60 {} ROUTE A.radius TO X.r");
    EXPECT_EQ(errorsOf([&] { send(5, 1); }), "too many events in one frame, the rest is skipped\n");
    world->advance(0);
}

TEST_F(EventsTest, SensorsTickInReadingOrderWhileAnimationIsOn) {
    load("DEF S TimeSensor {} PROTO P [] { DEF T TimeSensor {} } P {} P {}");
    // The clock starts at -2, so this step ticks the sensors at -1.5.
    world->advance(0.5);
    world->setAnimation(false);
    // With animation off the clock still moves on to -1.25, but no sensor ticks, so the list keeps
    // its three entries.
    world->advance(0.25);
    // The sensor of the PROTO body runs once for each instance.
    EXPECT_THAT(ticks,
                testing::ElementsAre(testing::Pair("S", -1.5), testing::Pair("T", -1.5), testing::Pair("T", -1.5)));
    EXPECT_EQ(world->state().clock, -1.25);
    EXPECT_EQ(world->state().frameTime, 0.25);
}

TEST(WorldState, FramesTheSceneOnceViewpointsAreOff) {
    startSceneModel();
    VRWorld world;
    EXPECT_EQ(world.state().clock, -2.0);
    EXPECT_TRUE(world.usesViewpoint());

    world.setUseViewpoints(false);
    EXPECT_TRUE(world.state().measureScene && !world.usesViewpoint());
    // Switching viewpoints on again sets the wish but does not bring the viewpoint back; that
    // takes resetView().
    world.setUseViewpoints(true);
    EXPECT_TRUE(world.state().useViewpoints && !world.usesViewpoint());

    // Values unlike the defaults, so that the reset has something to undo.
    world.state().nearPlane = 5, world.state().farPlane = 6, world.state().cameraSet = true;
    world.resetView();
    EXPECT_TRUE(world.usesViewpoint() && !world.state().measureScene && !world.state().cameraSet);
    EXPECT_EQ(world.state().nearPlane, 0.1f);
    EXPECT_EQ(world.state().farPlane, 100000);
}

TEST(WorldState, DragsOnlyInItsMode) {
    WorldState state;
    // In mode 1 the move from (10, 10) to (110, 60) gives -100 / 100 = -1 and -50 / 100 = -0.5. In
    // mode 0 both angles stay 0. The call with 3 ends the drag, so the jump to 999 must change
    // nothing.
    for (const int mode : {0, 1}) {
        state.setMouseMode(mode);
        state.mouseDrag(0, 2, 10, 10);
        state.mouseDrag(0, 4, 110, 60);
        state.mouseDrag(0, 3, 0, 0);
        state.mouseDrag(0, 4, 999, 999);
        EXPECT_THAT(state.dragAngles, testing::ElementsAre(-1.0 * mode, -0.5 * mode));
    }
}

}  // namespace
}  // namespace pelorin::test
