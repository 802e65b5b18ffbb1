/*
 * Builds worlds that are very deep, or that grow by reuse from a short text, and checks where
 * loading and drawing cut them short. The depth cases run on a thread with a fixed stack, so a
 * limit too generous for that stack would overflow it here. The growth cases run on the ordinary
 * thread and depend on a budget for the work, as their depth is small.
 */
#include <pthread.h>

#include <functional>

#include "fixtures.h"

namespace pelorin::test {
namespace {

using V1Hostile = V1WorldTest;

constexpr size_t RENDERING_STACK_SIZE = 4'000'000;
const std::string CUT_SHORT = "VRML error in V1World::render(): The world is too deep or too large to be drawn whole\n";

// The thread gets the address of action, which stays valid because the join holds this call until
// the thread has ended.
void runOnRenderingStack(std::function<void()> action) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, RENDERING_STACK_SIZE);
    const auto run = [](void* argument) -> void* {
        (*static_cast<std::function<void()>*>(argument))();
        return nullptr;
    };
    pthread_t thread{};
    ASSERT_EQ(pthread_create(&thread, &attributes, run, &action), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// Level n uses level n - 1 so many times. Only the last level is drawn.
std::string layers(const std::string& leaf, int levels, int uses) {
    // Two levels of two uses give WWWAnchor { DEF L0 leaf DEF L1 Separator { USE L0 USE L0 } DEF
    // L2 Separator { USE L1 USE L1 } } USE L2, which reaches the leaf 2 * 2 = 4 times. The text
    // grows with the levels, the traversal with uses to the power of levels.
    std::string nodes = "WWWAnchor { DEF L0 " + leaf;
    for (int level = 1; level <= levels; ++level) {
        const std::string use = "USE L" + std::to_string(level - 1) + ' ';
        nodes += " DEF L" + std::to_string(level) + " Separator { " + repeated(use, uses) + '}';
    }
    return nodes + " } USE L" + std::to_string(levels) + ' ';
}

TEST(V1Depth, TheLimitsFitTheRenderingThreadsStack) {
    { const GLWindow opener; }  // starts the display, which only the main thread may do
    runOnRenderingStack([] {
        const std::string nested = repeated("Separator { ", MAX_V1_NESTING - 1) + "Sphere { }";
        // The first case nests MAX_V1_NESTING nodes in the text, counting the sphere. The others
        // keep the text shallow and get their depth from USE, so the reader's nesting limit does
        // not stop them.
        const struct {
            std::string nodes, messages;
            Rgb centre;
        } cases[] = {
            {nested + repeated("}", MAX_V1_NESTING - 1), "", RED},
            {layers("Sphere { }", MAX_V1_TRAVERSAL_DEPTH - 2, 1), "", RED},
            {layers("Sphere { }", 50'000, 1), CUT_SHORT, BLACK},
        };
        const GLWindow window;
        for (const auto& [nodes, messages, centre] : cases) {
            const ScratchFile file(joined({V1_HEADER, "Material { ambientColor 0 0 0 diffuseColor 9 0 0 } ", nodes}));
            V1World world;
            const auto show = [&] {
                world.load(file.name());
                world.render();
            };
            EXPECT_EQ(errorsOf(show), messages);
            EXPECT_THAT(window.picture().centre(), IsColour(centre));
        }
    });
}

TEST_F(V1Hostile, AWorldThatDoublesAtEachLevelIsCutShort) {
    // The groups draw nothing, yet 60 doublings make 2^60 visits, so empty nodes have to count
    // too.
    EXPECT_EQ(load("Material { emissiveColor 1 1 1 } Cube { } " + layers("Group { }", 60, 2)), CUT_SHORT);
    // The message came with the load; drawing adds none, and the cube ahead of the layers still
    // shows.
    EXPECT_EQ(errorsOf([&] { EXPECT_THAT(frame().centre(), IsColour(WHITE)); }), "");
}

TEST_F(V1Hostile, EveryKindOfShapeDrawsOnTheBudget) {
    const std::string points = "Coordinate3 { point [" + repeated("0 0 0,", 30) + "] } ";
    const std::string shapes[] = {"Sphere { }", "Cube { }", "PointSet { }",
                                  "IndexedFaceSet { coordIndex [" + repeated("0,", 30) + "] }"};
    // Seven doublings make 128 copies of the shape. For the point set that is 128 * 30 = 3840
    // points against a budget of 1000.
    for (const std::string& shape : shapes) {
        const ScratchFile file(V1_HEADER + points + layers(shape, 7, 2));
        V1World frugal({.vertices = 1000});
        EXPECT_EQ(errorsOf([&] { frugal.load(file.name()); }), CUT_SHORT) << shape;
    }
}

}  // namespace
}  // namespace pelorin::test
