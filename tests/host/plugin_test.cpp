// The plug-in library as a browser meets it: loaded from its file, driven through its interface, drawing into real
// windows of a private display.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/runtime/clock.h"
#include "support/gl_window.h"
#include "support/scratch_file.h"
#include "tests/host/overlay_pixels.h"
#include "tests/host/plugin_harness.h"

namespace pelorin::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The text starts with two blanks and is longer than the tests' windows can show, so the tests
// compare a prefix: 15 characters, "  Pelorin for O", or 20, "  Pelorin for OS/2 b".
constexpr const char* LOADING_TEXT = "  Pelorin for OS/2 by Brakkenfold  ...  Loading World  ...";
constexpr const char* ERROR_TEXT = "ERROR, Invalid Model";
// Pixels are compared with these exactly, without tolerance. BOX_RED serves both for the wall
// below and for a sky of "1 0 0".
constexpr Rgb SKY_BLUE{0, 0, 255}, BOX_RED{255, 0, 0};

// Fills the view of a Viewpoint 10 away.
constexpr const char* RED_WALL =
    "#VRML V2.0 utf8\nShape { appearance Appearance { material Material "
    "{ diffuseColor 0 0 0 emissiveColor 1 0 0 } } geometry Box { size 100 100 0.1 } }\n";

// Such a world has a background and no shapes, so one pixel clear of the text and the emblem tells
// which world is on show. "0 0 1" comes out as SKY_BLUE.
std::string skyWorld(const char* colour) {
    return std::string("#VRML V2.0 utf8\nBackground { skyColor ") + colour + " }\n";
}

// A folder of its own for each test, with the temporary folder of the plug-in inside it. Its name has capitals and a
// space, which the plug-in's temporary files must cope with.
class HostTest : public testing::Test {
protected:
    // The variable must be set before a test loads the plug-in, which the order here ensures: the
    // constructor runs before the test body. The last argument makes setenv replace the value that
    // an earlier test in the same process has left.
    HostTest() {
        std::filesystem::create_directories(tempFolder());
        std::filesystem::create_directories(root_ / "worlds");
        setenv("TMPDIR", tempFolder().c_str(), 1);
    }

    std::filesystem::path tempFolder() const { return root_ / "Temp Files"; }

