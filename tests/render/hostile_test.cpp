// Worlds that are out to crash or hang the viewer. Each must leave an ordinary tile beside it standing.
#include <gtest/gtest.h>

#include "shapes.h"
#include "support/captured_output.h"
#include "support/matchers.h"
#include "support/stage.h"
#include "vrml2/limits.h"

namespace pelorin::test {
namespace {

// The tile comes before the hostile text, so that it is already drawn when a limit cuts off the
// rest. At z = 0.5 it stands in front of things in the plane z = 0, and 9.5 units from the camera
// its centre falls near pixel 50 - 40 * 10 / 9.5 = 8.
void expectSurvival(Stage& stage, const std::string& text) {
    stage.load(CAMERA + at("-4 -4 0.5", RED_TILE) + text);
    stage.draw(2.5);
    stage.draw(0.25);
    EXPECT_THAT(stage.frame(0.25).at(8, 8), IsColour(RED)) << text.substr(0, 300);
}

// The text for each number from 1 on, with "@" for the number and "<" for the one before.
std::string series(const std::string& pattern, int count) {
    std::string text;
    // Counting starts at 1, so "DEF N@ USE N<" begins with N1 and N0, and the caller has to define
    // N0 itself.
    for (int i = 1; i <= count; ++i) {
        for (const char c : pattern)
            text += c == '@' ? std::to_string(i) : c == '<' ? std::to_string(i - 1) : std::string(1, c);
    }
    return text;
}

// Each name is declared once with no fields and once with every field of a wrong type: a float
// becomes a node, anything else a float. The routes then push the clock's value into each field
// and each field on into a Sphere's radius.
TEST(HostileWorld, GivesAStandardNameToAProtoOfItsOwn) {
    Stage stage("");
    for (const auto& [name, type] : *protoLibrary->protos) {
        std::string mistyped, routes;
        for (const auto& [field, decl] : type->decls) {
            mistyped +=
                decl->typeName == "SFFloat" ? " field SFNode " + field + " NULL" : " field SFFloat " + field + " 1";
            routes += joined({" ROUTE Clock.fraction_changed TO X.", field, " ROUTE X.", field, " TO Y.radius"});
        }
        for (const std::string& interface : {std::string(), mistyped}) {
            expectSurvival(stage, joined({"DEF Clock TimeSensor { loop TRUE } DEF Y Sphere {} PROTO ", name, " [",
                                          interface, "] {} DEF X ", name, " {}", routes}));
        }
    }
    expectSurvival(stage, "PROTO Scene [] { Scene {} } Scene {} PROTO OpenGL [] {} OpenGL {}");
}

TEST(HostileWorld, PutsAnyNodeIntoAnyField) {
    Stage stage("");
    for (const auto& [name, type] : *protoLibrary->protos) {
        std::string text;
        for (const auto& [field, decl] : type->decls) {
            // Leaves the fields that can hold an SFNode or MFNode value; declarations without a
            // default have nothing to set.
            if (!decl->defaultValue || !decl->typeName.ends_with("Node")) continue;
            text += joined({" DEF Self ", name, " { ", field, " USE Self }"});
            for (const auto& other : *protoLibrary->protos) {
                // A second Viewpoint could set the camera touring, away from the tile that
                // expectSurvival looks at.
                if (other.first != "Viewpoint") text += joined({" ", name, " { ", field, " ", other.first, " {} }"});
            }
        }
        expectSurvival(stage, text);
    }
}

TEST(HostileWorld, InlinesItself) {
    FakeSite site;
    // Each a.wrl holds itself twenty times, and again through b.wrl. No message is expected, so
    // the cycle must end before the limit on nodes is reached, while b.wrl's own tile still shows.
    site.serveWorld("a.wrl", repeated("Inline { url \"a.wrl\" } Inline { url \"b.wrl\" }", 20));
    site.serveWorld("b.wrl", "Inline { url \"a.wrl\" }" + GREEN_TILE);
    Stage stage("");
    EXPECT_EQ(errorsOf([&] { expectSurvival(stage, "Inline { url \"a.wrl\" }"); }), "");
    EXPECT_THAT(stage.frame().centre(), IsColour(GREEN));
}

// Sixty lines that each use the one before twice stand for 2^60 tiles, first through USE and then
// through PROTO. The message must come exactly once for each world, though three frames are drawn.
TEST(HostileWorld, DoublesWithEveryLine) {
    Stage stage("");
    for (const std::string& text : {
             "DEF N0" + GREEN_TILE + series(" DEF N@ Group { children [ USE N< USE N< ] }", 60),
             "PROTO P0 [] {" + GREEN_TILE + "}" + series(" PROTO P@ [] { P< {} P< {} }", 60) + " P60 {}",
         }) {
        EXPECT_EQ(errorsOf([&] { expectSurvival(stage, text); }), "too many nodes to draw, the rest is skipped\n");
    }
}

}  // namespace
}  // namespace pelorin::test
