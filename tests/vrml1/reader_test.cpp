/*
 * Checks V1Reader::read(), which turns the text of a world into a tree of nodes, by looking at
 * three results together: the root, the return value and the messages posted. Parsed runs the
 * reader once in its constructor and keeps all three. The tests then pick nodes by position at the
 * top level and cast them to the class they expect. The cases cover correct files, files with
 * errors, fields declared in the file itself, and limits on size.
 */
#include "vrml1/reader.h"

#include "fixtures.h"

namespace pelorin::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using namespace std::string_literals;

// The V1Text base is built first, so the input is ready when the constructor reads. The registries
// live in that base too, and so last as long as the result.
struct Parsed : V1Text {
    explicit Parsed(const std::string& nodes) : V1Text(V1_HEADER + nodes) {
        messages = errorsOf([&] { succeeded = V1Reader::read(in, root); });
    }

    // No root gives an empty list, so size() is 0 for a text without nodes. A root that is not a
    // V1Group would throw std::bad_cast.
    V1ChildList topLevel() const { return root ? dynamic_cast<V1Group&>(*root).getChildren() : V1ChildList(); }

    // A wrong position or node class throws and so ends the test, which is why the callers first
    // assert that there were no messages.
    template <class Node>
    Node& get(size_t position) const {
        return dynamic_cast<Node&>(*topLevel().at(position));
    }

    // Stays null when the text holds no node. Parsed does not delete it.
    V1Node* root = nullptr;
    bool succeeded = false;
    std::string messages;
};

TEST(V1Reader, KnowsEveryTypeAndField) {
    const Parsed world(R"(
        AsciiText { string ["a", "b"] spacing 1 justification CENTER width [1, 2] }
        BackgroundColor { rgb 0 0 1 } Callback { } Cone { parts ALL bottomRadius 1 height 1 }
        Coordinate3 { point 0 0 0 } Cube { width 1 height 1 depth 1 } Cylinder { parts TOP radius 1 height 1 }
        DirectionalLight { on TRUE intensity 1 color 1 1 1 direction 0 0 1 }
        FontStyle { size 10 family SANS style (BOLD | ITALIC) } Group { }
        IndexedFaceSet { coordIndex 0 materialIndex 0 normalIndex 0 textureCoordIndex 0 } IndexedLineSet { }
        Info { string "x" } LOD { center 0 0 0 range [1] screenArea [1] Cube { } } LevelOfDetail { }
        Material { ambientColor 0 0 0 diffuseColor 0 0 0 specularColor 0 0 0 emissiveColor 0 0 0 shininess 0
                   transparency 0 }
        MaterialBinding { value OVERALL } MatrixTransform { matrix 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 }
        Normal { vector 0 0 1 } NormalBinding { value PER_FACE }
        OrthographicCamera { position 0 0 0 orientation 0 0 1 0 focalDistance 1 height 1 }
        PerspectiveCamera { heightAngle 1 nearDistance 1 farDistance 2 } PointLight { location 0 0 0 }
        PointSet { startIndex 0 numPoints 1 } Rotation { rotation 0 0 1 0 } Scale { scaleFactor 1 1 1 }
        Separator { renderCaching ON renderCulling OFF }
        ShapeHints { vertexOrdering CLOCKWISE shapeType SOLID faceType CONVEX creaseAngle 0 } Sphere { radius 1 }
        SpotLight { location 0 0 0 direction 0 0 1 dropOffRate 0 cutOffAngle 1 } Switch { whichChild 0 }
        Texture2 { filename "a.gif" image 0 0 0 wrapS CLAMP wrapT REPEAT }
        Texture2Transform { translation 0 0 rotation 0 scaleFactor 1 1 center 0 0 } TextureCoordinate2 { point 0 0 }
        Transform { translation 0 0 0 rotation 0 0 1 0 scaleFactor 1 1 1 scaleOrientation 0 0 1 0 center 0 0 0 }
        TransformSeparator { } Translation { translation 0 0 0 }
        WWWAnchor { name "a" description "b" map POINT renderCaching AUTO renderCulling AUTO Cube { } }
        WWWInline { name "a" bboxSize 1 1 1 bboxCenter 0 0 0 })");
    EXPECT_EQ(world.messages, "");
    // Counts the top level alone: the cubes inside LOD and WWWAnchor are not among the 39.
    EXPECT_EQ(world.topLevel().size(), 39u);
}