    // The temporary stream closes at the end of its statement, so the file is complete on disk
    // before its path is returned. The same name used twice in a test overwrites the first file.
    std::string fixture(const std::string& name, const std::string& content) const {
        const std::filesystem::path path = root_ / "worlds" / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    // The files that the plug-in has made and not yet removed.
    std::vector<std::filesystem::path> tempFiles() const {
        // Folders are passed over, so a folder left behind does not fail a test that asks for an
        // empty list here. The unloading test looks at the temporary folder itself, where a folder
        // would count.
        std::vector<std::filesystem::path> files;
        for (const auto& path : filesBelow(tempFolder())) {
            if (std::filesystem::is_regular_file(path)) files.push_back(path);
        }
        return files;
    }

    // How many of the frames drawn until the instance has drawn `count` more show the banner. A frame that the parked
    // size cuts down to a few pixels shows no text.
    static int bannerFramesAfter(PluginHarness& harness, PluginHarness::Instance& instance,
                                 const std::function<void()>& action, int count = 10) {
        // Fifteen cells of 12 pixels need 180 pixels to the right of TEXT_LEFT, which fits the 260
        // and 300 wide windows this is used with. Both size checks come first in the condition
        // below, so a smaller picture is not searched for dots.
        constexpr size_t CELLS = 15;
        int banners = 0;  // under the harness's lock
        harness.watchFrames([&](const Picture& picture) {
            const bool holdsText = picture.width >= TEXT_LEFT + 12 * static_cast<int>(CELLS) && picture.height >= 30;
            banners += holdsText && wrongDots(picture, std::string_view(LOADING_TEXT).substr(0, CELLS)) == 0;
        });
        // The watcher is in place before the action, so the first frame that the action causes is
        // counted too.
        action();
        harness.frameAfter(instance, count);
        // The watcher refers to the local counter, so it has to be gone before the function
        // returns.
        harness.watchFrames(nullptr);
        return banners;
    }

    // Frames until the instance shows the text, or none does in time.
    static bool waitForText(PluginHarness& harness, PluginHarness::Instance& instance, std::string_view text) {
        // The condition itself waits for a further frame each time it is tried, so it judges a
        // fresh picture. The check for a first frame comes before that, and the harness's default
        // of 30000 milliseconds bounds the whole wait.
        return harness.pumpUntil([&] {
            const int64_t frames = harness.framesOf(instance);
            return frames > 0 && wrongDots(harness.frameAfter(instance, 1), text) == 0;
        });
    }

    // This must stay declared before the path below, which is initialised from it. A harness is a
    // local of the test body, so it is destroyed before these members are.
    ScratchFolder scratch_{"Host Test"};
    const std::filesystem::path root_ = scratch_.path();
};

// Entry points, without any window.

struct EntryPointsCase {
    // Becomes the last part of the test's name, so it must be unique in its list and made of
    // letters and digits.
    const char* what;
    bool nullTable;
    // Added to the size of the struct: -1 announces a table one byte too short, and 52 minus the
    // struct's size announces exactly 52 bytes however large the struct is.
    int sizeChange;  // from the size as compiled
    NPError expected;
};

class EntryPointsTest : public HostTest, public testing::WithParamInterface<EntryPointsCase> {};

// The table lies in a buffer filled with a known byte, so a write outside the announced struct
// shows up as a changed byte. A refused table must stay as it was, and an accepted one must be
// filled up to its end and no further.
TEST_P(EntryPointsTest, AnswersTheTableAndWritesNothingPastAShortOne) {
    const EntryPointsCase& test = GetParam();
    Module module(PELORIN_PLUGIN_FILE);
    constexpr uint8_t UNTOUCHED = 0xA5;
    // The 16 bytes behind the struct are the guard zone. The case "Larger" announces 8 of them as
    // part of the table, and even those must stay untouched.
    std::vector<uint8_t> memory(sizeof(NPPluginFuncs) + 16, UNTOUCHED);
    auto* table = reinterpret_cast<NPPluginFuncs*>(memory.data());
    table->size = static_cast<uint16_t>(sizeof(NPPluginFuncs) + test.sizeChange);

    EXPECT_EQ(module.function<NPGetEntryPoints>("NP_GetEntryPoints")(test.nullTable ? nullptr : table), test.expected);
    if (test.expected != NPERR_NO_ERROR) {
        // The comparison skips the size at the start of the table, which the test wrote itself.
        // Everything after it must still hold the fill byte, so a refusal may not leave a
        // half-filled table.
        EXPECT_TRUE(
            std::all_of(memory.begin() + sizeof table->size, memory.end(), [](uint8_t b) { return b == UNTOUCHED; }));
        return;
    }
    // The plug-in keeps the size that the browser announced instead of putting its own there. In
    // the case "Larger" it stays 8 above the size of the struct.
    EXPECT_EQ(table->size, sizeof(NPPluginFuncs) + test.sizeChange);
    EXPECT_EQ(table->version, 9);
    // This entry is left null on purpose of the interface: the plug-in draws in windows and takes
    // no events through the table. The ten entries below must be there.
    EXPECT_EQ(table->handleEvent, nullptr);
    for (const void* entry :
         {(void*)table->newInstance, (void*)table->destroy, (void*)table->setWindow, (void*)table->newStream,
          (void*)table->destroyStream, (void*)table->streamAsFile, (void*)table->writeReady, (void*)table->write,
          (void*)table->print, (void*)table->urlNotify}) {
        EXPECT_NE(entry, nullptr);
    }
    EXPECT_TRUE(
        std::all_of(memory.begin() + sizeof(NPPluginFuncs), memory.end(), [](uint8_t b) { return b == UNTOUCHED; }));
}

// The casts to int keep the differences signed. With the unsigned result of sizeof, 52 minus a
// larger struct would wrap round to a huge number.
INSTANTIATE_TEST_SUITE_P(Sizes, EntryPointsTest,
                         testing::Values(EntryPointsCase{"NullTable", true, 0, NPERR_INVALID_FUNCTION_TABLE},
                                         EntryPointsCase{"OneByteShort", false, -1, NPERR_INVALID_FUNCTION_TABLE},
                                         EntryPointsCase{"OldSize", false, 52 - int(sizeof(NPPluginFuncs)),
                                                         NPERR_INVALID_FUNCTION_TABLE},
                                         EntryPointsCase{"Exact", false, 0, NPERR_NO_ERROR},
                                         EntryPointsCase{"Larger", false, 8, NPERR_NO_ERROR}),
                         [](const auto& test) { return test.param.what; });

struct InitializeCase {
    const char* what;
    bool nullTable;
    // The major version is in the high byte and the minor in the low one: 0x0100 is 1.0, which is
    // refused, and 0x000B is 0.11, which is newer than 0x0009 and still accepted.
    uint16_t version;
    int sizeChange;
    NPError expected;
};

class InitializeTest : public HostTest, public testing::WithParamInterface<InitializeCase> {};

// The table is zeroed but for version and size, so its function pointers are null. The accepted
// case therefore also shows that initialising does not depend on any of them being set.
TEST_P(InitializeTest, ChecksVersionAndSize) {
    const InitializeCase& test = GetParam();
    Module module(PELORIN_PLUGIN_FILE);
    NPNetscapeFuncs table{};
    table.version = test.version;
    table.size = static_cast<uint16_t>(sizeof table + test.sizeChange);
    EXPECT_EQ(module.function<NPInitialize>("NP_Initialize")(test.nullTable ? nullptr : &table), test.expected);
    // Shutting down must succeed in the refused cases as well, where nothing was initialised.
    EXPECT_EQ(module.function<NPShutdown>("NP_Shutdown")(), NPERR_NO_ERROR);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, InitializeTest,
    testing::Values(InitializeCase{"NullTable", true, 0x0009, 0, NPERR_INVALID_FUNCTION_TABLE},
                    InitializeCase{"MajorVersionOne", false, 0x0100, 0, NPERR_INCOMPATIBLE_VERSION},
                    InitializeCase{"Minor11", false, 0x000B, 0, NPERR_NO_ERROR},
                    InitializeCase{"OneByteShort", false, 0x0009, -1, NPERR_INVALID_FUNCTION_TABLE},
                    InitializeCase{"OldSize", false, 0x0009, 68 - int(sizeof(NPNetscapeFuncs)),
                                   NPERR_INVALID_FUNCTION_TABLE}),
    [](const auto& test) { return test.param.what; });

TEST_F(HostTest, ExportsOnlyTheEntryPointsTheInitialisationAndTheResources) {
    // The quotes keep a path with spaces together as one argument for the shell that popen starts.
    const std::string command = std::string("nm -D --defined-only '") + PELORIN_PLUGIN_FILE + "'";
    FILE* listing = popen(command.c_str(), "r");
    ASSERT_NE(listing, nullptr);
    std::set<std::string> names;
    std::array<char, 512> line{};
    while (fgets(line.data(), line.size(), listing)) {
        std::istringstream fields(line.data());
        std::string address, kind, name;
        fields >> address >> kind >> name;
        // Each line reads address, kind, name. The four kinds left out are weak symbols, such as
        // C++ compilers emit for inline functions and templates; they are not part of the
        // interface that this test fixes.
        if (kind != "V" && kind != "W" && kind != "w" && kind != "v") names.insert(name);
    }
    // A failed nm ends the test here, so that its short or empty listing is not taken for the
    // library's exports.
    ASSERT_EQ(pclose(listing), 0);
    // Comparing whole sets catches both a missing entry point and a symbol that has become visible
    // by accident.
    EXPECT_EQ(names, (std::set<std::string>{"NP_GetEntryPoints", "NP_Initialize", "NP_Shutdown", "_DLL_InitTerm",
                                            "moduleResources"}));
}

TEST_F(HostTest, DescribesItselfInItsResources) {
    Module module(PELORIN_PLUGIN_FILE);
    // The string takes the resource's bytes by count, not up to a zero, so a terminating zero
    // among them would make the comparisons below fail.
    const auto text = [&](NPInfo id) {
        const auto bytes = DosGetResource(module.handle(), NP_INFO_RESOURCE, id);
        return std::string(bytes.begin(), bytes.end());
    };
    EXPECT_EQ(text(NP_INFO_MIME_TYPES), "x-world/x-vrml|model/vrml|x-worldz/x-vrmlz");
    EXPECT_EQ(text(NP_INFO_FILE_EXTENSIONS), "wrl|wrz|wrl.gz");
    EXPECT_EQ(text(NP_INFO_FILE_NAME), "nppelorn.so");
    EXPECT_THAT(text(NP_INFO_TYPE_DESCRIPTIONS), testing::Not(IsEmpty()));
    EXPECT_THAT(text(NP_INFO_DESCRIPTION), testing::Not(IsEmpty()));

    const auto version = DosGetResource(module.handle(), NP_INFO_RESOURCE, NP_INFO_VERSION);
    // Four 16-bit numbers make 8 bytes. This has to hold before the copy, which takes its length
    // from the resource and would otherwise overrun the array.
    ASSERT_EQ(version.size(), 8u);
    std::array<uint16_t, 4> numbers{};
    std::memcpy(numbers.data(), version.data(), version.size());
    EXPECT_THAT(numbers, ElementsAre(1, 0, 0, 1));
}

// Two situations are kept apart: a null instance is an error for the calls that return one, while
// an instance whose creation failed exists but has no data, and must get harmless answers from the
// calls that may still follow.
TEST_F(HostTest, AnswersNullInstancesAndAFailedAllocation) {
    PluginHarness harness;
    const NPPluginFuncs& plugin = harness.plugin();
    NPStreamType type = NP_NORMAL;
    NPStream stream{"x.wrl"};
    EXPECT_EQ(plugin.newInstance("model/vrml", nullptr, NP_EMBED, 0, nullptr, nullptr, nullptr),
              NPERR_INVALID_INSTANCE);
    EXPECT_EQ(plugin.destroy(nullptr, nullptr), NPERR_INVALID_INSTANCE);
    EXPECT_EQ(plugin.setWindow(nullptr, nullptr), NPERR_INVALID_INSTANCE);
    EXPECT_EQ(plugin.newStream(nullptr, "model/vrml", &stream, false, &type), NPERR_INVALID_INSTANCE);
    EXPECT_EQ(plugin.destroyStream(nullptr, &stream, NPRES_DONE), NPERR_INVALID_INSTANCE);
    // These two return nothing, so the test is simply that they come back.
    plugin.streamAsFile(nullptr, &stream, "x.wrl");
    plugin.print(nullptr, nullptr);

    NPInstance instance;
    harness.failAllocations(true);
    EXPECT_EQ(plugin.newInstance("model/vrml", &instance, NP_EMBED, 0, nullptr, nullptr, nullptr), NPERR_OUT_OF_MEMORY);
    EXPECT_EQ(instance.pdata, nullptr);
    // Destroying the instance that could not be created is no error, unlike destroying a null one.
    EXPECT_EQ(plugin.destroy(&instance, nullptr), NPERR_NO_ERROR);
    harness.failAllocations(false);

    // The instance still has no data here. The stream is accepted all the same, and the type must
    // change from NP_NORMAL, set above, to NP_ASFILE.
    EXPECT_EQ(plugin.newStream(&instance, "model/vrml", &stream, false, &type), NPERR_NO_ERROR);
    EXPECT_EQ(type, NP_ASFILE);
    EXPECT_EQ(plugin.writeReady(&instance, &stream), (1 << 28) - 1);
    char bytes[7] = {};
    // The answer equals the length offered, which tells the browser that the bytes were taken and
    // need not be offered again.
    EXPECT_EQ(plugin.write(&instance, &stream, 0, sizeof bytes, bytes), 7);
}

// The status line, read dot by dot. The clock stands still, so nothing scrolls or fades.
TEST_F(HostTest, ShowsTheBannerThenTheWorldsNameOrTheErrorText) {
    PluginHarness harness;
    harness.setFrameTime(0);
    auto& instance = harness.open({{0, 0}, {260, 120}});

    Picture banner = harness.frameAfter(instance);
    // A width of 260 leaves (260 - 20) / 12 = 20 whole cells. They end at 4 + 12 * 20 = 244, where
    // the next check begins to look for stray dots.
    EXPECT_EQ(wrongDots(banner, std::string_view(LOADING_TEXT).substr(0, (260 - 20) / 12)), 0);
    EXPECT_FALSE(hasLitDots(banner, 1, 4 + 12 * 20));  // a 21st cell stays empty

    harness.deliver(instance, "http://test.invalid/some/dir/world.wrl",
                    fixture("world.wrl", skyWorld("0 0 1")).c_str());
    ASSERT_TRUE(waitForText(harness, instance, "world.wrl"));
    const Picture world = harness.frameAfter(instance);
    EXPECT_EQ(world.at(5, 5), SKY_BLUE);  // between the dots
    EXPECT_EQ(world.centre(), SKY_BLUE);  // no emblem over a world
    // By now the plug-in's folder is the working directory of the whole process, so a relative
    // path used after this point would be resolved there. The comparison needs PELORIN_PLUGIN_FILE
    // to be an absolute path.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(PELORIN_PLUGIN_FILE).parent_path());

    harness.deliver(instance, "http://test.invalid/broken.wrl", fixture("broken.wrl", "no world at all\n").c_str());
    ASSERT_TRUE(waitForText(harness, instance, ERROR_TEXT));
    // Five frames further on, the text must still stand: the error is a lasting state and not a
    // single frame.
    const Picture error = harness.frameAfter(instance, 5);
    EXPECT_EQ(wrongDots(error, ERROR_TEXT), 0);
    int golden = 0;  // the emblem, in the middle
    for (int y = 30; y < 90; ++y) {
        // A pixel counts as golden when its red exceeds its blue by more than 40. The square
        // searched is 60 by 60 around the centre of the window, (130, 60), and a little over 50
        // hits suffice, so the emblem's exact shape does not matter.
        for (int x = 100; x < 160; ++x) golden += error.at(x, y).r > error.at(x, y).b + 40;
    }
    EXPECT_GT(golden, 50);
    EXPECT_TRUE(tempFiles().empty());
}

// Sorts the frames drawn around a load by what their status line shows, then checks the sequence.
// With the clock standing still, no text scrolls between two frames, so each comparison with a
// fixed text holds.
TEST_F(HostTest, ExactlyOneFrameShowsTheBannerBeforeALoad) {
    PluginHarness harness;
    harness.setFrameTime(0);
    auto& instance = harness.open({{0, 0}, {260, 120}});
    harness.deliver(instance, "file:///w/first.wrl", fixture("first.wrl", skyWorld("0 0 1")).c_str());
    ASSERT_TRUE(waitForText(harness, instance, "first.wrl"));

    enum Shown { FIRST, BANNER, SECOND, OTHER };
    std::vector<Shown> frames;  // under the harness's lock
    harness.watchFrames([&](const Picture& picture) {
        const bool isBanner = wrongDots(picture, std::string_view(LOADING_TEXT).substr(0, 20)) == 0;
        frames.push_back(wrongDots(picture, "first.wrl") == 0    ? FIRST
                         : isBanner                              ? BANNER
                         : wrongDots(picture, "second.wrl") == 0 ? SECOND
                                                                 : OTHER);
    });
    harness.deliver(instance, "file:///w/second.wrl", fixture("second.wrl", skyWorld("1 0 0")).c_str());
    ASSERT_TRUE(waitForText(harness, instance, "second.wrl"));
    harness.frameAfter(instance, 3);
    harness.watchFrames(nullptr);

    // Any number of frames may still show the first world before the load is noticed, so these are
    // dropped. FIRST, FIRST, BANNER, SECOND, SECOND, SECOND becomes BANNER and three times SECOND,
    // which passes; a FIRST or OTHER after the banner fails.
    frames.erase(frames.begin(),
                 std::find_if(frames.begin(), frames.end(), [](Shown shown) { return shown != FIRST; }));
    // Also guards the access to the first element: if the first world had never left the screen,
    // the list would be empty now.
    ASSERT_GE(frames.size(), 4u);
    EXPECT_EQ(frames[0], BANNER);
    EXPECT_TRUE(std::all_of(frames.begin() + 1, frames.end(), [](Shown shown) { return shown == SECOND; }));
}

// The path handed over names a file that was not created. The failure must reach the screen as the
// error text, and no partial copy may remain.
TEST_F(HostTest, AFileThatCannotBeCopiedShowsTheErrorText) {
    PluginHarness harness;
    harness.setFrameTime(0);
    auto& instance = harness.open({{0, 0}, {260, 120}});
    harness.deliver(instance, "http://test.invalid/gone.wrl", (root_ / "no such file.wrl").c_str());
    EXPECT_TRUE(waitForText(harness, instance, ERROR_TEXT));
    EXPECT_TRUE(tempFiles().empty());
}

TEST_F(HostTest, TheWorldsNameFadesAfterFiveSecondsOfFrames) {
    PluginHarness harness;
    harness.setFrameTime(100);
    auto& instance = harness.open({{0, 0}, {200, 100}});
    harness.deliver(instance, "file:///w/sky.wrl", fixture("sky.wrl", skyWorld("0 0 1")).c_str());
    ASSERT_TRUE(waitForText(harness, instance, "sky.wrl"));
    // At 100 milliseconds a frame, 55 frames are 5.5 seconds on the canvas's clock, just past the
    // five, however fast the machine really draws.
    const Picture faded = harness.frameAfter(instance, 55);
    EXPECT_FALSE(hasLitDots(faded, 7));
    EXPECT_EQ(faded.at(4, 4 + 18), SKY_BLUE);
}

// Real pointer events, from outside the process, on the canvas's own window.
TEST_F(HostTest, TheCornerNamesTheWebSiteAndAClickThereOpensIt) {
    PluginHarness harness;
    auto& instance = harness.open({{0, 0}, {200, 100}});
    // The canvas is known from the frames drawn in the window, so one must have been drawn before
    // its handle can be asked for.
    harness.frameAfter(instance);
    const std::string canvas = std::to_string(harness.canvasOf(instance));
    // The server counts y from the top.
    const auto pointer = [&](const std::string& arguments) {
        // A fatal assertion may stand here because the lambda returns nothing; it leaves the
        // lambda, not the test.
        ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
        harness.pumpFor(600);  // longer than a double click lasts
    };
    // In a window of 200 by 100, y 95 from the top is 5 from the bottom, so this point is 5 pixels
    // from both edges of the lower right corner.
    const std::string corner = "mousemove --window " + canvas + " 195 95",
                      middle = "mousemove --window " + canvas + " 100 50";

    pointer(corner);
    ASSERT_THAT(harness.statuses(), testing::Contains("Brakkenfold Web Site"));
    pointer(middle);
    EXPECT_EQ(harness.statuses().back(), "");
    // This click and the one with button 3 in the corner are judged together below: neither may
    // open a page.
    pointer("click 1");  // outside
    pointer(corner);
    EXPECT_EQ(harness.statuses().back(), "Brakkenfold Web Site");
    pointer("click 3");
    EXPECT_THAT(harness.openedPages(), IsEmpty());

    pointer("click 1");
    EXPECT_THAT(harness.openedPages(), ElementsAre(std::string(PELORIN_WEB_SITE) + " _self"));
    // One page more than before makes two in all. The pause of 600 milliseconds after the earlier
    // click keeps that one from pairing with the first of these.
    pointer("click --repeat 2 --delay 80 1");  // the first click counts, the second press makes it a double click
    EXPECT_EQ(harness.openedPages().size(), 2u);
}

TEST_F(HostTest, FollowsItsWindowThroughResizesHidingAndShowing) {
    PluginHarness harness;
    harness.setFrameTime(0);
    auto& instance = harness.open({{0, 0}, {200, 100}});
    harness.deliver(instance, "file:///w/sky.wrl", fixture("sky.wrl", skyWorld("0 0 1")).c_str());
    ASSERT_TRUE(waitForText(harness, instance, "sky.wrl"));

    harness.place(instance, {{0, 0}, {300, 150}});
    // The new size reaches the drawing some frames later, so the test waits for a picture of that
    // width before it looks at the content.
    ASSERT_TRUE(harness.pumpUntil([&] { return harness.frameAfter(instance, 1).width == 300; }));
    Picture larger = harness.frameAfter(instance);
    EXPECT_EQ(larger.height, 150);
    EXPECT_EQ(wrongDots(larger, "sky.wrl"), 0);
    int emblem = 0;  // in the lower right corner
    for (int y = 0; y < 20; ++y) {
        for (int x = 280; x < 300; ++x) emblem += larger.at(x, y) != SKY_BLUE;
    }
    EXPECT_GT(emblem, 5);

    // A move re-attaches the frame, which begins a new drawing period; the world's name stays.
    EXPECT_EQ(bannerFramesAfter(harness, instance, [&] { harness.place(instance, {{10, 20}, {300, 150}}); }), 0);
    EXPECT_EQ(wrongDots(harness.frameAfter(instance), "sky.wrl"), 0);

    // No height to divide by: it goes on, and comes back whole.
    harness.place(instance, {{0, 0}, {200, 0}});
    // Waits by time and not by frames, so it does not depend on frames being drawn at a height of
    // zero.
    harness.pumpFor(300);
    harness.place(instance, {{0, 0}, {64, 64}});
    ASSERT_TRUE(harness.pumpUntil([&] { return harness.frameAfter(instance, 1).width == 64; }));
    EXPECT_EQ(harness.frameAfter(instance).at(5, 40), SKY_BLUE);

    harness.show(instance, false);
    // The first pause lets a frame that was already under way finish. The count taken after it
    // must then stand still through the second pause.
    harness.pumpFor(300);
    const int64_t hidden = harness.framesOf(instance);
    harness.pumpFor(300);
    EXPECT_EQ(harness.framesOf(instance), hidden);

    // So does showing it again.
    harness.place(instance, {{0, 0}, {260, 120}});
    EXPECT_EQ(bannerFramesAfter(harness, instance, [&] { harness.show(instance, true); }), 0);
    EXPECT_EQ(wrongDots(harness.frameAfter(instance), "sky.wrl"), 0);
    EXPECT_EQ(harness.frameAfter(instance).at(130, 80), SKY_BLUE);
}

// The browser may give an instance another window; the old one gets its own procedure back.
TEST_F(HostTest, MovesItsFrameIntoANewWindow) {
    PluginHarness harness;
    auto& instance = harness.open({{0, 0}, {100, 100}});
    harness.frameAfter(instance);
    const HWND canvas = harness.canvasOf(instance);
    const HWND old = instance.window.handle();

    // Declared after the harness, so it is destroyed before it. That is why the instance is
    // destroyed by hand at the end, while the window that its frame now lives in still exists.
    IWindow other;
    other.create(0, "TestPluginWindow", HWND_DESKTOP, NO_WINDOW, {{200, 0}, {120, 90}});
    other.show();
    NPWindow window{other.handle(), {{200, 0}, {120, 90}}};
    // Calls the plug-in directly, because the harness would pass its own window. The instance's
    // window in the harness remains the old one.
    EXPECT_EQ(harness.plugin().setWindow(&instance.handle, &window), NPERR_NO_ERROR);
    EXPECT_TRUE(WinIsChild(canvas, other.handle()));
    EXPECT_FALSE(WinIsChild(canvas, old));
    // WinSubclassWindow returns the procedure that was set before, which makes it a way to read
    // it. Here it puts in what should already be there, so the probe changes nothing.
    EXPECT_EQ(WinSubclassWindow(old, WinDefWindowProc), WinDefWindowProc);
    const WindowProc plugins = WinSubclassWindow(other.handle(), WinDefWindowProc);
    EXPECT_NE(plugins, WinDefWindowProc);
    // The same probe has displaced the plug-in's procedure in the new window, so it is put back
    // before the instance is destroyed.
    WinSubclassWindow(other.handle(), plugins);
    harness.destroy(instance);
}

TEST_F(HostTest, TwoInstancesDrawAtOnceAndTheirFramesAreUsedAgain) {
    PluginHarness harness;
    // The harness keeps its instances in a std::list, so this reference stays good when the next
    // one is opened.
    auto& left = harness.open({{0, 0}, {160, 120}});
    auto& right = harness.open({{200, 0}, {160, 120}});
    harness.deliver(left, "file:///w/blue.wrl", fixture("blue.wrl", skyWorld("0 0 1")).c_str());
    harness.deliver(right, "file:///w/red.wrl", fixture("red.wrl", skyWorld("1 0 0")).c_str());
    ASSERT_TRUE(harness.pumpUntil([&] {
        return harness.frameAfter(left, 1).centre() == SKY_BLUE && harness.frameAfter(right, 1).centre() == BOX_RED;
    }));
    // Both must go on drawing over the same stretch of time; one that waited for the other to
    // finish would stand still.
    const int64_t leftFrames = harness.framesOf(left), rightFrames = harness.framesOf(right);
    harness.pumpFor(300);
    EXPECT_GT(harness.framesOf(left), leftFrames);
    EXPECT_GT(harness.framesOf(right), rightFrames);

    const HWND first = harness.canvasOf(left), second = harness.canvasOf(right);
    EXPECT_NE(first, second);
    harness.destroy(left);
    harness.destroy(right);
    // The canvases are hidden but kept, ready for the next instances.
    EXPECT_FALSE(WinIsWindowVisible(first));
    EXPECT_FALSE(WinIsWindowVisible(second));

    auto& again = harness.open({{0, 0}, {100, 100}});
    harness.frameAfter(again);
    // The left instance was destroyed first and its canvas comes back first; the right one's
    // follows below. Swapping the two destroy calls would swap these expectations.
    EXPECT_EQ(harness.canvasOf(again), first);
    // The model it held went with its next frames: the banner again, over the emblem.
    EXPECT_NE(harness.frameAfter(again).centre(), SKY_BLUE);
    auto& another = harness.open({{100, 0}, {100, 100}});
    harness.frameAfter(another);
    EXPECT_EQ(harness.canvasOf(another), second);
}

// The next page's world arrives at once, while the frame still holds the last one: before the frame draws again, or
// while it is still drawing for the instance that has gone.
TEST_F(HostTest, AFrameTakenAgainNeverShowsThePreviousWorld) {
    constexpr int ROUNDS = 30;
    PluginHarness harness;
    harness.setFrameTime(0);
    const std::string red = fixture("red.wrl", skyWorld("1 0 0")), blue = fixture("blue.wrl", skyWorld("0 0 1"));
    int redFrames = 0;  // under the harness's lock
    for (int round = 0; round < ROUNDS; ++round) {
        // Even rounds show the window at once, so drawing can begin before the stream arrives. Odd
        // rounds keep it hidden until the blue world has been delivered. That makes 15 rounds of
        // either kind, since the outcome depends on timing.
        const bool shownAtOnce = round % 2 == 0;
        auto& before = harness.open({{0, 0}, {100, 100}});
        harness.deliver(before, "file:///w/red.wrl", red.c_str());
        ASSERT_TRUE(harness.pumpUntil([&] { return harness.frameAfter(before, 1).centre() == BOX_RED; }));
        harness.destroy(before);

        // Set after the red instance has gone and before the next is opened, so that its rightful
        // red frames are not counted but the first frame of the new one is.
        harness.watchFrames([&](const Picture& picture) { redFrames += picture.centre() == BOX_RED; });
        auto& after = harness.open({{0, 0}, {100, 100}}, shownAtOnce);
        harness.deliver(after, "file:///w/blue.wrl", blue.c_str());
        harness.show(after, true);
        ASSERT_TRUE(harness.pumpUntil([&] { return harness.frameAfter(after, 1).centre() == SKY_BLUE; }));
        harness.watchFrames(nullptr);
        harness.destroy(after);
    }
    EXPECT_EQ(redFrames, 0);
}

// The browser gives the frame to the next page while the last page's world is being drawn: that frame is not shown.
TEST_F(HostTest, AFrameBeingDrawnWhenItsInstanceGoesIsNotShown) {
    PluginHarness harness;
    harness.setFrameTime(0);
    std::atomic<bool> asked = false, answered = false;
    // Runs on the rendering thread inside the frame, so the loop holds that frame open, with the
    // red world half drawn, until the test lets it go. Both flags are atomic because two threads
    // use them.
    harness.watchRequests([&](const std::string&) {
        asked = true;
        while (!answered) sleepMilliseconds(1);
    });
    auto& before = harness.open({{0, 0}, {100, 100}});
    harness.deliver(before, "file:///w/red.wrl",
                    fixture("red.wrl", skyWorld("1 0 0") + "Inline { url \"part.wrl\" }\n").c_str());
    ASSERT_TRUE(harness.pumpUntil([&] { return asked.load(); }));
    // The frame is still held at this point, and this thread releases it further down. If
    // destroying or opening an instance waited for the frame to finish, the test would hang here.
    harness.destroy(before);

    int redFrames = 0;  // under the harness's lock
    harness.watchFrames([&](const Picture& picture) { redFrames += picture.centre() == BOX_RED; });
    auto& after = harness.open({{0, 0}, {100, 100}});
    // The red frame may finish now, with the watcher already counting and the canvas already given
    // to the new instance.
    answered = true;
    harness.deliver(after, "file:///w/blue.wrl", fixture("blue.wrl", skyWorld("0 0 1")).c_str());
    ASSERT_TRUE(harness.pumpUntil([&] { return harness.frameAfter(after, 1).centre() == SKY_BLUE; }));
    harness.watchFrames(nullptr);
    // The flags and the counter are destroyed before the harness, so both watchers must be removed
    // while they still exist.
    harness.watchRequests(nullptr);
    EXPECT_EQ(redFrames, 0);
}

TEST_F(HostTest, PrintsABoxInTheEmbedRectangleAndLeavesAFullPageToTheBrowser) {
    PluginHarness harness;
    auto& instance = harness.open({{0, 0}, {100, 100}});
    PrinterPage page({200, 100});
    // Moves everything printed by (5, 5), which shows whether the plug-in respects the transform
    // that the browser has set on the page.
    GpiSetModelTransformMatrix(page, {{5, 5}});
    // The flag starts as true, so finding it false afterwards proves that the plug-in cleared it
    // and left the page to the browser.
    NPPrint full{NP_FULL, true, {}, &page};
    harness.plugin().print(&instance.handle, &full);
    EXPECT_FALSE(full.pluginPrinted);

    // With the shift, the rectangle at (30, 20) of size 50 by 40 covers (35, 25) to (85, 65), and
    // its centre is (60, 45).
    NPPrint embedded{NP_EMBED, false, {NO_WINDOW, {{30, 20}, {50, 40}}}, &page};
    harness.plugin().print(&instance.handle, &embedded);
    const PixelBlock& pixels = page.pixels();
    const auto at = [&](int x, int y) {
        const size_t offset = pixels.offsetOf(x, y);
        return Rgb{pixels.bytes[offset], pixels.bytes[offset + 1], pixels.bytes[offset + 2]};
    };
    const Rgb ink = at(35 + 25, 25 + 20);
    EXPECT_NE(ink, WHITE);
    int inked = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) inked += at(x, y) != WHITE;
    }
    // Both edges count, hence 51 times 41, or 2091 pixels. The count covers the whole page after
    // both calls, so ink from the full-page call outside the box would show too.
    EXPECT_EQ(inked, 51 * 41);  // corner to corner, both included
    EXPECT_EQ(at(35, 25), ink);
    EXPECT_EQ(at(85, 65), ink);
    EXPECT_EQ(at(34, 25), WHITE);
}

