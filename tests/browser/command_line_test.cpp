// The stand-in browser as its users run it: a program with a command line and an exit status.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/runtime/clock.h"
#include "support/child_process.h"
#include "support/display.h"
#include "support/display_cutter.h"
#include "support/http_server.h"
#include "support/picture.h"
#include "support/png_picture.h"
#include "support/scratch_file.h"

namespace pelorin::test {
namespace {

using testing::HasSubstr;
using testing::MatchesRegex;

constexpr uint32_t LONGEST_RUN_MILLISECONDS = 120000;

struct Outcome {
    int status = -1;
    std::string output, errors;
};

// A run of the program in a folder of its own, which is also its TMPDIR.
class CommandLineTest : public testing::Test {
protected:
    CommandLineTest() {
        std::filesystem::create_directory(tempFolder());
        usePrivateDisplay();
    }

    std::filesystem::path tempFolder() const { return root_ / "Temp"; }

    std::string fixture(const std::string& name, const std::string& content) const {
        std::ofstream(root_ / name, std::ios::binary) << content;
        return (root_ / name).string();
    }

    // Starts the program; the action may do what it likes while it runs.
    pid_t start(const std::vector<std::string>& arguments, bool withDisplay = true) const {
        const pid_t child = fork();
        if (child != 0) return child;
        const int output = open((root_ / "output").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errors = open((root_ / "errors").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(output, STDOUT_FILENO);
        dup2(errors, STDERR_FILENO);
        if (!withDisplay) unsetenv("DISPLAY");
        // A relative TMPDIR is meant from the test's folder, where the run then begins.
        if (std::filesystem::path(tmpdir_).is_relative() && chdir(root_.c_str()) != 0) _exit(127);
        setenv("TMPDIR", tmpdir_.c_str(), 1);
        for (const auto& [name, value] : environment_) setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(PELORIN_BROWSER_FILE)};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(PELORIN_BROWSER_FILE, argv.data());
        _exit(127);
    }

    Outcome finish(pid_t child) const {
        Outcome outcome;
        outcome.status = awaitChild(child, LONGEST_RUN_MILLISECONDS);
        outcome.output = contentOf(root_ / "output");
        outcome.errors = contentOf(root_ / "errors");
        return outcome;
    }

    Outcome run(const std::vector<std::string>& arguments, bool withDisplay = true) const {
        return finish(start(arguments, withDisplay));
    }

    ScratchFolder scratch_{"Browser Test"};  // capitals and a space, as a user's TMPDIR may have
    const std::filesystem::path root_ = scratch_.path();
    std::string tmpdir_ = tempFolder();
    std::vector<std::pair<std::string, std::string>> environment_;  // more for the program's, beside TMPDIR
};

struct UsageCase {
    const char* what;
    std::vector<std::string> arguments;
    bool withDisplay;
    int status;
    const char* errors;  // a pattern for all that goes to standard error
};

class UsageTest : public CommandLineTest, public testing::WithParamInterface<UsageCase> {};

TEST_P(UsageTest, ExitsWithItsStatusAndOneClearLine) {
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments) {
        // @name: a world of that name; !name: a file that is no world; %name: a name in the test's folder.
        const std::string name = argument.substr(std::min<size_t>(argument.size(), 1));
        if (argument.starts_with('@')) {
            arguments.push_back(fixture(name, "#VRML V2.0 utf8\nGroup {}\n"));
        } else if (argument.starts_with('!')) {
            arguments.push_back(fixture(name, "not a world\n"));
        } else {
            arguments.push_back(argument.starts_with('%') ? (root_ / name).string() : argument);
        }
    }
    const Outcome outcome = run(arguments, GetParam().withDisplay);
    EXPECT_EQ(outcome.status, GetParam().status) << outcome.errors;
    EXPECT_THAT(outcome.errors, MatchesRegex(GetParam().errors));
    EXPECT_TRUE(std::filesystem::is_empty(tempFolder()));
}

INSTANTIATE_TEST_SUITE_P(
    Usage, UsageTest,
    testing::Values(
        UsageCase{"NoWorld", {}, true, 2, "WORLD is required\n.*"},
        UsageCase{"BadSize", {"--size", "0x10", "@w.wrl"}, true, 2, ".*--size.*\n.*"},
        UsageCase{"MissingWorld",
                  {"--frames", "3", "%missing.wrl"},
                  true,
                  1,
                  "pelorin: cannot fetch file://.*/missing.wrl: No such file or directory\n"},
        UsageCase{"Folder", {"--frames", "3", "%"}, true, 1, "pelorin: cannot fetch .*: not a regular file\n"},
        UsageCase{"OtherScheme",
                  {"--frames", "3", "ftp://127.0.0.1/w.wrl"},
                  true,
                  1,
                  "pelorin: cannot fetch ftp://127.0.0.1/w.wrl: only file, http and https URLs are fetched\n"},
        UsageCase{"NoDisplay", {"--frames", "3", "@w.wrl"}, false, 1, "pelorin: cannot open the display\n"},
        UsageCase{"UnwritableSnapshot",
                  {"--snapshot", "%no/such/folder/s.png", "--frames", "2", "@w.wrl"},
                  true,
                  1,
                  "pelorin: .*s.png.*\n"},
        UsageCase{
            "InvalidWorldIsShown", {"--frames", "3", "--size", "64x64", "!w.txt"}, true, 0, "VRML read error: .*"}),
    [](const auto& test) { return test.param.what; });

TEST_F(CommandLineTest, HelpNeedsNoDisplay) {
    const Outcome outcome = run({"--help"}, false);
    EXPECT_EQ(outcome.status, 0);
    for (const char* option : {"--size", "--frames", "--frame-time", "--snapshot", "WORLD"}) {
        EXPECT_THAT(outcome.output, HasSubstr(option));
    }
}

// What a command prints on its standard output, without the line end.
std::string outputOf(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    for (int c = 0; pipe && (c = fgetc(pipe)) != EOF;) output += static_cast<char>(c);
    if (pipe) pclose(pipe);
    while (!output.empty() && output.back() == '\n') output.pop_back();
    return output;
}

// Real pointer events on the page: the status line is its title, and a request to open a page is printed.
TEST_F(CommandLineTest, TheCornerNamesTheSiteInTheTitleAndAClickAsksForThePage) {
    const pid_t child = start({"--size", "120x90", fixture("w.wrl", "#VRML V2.0 utf8\nGroup {}\n")});
    std::string page;
    const uint32_t begun = millisecondCount();
    // The plug-in's frame has the same title, and is on the desktop for a moment while it moves into the page.
    while ((page.empty() || page.find('\n') != std::string::npos) && millisecondCount() - begun < 20000) {
        sleepMilliseconds(50);
        page = outputOf("xdotool search --maxdepth 1 --name '^Pelorin$' 2>/dev/null");
    }
    ASSERT_THAT(page, MatchesRegex("[0-9]+"));
    // Moves the pointer between (x, y) and the pixel beside it until the title is as expected, so that a busy machine
    // has time to take each move, resize and paint. The last title seen.
    const auto titleOver = [&](int x, int y, const std::string& expected) {
        constexpr uint32_t PATIENCE = 10000;  // milliseconds
        std::string title;
        for (const uint32_t start = millisecondCount(); title != expected && millisecondCount() - start < PATIENCE;) {
            for (const int step : {0, -1}) {
                const std::string to = std::to_string(x + step) + " " + std::to_string(y);
                EXPECT_EQ(std::system(joined({"xdotool mousemove --window ", page, " ", to}).c_str()), 0);
                sleepMilliseconds(100);
                title = outputOf("xdotool getwindowname " + page);
            }
        }
        return title;
    };
    EXPECT_EQ(titleOver(115, 85, "Brakkenfold Web Site"), "Brakkenfold Web Site");
    EXPECT_EQ(titleOver(60, 45, "Pelorin"), "Pelorin");
    // A wider page has its corner further on.
    EXPECT_EQ(std::system(("xdotool windowsize " + page + " 240 90").c_str()), 0);
    EXPECT_EQ(titleOver(235, 85, "Brakkenfold Web Site"), "Brakkenfold Web Site");
    EXPECT_EQ(titleOver(115, 85, "Pelorin"), "Pelorin");
    EXPECT_EQ(titleOver(235, 85, "Brakkenfold Web Site"), "Brakkenfold Web Site");
    EXPECT_EQ(std::system("xdotool click 1"), 0);
    for (const uint32_t start = millisecondCount(); millisecondCount() - start < 10000;) {
        if (contentOf(root_ / "output").find("Open page: ") != std::string::npos) break;
        sleepMilliseconds(50);
    }
    kill(child, SIGTERM);
    const Outcome outcome = finish(child);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_THAT(outcome.output, HasSubstr(std::string("Open page: ") + PELORIN_WEB_SITE + "\n"));
}

// A world from the web that moves, with parts that come late, by a redirect, or not at all.
class WebWorldTest : public CommandLineTest {
protected:
    static std::string box(const char* colour) {
        return std::string(
                   "#VRML V2.0 utf8\nShape { appearance Appearance { material Material { diffuseColor 0 0 0 "
                   "emissiveColor ") +
               colour + " } } geometry Box { size 1.5 1.5 0.1 } }\n";
    }