// A comma may follow the last value of a list, and when a field is written twice the later value
// wins.
TEST(V1Reader, ReadsFieldValues) {
    const Parsed world(R"(
        Normal { vector 1 2 3 }  Normal { vector [1 2 3, 4 5 6,] }  Normal { vector [ ] }
        Cube { width 5 ~ height ~ depth 7 }
        Cylinder { parts (SIDES | TOP) }  Cone { parts BOTTOM }  ShapeHints { faceType NONSENSE }
        PointLight { on 0 }  PointLight { on FALSE on TRUE }
        Texture2 { image 2 1 3 0xFF0000 0xFF00 }  AsciiText { string ["a", "b"] })");
    ASSERT_EQ(world.messages, "");
    EXPECT_THAT(world.get<V1Normal>(0).vector.values, ElementsAre(Float3{1, 2, 3}));
    EXPECT_THAT(world.get<V1Normal>(1).vector.values, ElementsAre(Float3{1, 2, 3}, Float3{4, 5, 6}));
    EXPECT_THAT(world.get<V1Normal>(2).vector.values, IsEmpty());

    const V1Cube& cube = world.get<V1Cube>(3);
    // The tilde marks a field as ignored but keeps its value. After a value, as with width, the
    // field is no longer default; in place of one, as with height, the default of 2 stays.
    EXPECT_TRUE(cube.width.isIgnored() && !cube.width.isDefault() && cube.width.value == 5);
    EXPECT_TRUE(cube.height.isIgnored() && cube.height.isDefault() && cube.height.value == 2);
    EXPECT_TRUE(cube.depth.isGiven());

    // SIDES is 1 and TOP is 2, and the parts in brackets are joined by bitwise or.
    EXPECT_EQ(world.get<V1Cylinder>(4).parts.value, 3);
    EXPECT_EQ(world.get<V1Cone>(5).parts.value, 2);
    // An unknown enum word gives 0 without a message, unlike an unknown bit mask word, which is an
    // error.
    EXPECT_EQ(world.get<V1ShapeHints>(6).faceType.value, 0);
    EXPECT_FALSE(world.get<V1PointLight>(7).on.value);
    EXPECT_TRUE(world.get<V1PointLight>(8).on.value);
    // The image is 2 wide and 1 high with 3 bytes to a pixel, highest byte first: 0xFF0000 becomes
    // 255, 0, 0 and 0xFF00 becomes 0, 255, 0.
    EXPECT_THAT(world.get<V1Texture2>(9).image.value.bytes, ElementsAre(255, 0, 0, 0, 255, 0));
    EXPECT_EQ(world.get<V1AsciiText>(10).string.getNum(), 2u);
}