// The world asks for files; the browser answers some, fails one and keeps one waiting.
TEST_F(HostTest, FetchesTheWorldsFilesThroughTheBrowser) {
    PluginHarness harness;
    harness.setFrameTime(0);
    const std::string part = fixture("part.wrl", RED_WALL);
    // One URL gets a file, one is left without an answer, and the rest fail. The first Inline must
    // therefore move on from "missing.wrl" to "part.wrl", and the wall must appear although
    // "held.wrl" is still outstanding.
    harness.setResponder([&](const std::string& url) {
        if (url.ends_with("part.wrl")) return Answer{Answer::DELIVER, part};
        if (url.ends_with("held.wrl")) return Answer{Answer::HOLD, {}};
        return Answer{Answer::FAIL, {}};
    });
    const std::string world = fixture("world.wrl",
                                      "#VRML V2.0 utf8\nViewpoint { position 0 0 10 }\n"
                                      "Inline { url [ \"missing.wrl\" \"part.wrl\" ] }\n"
                                      "Inline { url \"held.wrl\" }\n");
    auto& first = harness.open({{0, 0}, {100, 100}});
    auto& second = harness.open({{100, 0}, {100, 100}});
    harness.deliver(first, "http://test.invalid/dir/world.wrl", world.c_str());
    ASSERT_TRUE(harness.pumpUntil([&] { return harness.frameAfter(first, 1).centre() == BOX_RED; }, 5000))
        << testing::PrintToString(harness.requests()) << harness.frameAfter(first).centre();
    harness.deliver(second, "http://test.invalid/dir/world.wrl", world.c_str());
    ASSERT_TRUE(harness.pumpUntil([&] { return harness.frameAfter(second, 1).centre() == BOX_RED; }));

    // One table for all instances: each URL was asked for once.
    const auto requests = harness.requests();
    // A set drops duplicates, so equal sizes mean that no URL was asked for twice, although two
    // instances loaded the same world.
    EXPECT_EQ(std::set<std::string>(requests.begin(), requests.end()).size(), requests.size());
    EXPECT_THAT(requests, testing::Contains(testing::EndsWith("part.wrl")));
    EXPECT_THAT(requests, testing::Contains(testing::EndsWith("held.wrl")));

    // A stream under the URL of a request that has been answered is a world of its own,
    // also for the instance that asked for it.
    const std::string partURL = *std::find_if(requests.begin(), requests.end(),
                                              [](const std::string& url) { return url.ends_with("part.wrl"); });
    // The file is called green.wrl and the URL ends in part.wrl. The status line must show the
    // name from the URL, and the green sky proves that the stream was loaded as a world and not
    // taken as another answer for the Inline.
    harness.deliver(first, partURL, fixture("green.wrl", skyWorld("0 1 0")).c_str());
    EXPECT_TRUE(waitForText(harness, first, "part.w"));  // the emblem covers the rest
    EXPECT_EQ(harness.frameAfter(first).centre(), GREEN);

    harness.destroy(first);
    harness.destroy(second);  // with a download still outstanding
    // The held request has had no answer yet, and that must not keep the library loaded.
    EXPECT_TRUE(harness.unload());
    EXPECT_TRUE(tempFiles().empty());
}