    WebWorldTest() {
        const std::string local = fixture("local.wrl", box("1 1 1"));
        server_.serve(
            "/site/world%20one.wrl",
            {200,
             "#VRML V2.0 utf8\n"
             "Transform { translation 0 -2 0 children Inline { url \"odd^name%25.wrl?v=1#part\" } }\n"
             "Transform { translation -2 1.5 0 children Inline { url \"file://" +
                 local +
                 "\" } }\n"
                 "Viewpoint { position 0 0 10 }\n"
                 "Background { skyColor 0 0 0.5 }\n"
                 "DEF MOVER Transform { children Shape { appearance Appearance { material Material { diffuseColor "
                 "0 0 0 emissiveColor 1 1 0 } } geometry Box { size 0.5 0.5 0.5 } } }\n"
                 "DEF CLOCK TimeSensor { cycleInterval 3 loop TRUE }\n"
                 "DEF PATH PositionInterpolator { key [ 0 1 ] keyValue [ -3 2 0, 3 2 0 ] }\n"
                 "ROUTE CLOCK.fraction_changed TO PATH.set_fraction\n"
                 "ROUTE PATH.value_changed TO MOVER.set_translation\n"
                 "Transform { translation -2 -2 0 children Inline { url \"late part.wrl\" } }\n"
                 "Transform { translation 2 -2 0 children Inline { url \"moved.wrl\" } }\n"
                 "Inline { url \"missing.wrl\" }\n",
             {},
             0});
        makeLate(0);
        server_.serve("/site/moved.wrl", {302, {}, "/elsewhere/red.wrl", 0});
        server_.serve("/elsewhere/red.wrl", {200, box("1 0 0"), {}, 0});
        server_.serve("/site/odd%5Ename%25.wrl?v=1", {200, box("1 0 1"), {}, 0});
    }

