/*
 * Checks how nodes hand out their fields, how USE and IS are resolved in drawing, and how cycles,
 * depth and sheer number are kept in bounds. Drawing a node runs the process registered under its
 * type name. Here the one for Group passes the call on to the children, and the one for Sphere
 * adds its radius to a shared list, so the list shows what was drawn and in which order.
 */
#include <gmock/gmock.h>

#include "support/captured_output.h"
#include "support/worlds.h"
#include "vrml2/limits.h"

namespace pelorin::test {
namespace {

using testing::ElementsAre;

// Notes the radius of each Sphere that is drawn, and the field of view of each Viewpoint.
class NodesTest : public testing::Test {
protected:
    struct Descend : VRProcess {
        using VRProcess::VRProcess;
        // Passing false asks for the field to read, without creating one.
        void render(VRNode& node) override { node.getField("children", false)->render(); }
    };
    struct Note : VRProcess {
        Note(const char* type, const char* fieldName) : VRProcess(type), field(fieldName) {}
        // The pointer is used unchecked, so the type must have an SFFloat of this name, given or
        // by default.
        void render(VRNode& node) override { drawn.push_back(findField<VRSFFloat>(node, field)->value); }
        const char* field;
    };

    NodesTest() {
        registerProcess(std::make_unique<Descend>("Group"));
        registerProcess(std::make_unique<Note>("Sphere", "radius"));
    }
    // The registry is global, and processes left in it would turn away those of the next test.
    ~NodesTest() override { clearProcessRegistry(); }

    static std::vector<float> draw(VRWorld& world) {
        drawn.clear();
        world.render();
        return drawn;
    }