// Two worlds want the same file. The one that asked for it goes before the answer; the other, which found the request
// under way and never asked, asks again.
TEST_F(HostTest, ARequestOutlivesTheInstanceThatAskedForIt) {
    PluginHarness harness;
    harness.setFrameTime(0);
    const std::string part = fixture("part.wrl", RED_WALL);
    std::atomic<bool> holding = true;
    harness.setResponder([&](const std::string&) {
        // Reads the flag at the time of the request, so the first request is held, and one made
        // after the flag is cleared gets the file.
        return holding ? Answer{Answer::HOLD, {}} : Answer{Answer::DELIVER, part};
    });
    const std::string world =
        fixture("world.wrl", "#VRML V2.0 utf8\nViewpoint { position 0 0 10 }\nInline { url \"part.wrl\" }\n");
    auto& asker = harness.open({{0, 0}, {100, 100}});
    harness.deliver(asker, "http://test.invalid/dir/world.wrl", world.c_str());
    ASSERT_TRUE(harness.pumpUntil([&] { return !harness.requests().empty(); }));
    auto& waiter = harness.open({{100, 0}, {100, 100}});
    harness.deliver(waiter, "http://test.invalid/dir/world.wrl", world.c_str());
    ASSERT_TRUE(waitForText(harness, waiter, "world"));  // the emblem covers the rest
    harness.frameAfter(waiter, 5);
    // The second world has been on show for several frames and still relies on the request of the
    // first, so the count stays at one.
    EXPECT_EQ(harness.requests().size(), 1u);

    harness.destroy(asker);
    // Cleared before the loop runs again, so that the waiter's own request is delivered instead of
    // being held as well.
    holding = false;
    EXPECT_TRUE(harness.pumpUntil([&] { return harness.frameAfter(waiter, 1).centre() == BOX_RED; }, 5000));
    // One request from each of the two instances: the second was made because the first went with
    // its asker.
    EXPECT_EQ(harness.requests().size(), 2u);
}