    void makeLate(int milliseconds) { server_.serve("/site/late%20part.wrl", {200, box("0 1 0"), {}, milliseconds}); }

    // Until the late part has been asked for so many times in all, and a little longer: by then its download is under
    // way, and every window draws.
    void awaitLatePart(size_t requests) const {
        const auto asked = [&] {
            const auto all = server_.requests();
            return static_cast<size_t>(std::count(all.begin(), all.end(), "/site/late%20part.wrl")) >= requests;
        };
        for (const uint32_t begun = millisecondCount(); !asked() && millisecondCount() - begun < 20000;) {
            sleepMilliseconds(20);
        }
        sleepMilliseconds(200);
    }

    std::string snapshot(const std::string& name, const std::string& frameTime) {
        const Outcome outcome = run({"--size", "200x150", "--frames", "40", "--frame-time", frameTime, "--snapshot",
                                     (root_ / name).string(), server_.url("/site/world one.wrl")});
        EXPECT_EQ(outcome.status, 0) << outcome.errors;
        return contentOf(root_ / name);
    }

    HttpServer server_;
};

TEST_F(WebWorldTest, DrawsTheSamePictureHoweverLongTheDownloadsTake) {
    const std::string quick = snapshot("quick.png", "40");
    EXPECT_THAT(server_.requests(),
                testing::IsSupersetOf({"/site/late%20part.wrl", "/site/moved.wrl", "/site/odd%5Ename%25.wrl?v=1",
                                       "/elsewhere/red.wrl", "/site/missing.wrl"}));
    const Picture picture = readPngPicture(root_ / "quick.png");
    ASSERT_EQ(picture.width, 200);
    ASSERT_EQ(picture.height, 150);
    EXPECT_EQ(picture.at(64, 39), GREEN);                // the late part
    EXPECT_EQ(picture.at(136, 39), RED);                 // the part behind a redirect
    EXPECT_EQ(picture.at(100, 39), (Rgb{255, 0, 255}));  // the part with an odd name
    EXPECT_EQ(picture.at(64, 102), (Rgb{0, 0, 128}));    // no local file for a world from the web
    EXPECT_EQ(picture.at(20, 100), (Rgb{0, 0, 128}));

    makeLate(1500);
    EXPECT_EQ(snapshot("late.png", "40"), quick);
    EXPECT_NE(snapshot("faster.png", "80"), quick);  // the yellow box has moved on
    EXPECT_TRUE(std::filesystem::is_empty(tempFolder()));
}

// An inlined file in a folder of its own finds what lies beside it, and what lies beside the world.
TEST_F(WebWorldTest, ResolvesTheRelativeURLsOfAnInlinedFileInItsOwnFolderFirst) {
    const std::string blueTexel = "P6 1 1 255\n" + std::string{'\0', '\0', '\xFF'};
    server_.serve("/site/nest/world.wrl",
                  {200, "#VRML V2.0 utf8\nViewpoint { position 0 0 10 }\nInline { url \"parts/a.wrl\" }\n", {}, 0});
    server_.serve("/site/nest/parts/a.wrl", {200,
                                             "#VRML V2.0 utf8\nEXTERNPROTO Tile [] \"tile.wrl\"\n"
                                             "Transform { translation -3 0 0 children Inline { url \"b.wrl\" } }\n"
                                             "Shape { appearance Appearance { texture ImageTexture { url \"t.ppm\" } } "
                                             "geometry Box { size 1.5 1.5 0 } }\n"
                                             "Transform { translation 3 0 0 children Tile {} }\n"
                                             "Transform { translation 0 -2 0 children Inline { url \"top.wrl\" } }\n",
                                             {},
                                             0});
    server_.serve("/site/nest/parts/b.wrl", {200, box("1 0 0"), {}, 0});
    server_.serve("/site/nest/b.wrl", {200, box("1 0 1"), {}, 0});
    server_.serve("/site/nest/parts/t.ppm", {200, blueTexel, {}, 0});
    server_.serve("/site/nest/parts/tile.wrl",
                  {200, "#VRML V2.0 utf8\nPROTO Tile [] {" + box("0 1 0").substr(16) + "}", {}, 0});
    server_.serve("/site/nest/top.wrl", {200, box("1 1 1"), {}, 0});

    const Outcome outcome = run({"--size", "200x150", "--frames", "100", "--frame-time", "40", "--snapshot",
                                 (root_ / "nest.png").string(), server_.url("/site/nest/world.wrl")});
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    const Picture picture = readPngPicture(root_ / "nest.png");
    EXPECT_EQ(picture.at(46, 75), RED);
    EXPECT_EQ(picture.at(100, 75), (Rgb{0, 0, 255}));
    EXPECT_EQ(picture.at(154, 75), GREEN);
    EXPECT_EQ(picture.at(100, 39), WHITE);  // beside the world only, as before
    EXPECT_THAT(server_.requests(), testing::Not(testing::Contains("/site/nest/b.wrl")));
    EXPECT_THAT(server_.requests(), testing::IsSupersetOf({"/site/nest/parts/top.wrl", "/site/nest/top.wrl"}));
}

// Two worlds side by side, of which one waits for a file that its server holds back until the other has gone on so far
// as to ask for its last. A slow server holds up only the worlds that wait for it, and neither picture depends on it.
TEST_F(WebWorldTest, AWorldThatWaitsForItsServerHoldsUpNoOther) {
    server_.serve("/chain/world.wrl", {200,
                                       "#VRML V2.0 utf8\nViewpoint { position 0 0 10 }\n"
                                       "Transform { translation -2 0 0 children Inline { url \"one.wrl\" } }\n",
                                       {},
                                       0});
    server_.serve("/chain/one.wrl",
                  {200, box("0 1 1") + "Transform { translation 4 0 0 children Inline { url \"two.wrl\" } }\n", {}, 0});
    server_.serve("/chain/two.wrl", {200, box("1 1 1"), {}, 0});
    const auto page = [&](const std::string& name) {
        const Outcome outcome =
            run({"--size", "200x150", "--frames", "40", "--frame-time", "40", "--snapshot", (root_ / name).string(),
                 server_.url("/site/world one.wrl"), server_.url("/chain/world.wrl")});
        EXPECT_EQ(outcome.status, 0) << outcome.errors;
        return contentOf(root_ / name);
    };

    const std::string quick = page("quick.png");
    const Picture picture = readPngPicture(root_ / "quick.png");
    EXPECT_EQ(picture.at(64, 39), GREEN);                // the late part, on the left
    EXPECT_EQ(picture.at(264, 75), (Rgb{0, 255, 255}));  // the first link of the chain, on the right
    EXPECT_EQ(picture.at(336, 75), WHITE);               // and its last
    // Now the late part comes after the chain's last link is asked for, and the chain's first after the late part.
    server_.hold("/site/late%20part.wrl", "/chain/two.wrl");
    server_.hold("/chain/one.wrl", "/site/late%20part.wrl");
    EXPECT_EQ(page("held.png"), quick);
    EXPECT_TRUE(std::filesystem::is_empty(tempFolder()));
}

TEST_F(WebWorldTest, ATerminationSignalShutsDownInOrderAndLeavesNoTemporaryFile) {
    makeLate(20000);
    const pid_t child = start({"--size", "100x100", server_.url("/site/world one.wrl")});
    awaitLatePart(1);
    EXPECT_FALSE(std::filesystem::is_empty(tempFolder()));  // the download under way
    kill(child, SIGTERM);
    const Outcome outcome = finish(child);
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_TRUE(std::filesystem::is_empty(tempFolder()));
}

// The plug-in makes its own folder the current one as the first world arrives; the copies stay where TMPDIR meant.
TEST_F(WebWorldTest, TakesARelativeTemporaryFolderFromWhereItBegan) {
    const std::string absolute = snapshot("absolute.png", "40");
    tmpdir_ = "Temp";
    const std::string relative = snapshot("relative.png", "40");
    EXPECT_TRUE(relative == absolute) << "the pictures differ";
    EXPECT_THAT(contentOf(root_ / "errors"), testing::Not(HasSubstr("file copy error")));
    EXPECT_TRUE(std::filesystem::is_empty(tempFolder()));
}

TEST_F(WebWorldTest, ASnapshotThatIsNeverTakenIsReported) {
    makeLate(20000);
    const std::filesystem::path picture = root_ / "never.png";
    const pid_t child = start({"--size", "100x100", "--frames", "100000", "--snapshot", picture.string(),
                               server_.url("/site/world one.wrl")});
    awaitLatePart(1);
    kill(child, SIGTERM);
    const Outcome outcome = finish(child);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.errors, "pelorin: no snapshot written: the run ended before frame 100000\n");
    EXPECT_FALSE(std::filesystem::exists(picture));
    EXPECT_TRUE(std::filesystem::is_empty(tempFolder()));
}

// LD_PRELOAD for a library of the tests. The sanitizers' runtimes that this program has must come before it.
std::string preloading(const std::string& library) {
    std::string runtimes;
    dl_iterate_phdr(
        [](dl_phdr_info* loaded, size_t /*size*/, void* names) {
            const std::string_view name = loaded->dlpi_name;
            std::string& list = *static_cast<std::string*>(names);
            if (name.find("san.so") != std::string_view::npos) list.append(name).push_back(':');
            return 0;
        },
        &runtimes);
    return runtimes + library;
}

// How the X server goes away: at once; after standing still for long enough that a frame waits for its answer; or
// with its connections cut just as OpenGL has asked it for a window's size, which the driver takes unchecked.
enum class DisplayLoss { KILLED, FROZEN, CUT_IN_A_REPLY };

// The server goes away while two windows draw, one world of each kind, and a download is under way, both as frames
// come and with frames counted. Each way is tried a few times, since a frame may be anywhere when the server goes.
// Whether the driver survives a failed answer about a window's size depends on what its stack held, so the geometry
// trap makes that answer impossible and notes it: a failed call that comes back into the driver fails the test
// every time, not only when it crashes the run.
TEST_F(WebWorldTest, ALostDisplayEndsTheRunWithOneLineAndLeavesNoTemporaryFile) {
    constexpr int TRIES = 3;
    constexpr uint32_t FROZEN_MILLISECONDS = 300, GEOMETRY_WAIT_MILLISECONDS = 10000;
    makeLate(20000);
    server_.serve("/site/old.wrl",
                  {200, "#VRML V1.0 ascii\nSeparator { Material { diffuseColor 1 0 0 } Cube {} }\n", {}, 0});
    const std::vector<std::string> worlds{server_.url("/site/world one.wrl"), server_.url("/site/old.wrl")};
    const std::filesystem::path failedReplies = root_ / "failed replies";
    environment_ = {{"LD_PRELOAD", preloading(PELORIN_GEOMETRY_TRAP_FILE)}, {"GEOMETRY_TRAP_LOG", failedReplies}};
    size_t lateRequests = 0;
    const std::vector<std::pair<const char*, DisplayLoss>> losses{{"killed", DisplayLoss::KILLED},
                                                                  {"frozen", DisplayLoss::FROZEN},
                                                                  {"cut in a reply", DisplayLoss::CUT_IN_A_REPLY}};
    for (const auto& [how, loss] : losses) {
        for (const bool counted : {false, true}) {
            for (int attempt = 0; attempt < TRIES; ++attempt) {
                SCOPED_TRACE(testing::Message()
                             << how << (counted ? ", frames counted" : "") << ", attempt " << attempt);
                XServer display;
                DisplayCutter cutter(display.display());
                setenv("DISPLAY", (loss == DisplayLoss::CUT_IN_A_REPLY ? cutter.display() : display.display()).c_str(),
                       1);
                std::vector<std::string> arguments{"--size", "100x100"};
                if (counted) arguments.insert(arguments.end(), {"--frames", "100000"});
                arguments.insert(arguments.end(), worlds.begin(), worlds.end());
                const pid_t child = start(arguments);
                usePrivateDisplay();
                awaitLatePart(++lateRequests);
                EXPECT_FALSE(std::filesystem::is_empty(tempFolder()));
                if (loss == DisplayLoss::CUT_IN_A_REPLY) {
                    EXPECT_TRUE(cutter.cutAtNextGeometryRequest(GEOMETRY_WAIT_MILLISECONDS));
                }
                display.end(loss == DisplayLoss::FROZEN ? FROZEN_MILLISECONDS : 0);
                const Outcome outcome = finish(child);
                EXPECT_EQ(outcome.status, 1);
                EXPECT_EQ(outcome.errors, "pelorin: the display was lost\n");
                EXPECT_FALSE(std::filesystem::exists(failedReplies)) << contentOf(failedReplies);
                EXPECT_TRUE(std::filesystem::is_empty(tempFolder()));
                // What a run that crashed left behind is not the next one's.
                std::filesystem::remove(failedReplies);
                std::filesystem::remove_all(tempFolder());
                std::filesystem::create_directory(tempFolder());
            }
        }
    }
}

}  // namespace
}  // namespace pelorin::test
