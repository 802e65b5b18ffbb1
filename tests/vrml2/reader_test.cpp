/*
 * Checks what the reader makes of whole worlds, above all of faulty ones: what it skips, where it
 * goes on, what it reports and what it leaves behind. Most tests load a text and compare an
 * outline of the nodes, single field values or the error output. The outline is built by two
 * functions that call each other, one for a node and one for a list, and so follows MFNode fields
 * to any depth.
 */
#include "vrml2/reader.h"

#include <gmock/gmock.h>

#include "support/captured_output.h"
#include "support/worlds.h"
#include "vrml2/limits.h"

namespace pelorin::test {
namespace {

// Type names and the names of the fields that were given, as in "Group(children[Shape() USE:A])".
std::string outline(const VRNodes* nodes);

std::string outline(const VRNode& node) {
    // A node without a proto is a USE and has just the name it refers to.
    if (!node.proto) return "USE:" + node.useName;
    std::string text = node.proto->name + '(';
    // Names appear in the order the node keeps them, not that of the text: translation, children,
    // scale come out as children, scale, translation. An SFNode field shows its name alone, so a
    // skipped node in geometry still reads as Shape(geometry).
    for (size_t i = 0; i < node.fields.size(); ++i) {
        const VRField& field = node.fields[i];
        text.append(i ? " " : "").append(field.name());
        if (const auto* list = fieldCast<VRMFNode>(&field)) text += '[' + outline(list->nodes.get()) + ']';
    }
    return text + ')';
}

std::string outline(const VRNodes* nodes) {
    std::string text;
    // The list may be null, as it is for a world without nodes, and then gives an empty text.
    for (size_t i = 0; nodes && i < nodes->size(); ++i) text.append(i ? " " : "").append(outline((*nodes)[i]));
    return text;
}

TEST(Reader, SkipsWhatItDoesNotUnderstand) {
    // An unknown field ends its node: the reader drops the rest up to the closing brace, so
    // bboxCenter after bogus is lost. An unknown node in a list is skipped whole, but at the top
    // level the known nodes inside it are still read, which is why Bogus yields Box and Cone. With
    // IS, set_translation and scale_changed stand for the plain field; set_center with a value
    // counts as unknown.
    const std::pair<const char*, const char*> cases[] = {
        {"DEF T Transform { translation 1 2 3 } DEF Lost USE T", "Transform(translation) USE:T"},
        {"Group { bboxSize 1 1 1 bogus [ Box {} ] bboxCenter 0 0 0 } Box {}", "Group(bboxSize) Box()"},
        {"Bogus { children [ Box {} Cone {} ] }", "Box() Cone()"},
        {"Group { children [ Shape {} Bogus {} Group {} ] bboxSize 1 1 1 }",
         "Group(bboxSize children[Shape() Group()])"},
        // An unknown node goes to the brace that closes it, brackets and braces counted alike.
        {"Group { children [ Bogus { a [ { ] } Box {} } DEF X Bogus Shape {} ROUTE a.b TO c.d 7 Cone {} ] } Box {}",
         "Group(children[Shape() Cone()]) Box()"},
        {"Group { children Bogus { Box {} } bboxSize 1 1 1 }", "Group(bboxSize children[])"},
        {"Transform { set_translation IS a children [ Box {} ] scale_changed IS b set_center 1 1 1 center 1 1 1 }",
         "Transform(children[Box()] scale translation)"},
        {"Group { set_bboxSize IS a children [ Box {} ] }", "Group()"},
        {"Group { children NULL bboxSize 1 1 1 }", "Group(bboxSize children[])"},
        {"Shape { geometry Bogus {} appearance NULL } Box {}", "Shape(geometry) Box()"},
        {"Script { url \"a\" field SFInt32 n 1 directOutput TRUE } Box {}", "Script(url) Box()"},
        {"PROTO A [ feld SFBool b TRUE ] { Box {} } PROTO B [] {} B {} A {}", "B()"},
        {"PROTO A [ field SFBogus b 1 ] { Box {} } A {} Cone {}", "Cone()"},
        {"PROTO Box [ field SFInt32 n 1 ] {} Box { n 2 }", "Box(n)"},
        {"PROTO A [ field SFInt32 n 1 ] {} PROTO A [ field SFInt32 m 1 ] {} A { n 2 m 2 }", "A(n)"},
        {"PROTO A [] { PROTO B [] {} } B {}", "B()"},
        {"ROUTE a.b FROM c.d ROUTE a.b TO c.d Box {}", "Box()"},
        {"Group { children [ Box {", "Group(children[Box()])"},
        {"Box {} PROTO A [ field SFNode n Group {", "Box()"},
        {"Box {} PROTO A [] { Group {}", "Box()"},
        {"PROTO A [] { Box {} }", ""},
        // The first default declares a type that the second uses, and is then replaced.
        {"PROTO A [ field SFNode a Group { PROTO B [] { Box {} } } field SFNode b B {} field SFNode a NULL ] {} A {}",
         "A()"},
    };
    // Of two PROTOs with one name the first counts, so A knows n but not m, while a PROTO named
    // Box replaces the standard type. One declared inside another can be used after it. A PROTO
    // that is malformed or cut off is dropped, and the nodes before it stay.
    for (const auto& [text, expected] : cases) {
        const auto world = loadWorld(text);
        EXPECT_EQ(outline(world->topNodes.get()), expected) << text;
    }
}

TEST(Reader, SaysWhereItSkipsAnUnknownNodeInAList) {
    const std::string text = "Group { children [ Box {}\n\nDEF X Gizmo { a 1 }\nCone {} ] }\nGizmo { }";
    // The second Gizmo stands at the top level and gives no message.
    EXPECT_EQ(errorsOf([&] { loadWorld(text); }), "3 Unknown node type skipped: Gizmo\n");
}

TEST(Reader, KeepsTheFirstValueOfAFieldGivenTwice) {
    const auto world = loadWorld("DEF T Transform { translation 1 2 3 translation 4 5 6 translation IS p }");
    EXPECT_EQ(fieldAt<VRSFVec3f>(*world, "T.translation").value, (Float3{1, 2, 3}));
    // A later IS still adds its name to the field, though the later value was ignored.
    EXPECT_EQ(fieldAt<VRSFVec3f>(*world, "T.translation").isName, "p");
}

TEST(Reader, LoadsOnlyVRML2WithANodeInIt) {
    startSceneModel();
    const std::pair<std::string, bool> cases[] = {
        {gzipped(VRML2_HEADER + "Box {}"), true},
        {VRML2_HEADER + "PROTO A [] {}", false},
        {"#VRML V1.0 ascii\nSphere {}", false},
    };
    for (const auto& [text, loads] : cases) EXPECT_EQ(VRWorld().load(ScratchFile(text).name(), "url"), loads);
}

TEST(Reader, FindsAllStandardTypesWithSoundDefaults) {
    EXPECT_EQ(errorsOf([] { loadWorld(""); }), "");
    EXPECT_EQ(protoLibrary->protos->size(), 54u);
    const auto world = loadWorld("DEF E Extrusion {} DEF N NavigationInfo {}");
    EXPECT_EQ(fieldAt<VRMFVec2f>(*world, "E.crossSection").count(), 5);
    EXPECT_TRUE(fieldAt<VRSFBool>(*world, "E.normalPerVertex").value);
    // Strings keep their quotes in memory.
    EXPECT_THAT(fieldAt<VRMFString>(*world, "N.type").values(), testing::ElementsAre("\"WALK\""));
}

TEST(Reader, KeepsTheTypesOfOneWorldFromAnother) {
    const auto first = loadWorld("PROTO A [] {} A {}");
    // The list itself is null when nothing was read, not an empty list.
    EXPECT_FALSE(loadWorld("A {}")->topNodes);
}

TEST(Reader, LeavesNoTraceOfWhatItDiscards) {
    // Holds one of everything that is entered in the world's state: names, a viewpoint, a sensor,
    // a fog and routes. The texts below put it where it is dropped or is merely a default, so no
    // entry may remain.
    const std::string loud =
        "DEF G Group { children [ DEF V Viewpoint {} TimeSensor {} ROUTE e.f TO g.h Fog {} ] ROUTE a.b TO c.d }";
    for (const std::string& text : {
             "Group { children [] children " + loud + " }",
             "PROTO A [] {} PROTO A [] { " + loud + " } A {}",
             "PROTO A [ bogus ] { " + loud + " } Box {}",
             "PROTO A [ field SFNode n " + loud + " ] {} A {}",
         }) {
        const auto world = loadWorld(text);
        {
            VRInlineWorld withoutNodes;
            // The inline world writes into the state of the outer one, so its failed load must
            // take back what it entered, the route at the top level included.
            withoutNodes.setSharedState(world->state());
            const ScratchFile file(joined({VRML2_HEADER, "PROTO B [] { ", loud, " } ROUTE G.children TO G.children"}));
            EXPECT_FALSE(withoutNodes.load(file.name(), "url"));
        }
        const WorldState& state = world->state();
        // Sizes cannot be negative, so the sum is 0 only if each of them is.
        EXPECT_EQ(state.namedNodes.size() + state.viewpoints.size() + state.sensors.size() + state.fogs.size(), 0u);
        EXPECT_EQ(state.routes.size(), 0u) << text;
    }
}

TEST(Reader, SkipsWhatIsNestedTooDeeply) {
    constexpr int DEPTH = 20 * MAX_NESTING_DEPTH;
    // The three ways to nest: nodes in lists, PROTOs in bodies, and PROTOs in the defaults of
    // fields.
    for (const auto& [open, close] : {std::pair{"Group { children [ ", "] } "},
                                      {"PROTO A [] { ", "} "},
                                      {"PROTO A [ field SFNode n Group { ", "} ] {} "}}) {
        std::unique_ptr<VRWorld> world;
        const std::string text = repeated(open, DEPTH) + repeated(close, DEPTH) + "DEF After Box {}";
        // One message for the whole nest, and the reader must still find the brace that ends it,
        // or the node After would be lost.
        EXPECT_EQ(errorsOf([&] { world = loadWorld(text); }), "nesting too deep, the rest is skipped\n") << open;
        EXPECT_NO_THROW(nodeNamed(*world, "After"));
    }
    // A depth of 256 must still be read in full. The Groups are never closed, so the end of the
    // text has to close them.
    const auto world = loadWorld(repeated("Group { children ", 256) + "DEF B Box { size 1 1 1 }");
    EXPECT_EQ(fieldAt<VRSFVec3f>(*world, "B.size").value[0], 1);
}

TEST(Scene, DumpsItsNodesAndRoutes) {
    const auto world =
        loadWorld("DEF S Shape { geometry Box { size 1 2 3 } } Group { children USE S } ROUTE a.b TO c.d");
    // A USE is written as a reference, not as a second copy of the Shape. Nodes are parted by a
    // comma line, and the routes follow with a count of their own.
    EXPECT_EQ(outputOf([&] { world->write(0); }),
              "#VRML V2.0 utf8\nVRNodes number of elements -> 2\n"
              "DEF S Shape {\nVRFields number of elements -> 1\n\tgeometry\n"
              "\t\tBox {\nVRFields number of elements -> 1\n\t\t\tsize\t1 2 3\n\t\t}\n}\n,\n"
              "Group {\nVRFields number of elements -> 1\n\tchildren [\n"
              "VRNodes number of elements -> 1\n\t\tUSE S\n\t]\n}\n"
              "VRNodes number of elements -> 1\nROUTE a.b TO c.d\n");
}

}  // namespace
}  // namespace pelorin::test