TEST(V1Reader, PostsEachErrorAndKeepsTheNodesBeforeIt) {
    struct Case {
        std::string text, message;
        const char* field = nullptr;  // whose failure is posted as well
    };
    // After USE a name runs up to white space, so "A}" is looked up whole. The s suffix keeps the
    // text from ending at the null character. The percent signs must come out as written, and that
    // message is cut at 9999 characters. The last image would take 32767 * 32767 * 4 = 4294705156
    // bytes, more than a signed 32-bit number holds.
    const Case cases[] = {
        {"lod { }", "Unknown class \"lod\""},
        {"Separator { Group { Foo { a 2 } } }", "Unknown class \"Foo\""},
        {"Foo { fields [SFFloat] }", "Bad field specifications for node"},
        {"Cube { widht 1 }", "Expected '}'; got 'w'"},
        {"Cube [", "Expected '{'; got '['"},
        {"Cube { \0 }"s, "Expected '}'; got '\\x00'"},
        {"Cube", "Expected '{'; got EOF"},
        {"Group { Cube { }", "Expected '}'; got EOF"},
        {"USE", "Premature end of file after USE"},
        {"DEF \"\" Cube { }", "No name given after DEF"},
        {"DEF A { }", "Invalid definition of A"},
        {"Group { USE A}", "Unknown reference \"A}\""},
        {"DEF A Separator { Group { USE A } }", "\"A\" is used inside its own definition"},
        {"USE " + repeated("%n", 20'000), ("Unknown reference \"" + repeated("%n", 20'000)).substr(0, 9999)},
        {repeated("Group { ", 100'000), "Nodes nested more than 1000 deep"},
        {"Normal { vector [1 2 3 4 5 6] }", "Expected ',' or ']' but got '4' while reading value 1", "vector"},
        {"Normal { vector [1 2 3, 4 5] }", "Couldn't read value 2 of field", "vector"},
        {"AsciiText { string [", "Couldn't read value 1 of field", "string"},
        {"PointLight { on 2 }", "Illegal value for V1SFBool: 2 (must be 0 or 1)", "on"},
        {"PointLight { on true }", "Unknown value (\"true\") for V1SFBool (must be TRUE or FALSE)", "on"},
        {"Cone { parts TOP }", "Unknown V1SFBitMask bit mask value \"TOP\"", "parts"},
        {"Cone { parts (SIDES BOTTOM) }", "Expected '|' or ')', got 'B' in V1SFBitMask value", "parts"},
        {"Cone { parts (SIDES", "EOF reached before ')' in V1SFBitMask value", "parts"},
        {"Texture2 { image -1 -1 1 0 }", "", "image"},
        {"Texture2 { image 65537 1 1 0 }", "", "image"},
        {"Texture2 { image 1 1 -1 0 }", "", "image"},
        {"Texture2 { image 1 1 2000000000 0 }", "", "image"},
        {"Texture2 { image 32767 32767 4 0 }", "", "image"},
    };
    for (const auto& [text, message, field] : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        // An image of impossible size has no message of its own, only the one about its field. For
        // other fields the precise reason comes first and the field's name second.
        std::string expected = message.empty() ? "" : readError(message);
        if (field) expected += readError("Couldn't read value for field \"" + std::string(field) + '"');

        const Parsed world("Cube { } Sphere { } " + text);
        EXPECT_FALSE(world.succeeded);
        EXPECT_EQ(world.messages, expected);
        // The node that failed is left out with all it contains, even where a group had read
        // children before the error.
        EXPECT_EQ(world.topLevel().size(), 2u);
    }
}

TEST(V1Reader, GivesNoRootWithoutANode) {
    // An empty file succeeds without a root, but a stray brace as the first thing is an error.
    // After at least one node the same brace ends the reading quietly, and what follows is not
    // looked at.
    const Parsed empty(" \n"), stray("}"), trailing("Cube { } } rubbish");
    EXPECT_TRUE(!empty.root && empty.succeeded && empty.messages.empty());
    EXPECT_TRUE(!stray.root && !stray.succeeded);
    EXPECT_EQ(stray.messages, readError("Extra characters ('}') found in input"));
    EXPECT_TRUE(trailing.root && trailing.succeeded && trailing.messages.empty());
}

TEST(V1Reader, SharesTheLatestNodeOfAName) {
    const Parsed world("DEF a-b Cube { } DEF a-b Cone { } USE a-b DEF 3{o'clock Sphere { } USE 3{o'clock");
    ASSERT_EQ(world.messages, "");
    const V1ChildList nodes = world.topLevel();
    // The pointers are compared, so USE has to give the very node and not a copy. The second
    // definition of a-b takes the name over, while the first cube keeps its own.
    EXPECT_EQ(nodes[2], nodes[1]);
    EXPECT_EQ(nodes[4], nodes[3]);
    EXPECT_EQ(nodes[0]->getName().text(), "a-b");
    // The name is changed for the node, with an underscore before the leading digit and one for
    // each character that is not allowed, but USE still finds it by the spelling in the file.
    EXPECT_EQ(nodes[3]->getName().text(), "_3_o_clock");
}

TEST(V1Reader, ReadsNodesThatDeclareTheirFields) {
    const Parsed world(R"(
        Foo { fields [SFFloat a, SFNonsense b, MFLong c,] a 2 Bar { fields [SFString a] a text } }
        Cube { fields [SFFloat width, SFFloat extra] width 3 })");
    ASSERT_EQ(world.messages, "");
    auto& unknown = world.get<V1UnknownNode>(0);
    EXPECT_EQ(unknown.getClassName(), "Foo");
    EXPECT_EQ(unknown.getChildren().size(), 1u);
    // The field of unknown type is left out, which leaves a and c. The field a of the inner Bar
    // belongs to Bar and does not touch the 2 read for Foo.
    ASSERT_EQ(unknown.getFieldData().getNumFields(), 2u);
    EXPECT_EQ(dynamic_cast<V1SFFloat&>(unknown.getFieldData().getField(0)).value, 2);
    // A class that is known keeps its own three fields: declaring width again adds none, and
    // neither does extra.
    EXPECT_EQ(world.get<V1Cube>(1).getFieldData().getNumFields(), 3u);
}

TEST(V1Reader, BoundsWhatAFileMayAllocate) {
    // The groups are empty and side by side, so it is their number that stops the reader and not
    // the nesting limit.
    EXPECT_THAT(Parsed(repeated("Group{}", MAX_V1_NODES)).messages, HasSubstr("More than 2000000 nodes"));
    // Here the field list itself is refused, for 1000 declarations of one name.
    EXPECT_THAT(Parsed("Foo { fields [" + repeated("SFLong a,", 1000) + "] }").messages, HasSubstr("Bad field"));
}

}  // namespace
}  // namespace pelorin::test