    // Static, because the processes do not belong to a fixture object and have no pointer to one.
    static inline std::vector<float> drawn;
};

TEST_F(NodesTest, SharesADefaultUntilAFieldIsCreated) {
    const auto world = loadWorld("DEF A Viewpoint {} DEF B Viewpoint {}");
    VRNode &a = nodeNamed(*world, "A"), &b = nodeNamed(*world, "B");
    // Neither node was given a position, so both return the one default field of the type.
    EXPECT_EQ(a.getField("position", false), b.getField("position", false));
    EXPECT_EQ(a.getField("isBound", false), nullptr);
    EXPECT_EQ(a.getField("bogus", true), nullptr);
    EXPECT_EQ(findField<VRSFColor>(a, "position"), nullptr);

    VRSFVec3f* own = findOrCreateField<VRSFVec3f>(a, "position");
    // The new field starts as a copy of the default, and from now on the node returns it instead.
    EXPECT_EQ(own->value, (Float3{0, 0, 10}));
    EXPECT_FALSE(own->isDefault);
    EXPECT_EQ(a.getField("position", false), own);
}

TEST_F(NodesTest, NeverHandsADefaultToAWriter) {
    const auto world =
        loadWorld("DEF S Sphere {} USE S PROTO P [ field SFFloat r 2 ] { DEF M Sphere { radius IS r } } P {}");
    draw(*world);
    // One node is the USE of S, the other gets its radius by IS. Both lead to a field that others
    // share, so writing must go to a field of their own.
    for (VRNode* node : {&(*world->topNodes)[1], &nodeNamed(*world, "M")}) {
        EXPECT_TRUE(node->getField("radius", false)->isDefault);
        EXPECT_FALSE(node->getField("radius", true)->isDefault);
    }
}

TEST_F(NodesTest, ResolvesUseAndIsAndEndsCycles) {
    const std::string ball = "PROTO Ball [ field SFFloat r 9 ] { Sphere { radius IS r } }";
    const std::string box =
        "PROTO Crate [ field MFNode kids [] field SFFloat r 8 ] { DEF G Group { children IS kids } }";
    // USE means the nearest DEF before it, so the first USE A draws nothing and the later ones 2
    // and 3. A node passed into a PROTO keeps the scope it was written in: the Sphere given to
    // Crate takes r from O, which is 6, not the 8 of Crate. An IS with the wrong type or an
    // unknown name leaves the default radius 1.
    const std::pair<std::string, std::vector<float>> cases[] = {
        {"USE A DEF A Sphere { radius 2 } USE A DEF A Sphere { radius 3 } USE A", {2, 2, 3, 3}},
        {ball + "Ball { r 2 } Ball {} Ball { r 3 }", {2, 9, 3}},
        {ball + "PROTO B [ field SFFloat b 0 ] { Ball { r IS b } } PROTO C [ field SFFloat c 0 ] { B { b IS c } }"
                "C { c 4 } C { c 5 }",
         {4, 5}},
        {box + "PROTO O [ field SFFloat r 0 ] { Crate { kids Sphere { radius IS r } } } O { r 6 }", {6}},
        {box + "Crate { kids [ Sphere {} Crate { kids Sphere { radius 2 } } ] }", {1, 2}},
        {"PROTO P [ field SFInt32 r 5 ] { Sphere { radius IS r } Sphere { radius IS none } } P {}", {1, 1}},
        {"PROTO P [ field MFNode k DEF D Sphere { radius 7 } ] { Group { children IS k } } P {}", {7}},
        {"DEF A Group { children [ Sphere {} USE A USE A ] }", {1}},
        {box + "DEF A Crate { kids [ Sphere {} USE A USE G ] }", {1}},
    };
    for (const auto& [text, radii] : cases) {
        const auto world = loadWorld(text);
        EXPECT_EQ(errorsOf([&, &radii = radii] { EXPECT_EQ(draw(*world), radii); }), "") << text;
        // An instance left set here would be the wrong scope for the next IS.
        EXPECT_EQ(currentProtoInstance, nullptr);
    }
}

TEST_F(NodesTest, DrawsOnlyTheFirstViewpointAndSuppliesOne) {
    registerProcess(std::make_unique<Note>("Viewpoint", "fieldOfView"));
    // The Viewpoint comes first in the list although it follows the Sphere in the text.
    EXPECT_THAT(draw(*loadWorld("Sphere {} Viewpoint { fieldOfView 2 } Viewpoint {}")), ElementsAre(2, 1));
    EXPECT_THAT(draw(*loadWorld("Sphere {}")), ElementsAre(0.785398f, 1));
}

TEST_F(NodesTest, LimitsTheDepthAndTheWorkOfDrawing) {
    // Each Group uses the one before it, so the text stays flat while drawing goes deep. With 2
    // uses per link, 60 links give 2^60 ways down to N0.
    const auto chain = [](int links, int usesPerLink) {
        std::string text = "DEF N0 Group {}";
        for (int i = 0; i < links; ++i) {
            const std::string uses = repeated(" USE N" + std::to_string(i), usesPerLink);
            text += " DEF N" + std::to_string(i + 1) + " Group { children [" + uses + "] }";
        }
        return text;
    };
    const auto drawTwice = [](const std::string& text) {
        const auto world = loadWorld(text);
        // Two drawings of the same world must give one message between them.
        return errorsOf([&] { draw(*world), draw(*world); });
    };
    EXPECT_EQ(drawTwice(chain(MAX_DRAW_DEPTH + 5, 1)), "drawing too deep, the rest is skipped\n");
    EXPECT_EQ(drawTwice(chain(60, 2)), "too many nodes to draw, the rest is skipped\n");
}

TEST_F(NodesTest, KnowsWhichNodesAreAlive) {
    auto world = loadWorld("DEF A Box {}");
    VRNode* node = &nodeNamed(*world, "A");
    isLiveNode(node);
    EXPECT_NE(node, nullptr);
    world.reset();
    // The pointer dangles by now; isLiveNode takes it by reference and sets it to null.
    isLiveNode(node);
    EXPECT_EQ(node, nullptr);
}

TEST_F(NodesTest, KeepsTheFirstProcessOfAName) {
    VRProcess* first = findProcess("Group");
    EXPECT_THAT(errorsOf([] { registerProcess(std::make_unique<Descend>("Group")); }),
                testing::StartsWith("A process has been multiply registered, 'Group'"));
    EXPECT_EQ(findProcess("Group"), first);
}

}  // namespace
}  // namespace pelorin::test
