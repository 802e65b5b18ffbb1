/*
 * Checks how an EXTERNPROTO gets its body from the files in its url list: which file and PROTO are
 * taken, when the body stays empty and when fetching ends. The tests load a short world text and
 * look at node X, whose fields and body show what arrived. Most of them use a FakeSite, which
 * serves texts by name, can make a file wait and records the requests.
 */
#include "vrml2/extern_proto.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/captured_output.h"
#include "support/worlds.h"
#include "vrml2/limits.h"
#include "vrml2/url_requests.h"

namespace pelorin::test {
namespace {

bool isFilled(const std::string& urls) {
    const auto world = loadWorld("EXTERNPROTO E [ field SFFloat r ] " + urls + " DEF X E {}");
    return !nodeNamed(*world, "X").proto->body->empty();
}

TEST(ExternProto, TakesTheFirstProtoOfTheFirstFileThatComes) {
    FakeSite site;
    // The url asks for Second, yet r is 3, the default of First: the name after # does not choose
    // the PROTO.
    site.serveWorld("Lib.wrl#Second", "Box {} PROTO First [ field SFFloat r 3 ] { Sphere {} } PROTO Second [] {}");
    site.waitsLeft["Lib.wrl#Second"] = 1;

    const auto world = loadWorld(R"(EXTERNPROTO E [ field SFFloat r ] [ "gone.wrl" "Lib.wrl#Second" ] DEF X E {})");
    EXPECT_EQ(fieldAt<VRSFFloat>(*world, "X.r").value, 3);
    // Cuts off later requests, such as repeats for the file that is waited for, so that just the
    // order of the first three counts.
    site.requests.resize(3);
    EXPECT_THAT(site.requests, testing::ElementsAre(SITE + "gone.wrl", "gone.wrl", SITE + "Lib.wrl#Second"));
}

TEST(ExternProto, OpensTheDeliveredFileByItsOwnName) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("Pelorin-" + std::to_string(getpid()));
    fs::create_directory(folder);
    // Static, so that the requester below can return it without a capture.
    static IString delivered;
    delivered = folder / "Lib.WRL";
    std::ofstream(delivered) << VRML2_HEADER << "PROTO A [ field SFFloat r 3 ] {}";

    setURLRequester([](const IString& /*url*/) { return delivered; });
    EXPECT_EQ(fieldAt<VRSFFloat>(*loadWorld("EXTERNPROTO E [ field SFFloat r ] \"lib.wrl\" DEF X E {}"), "X.r").value,
              3);
    // The requester outlives the test and would hand later ones a deleted file.
    setURLRequester(nullptr);
    fs::remove_all(folder);
}

TEST(ExternProto, StaysEmptyWithoutAUsableFile) {
    FakeSite site;
    site.serve("old.wrl", "#VRML V1.0 ascii\nPROTO A [] { Box {} }");
    site.serveWorld("none.wrl", "Box {}");
    site.serveWorld("good.wrl", "PROTO A [] { Box {} }");
    for (const char* urls : {"[]", "\"gone.wrl\"", "\"old.wrl\"", "\"none.wrl\""}) EXPECT_FALSE(isFilled(urls)) << urls;
    EXPECT_TRUE(isFilled('"' + SITE + "good.wrl\""));
}

TEST(ExternProto, IsNotFetchedForAWorldThatIsNotActive) {
    FakeSite site;
    site.serveWorld("lib.wrl", "PROTO A [] { Box {} }");
    startSceneModel();
    VRWorld world;
    world.setActive(false);
    const ScratchFile file(VRML2_HEADER + "EXTERNPROTO E [] \"lib.wrl\" DEF X E {}");
    EXPECT_TRUE(world.load(file.name(), SITE + "world.wrl"));
    EXPECT_TRUE(site.requests.empty());
    EXPECT_TRUE(nodeNamed(world, "X").proto->body->empty());
}

TEST(ExternProto, GivesUpWaiting) {
    FakeSite site;
    site.waitsLeft["slow.wrl"] = 1000;
    EXPECT_EQ(errorsOf([] { EXPECT_FALSE(isFilled("\"slow.wrl\"")); }), "unable to get external prototype \n");
    EXPECT_EQ(site.requests.size(), EXTERNPROTO_WAIT_LIMIT + 1u);
}

TEST(ExternProto, EndsWhenFilesDeclareThemselvesOrMultiply) {
    const auto declaring = [](const std::string& name) {
        return "PROTO A [] {" + repeated(" EXTERNPROTO F [] \"" + name + "\" F {}", 2) + "}";
    };
    FakeSite site;
    site.serveWorld("self.wrl", declaring("self.wrl"));
    // Every file names the next one twice, so without a limit 0.wrl would lead to 2 copies of
    // 1.wrl, 4 of 2.wrl and 2^39 of 39.wrl.
    for (int i = 0; i < 40; ++i) site.serveWorld(std::to_string(i) + ".wrl", declaring(std::to_string(i + 1) + ".wrl"));

    EXPECT_EQ(errorsOf([] { EXPECT_TRUE(isFilled("\"self.wrl\"")); }), "");
    EXPECT_EQ(errorsOf([] { EXPECT_TRUE(isFilled("\"0.wrl\"")); }),
              "too many external prototypes, the rest is skipped\n");
}

}  // namespace
}  // namespace pelorin::test