TEST_F(HostTest, AWorldReplacedBeforeItWasLoadedLeavesNoFile) {
    PluginHarness harness;
    harness.setFrameTime(0);
    auto& instance = harness.open({{0, 0}, {200, 100}});
    harness.frameAfter(instance);
    // While hidden, the instance draws no frames, so neither world gets loaded and the copies of
    // the files wait. The pause lets a frame already under way finish.
    harness.show(instance, false);
    harness.pumpFor(200);
    harness.deliver(instance, "file:///w/red.wrl", fixture("red.wrl", skyWorld("1 0 0")).c_str());
    harness.deliver(instance, "file:///w/blue.wrl", fixture("blue.wrl", skyWorld("0 0 1")).c_str());
    // The second stream replaces the first, whose copy must be removed at once; the one left
    // belongs to the blue world.
    EXPECT_EQ(tempFiles().size(), 1u);

    harness.show(instance, true);
    ASSERT_TRUE(harness.pumpUntil([&] { return harness.frameAfter(instance, 1).centre() == SKY_BLUE; }));
    EXPECT_TRUE(tempFiles().empty());
}

TEST_F(HostTest, UnloadingEndsEveryThreadAndLeavesNothingOpen) {
    // The graphics driver starts threads of its own with the first context, and keeps them.
    { const GLWindow driver(8, 8); }
    // Taken after the driver has started its own threads, so that these are not held against the
    // plug-in at the end.
    const int threads = threadCount();
    {
        PluginHarness harness;
        // Taken with the harness already up, so what it holds open for itself is part of the
        // number; the comparison is therefore made before the harness goes.
        const int descriptors = descriptorCount();
        // The second round runs on frames that the first has given back, so a leak on reuse would
        // show as well.
        for (int round = 0; round < 2; ++round) {
            auto& one = harness.open({{0, 0}, {100, 100}});
            auto& two = harness.open({{100, 0}, {100, 100}});
            harness.deliver(one, "file:///w/a.wrl", fixture("a.wrl", skyWorld("0 0 1")).c_str());
            harness.frameAfter(one, 3);
            harness.frameAfter(two, 3);
            harness.destroy(one);
            harness.destroy(two);
        }
        // Makes sure that there are extra threads to end; without it, the last comparison could
        // pass with nothing tested.
        EXPECT_GT(threadCount(), threads);
        EXPECT_TRUE(harness.unload());
        EXPECT_EQ(descriptorCount(), descriptors);
    }
    EXPECT_EQ(threadCount(), threads);
    // Stricter than asking for leftover files: an empty folder left behind fails here too.
    EXPECT_TRUE(std::filesystem::is_empty(tempFolder()));
}

}  // namespace
}  // namespace pelorin::test
