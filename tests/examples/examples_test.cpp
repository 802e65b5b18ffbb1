// Runs `pelorin` on the worlds in examples/, as a user would, and checks what can be computed in its snapshots.
// Frames are paced with --frame-time, so each picture is the same on every machine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "support/display.h"
#include "support/picture.h"
#include "support/png_picture.h"
#include "support/scratch_file.h"
#include "tests/host/overlay_pixels.h"

namespace pelorin::test {
namespace {

namespace fs = std::filesystem;

constexpr int WIDTH = 640, HEIGHT = 480;  // pelorin's default size of a world
constexpr int FRAME_MS = 50;
constexpr int FRAMES_WHILE_NAMED = 60;  // three seconds, while the status line still names the world

const fs::path EXAMPLES = PELORIN_EXAMPLES;
const fs::path HARBOUR = EXAMPLES / "harbour" / "harbour.wrl", OBSERVATORY = EXAMPLES / "observatory.wrl";

std::string quoted(const fs::path& path) {
    std::string text = "'";
    for (const char c : path.string()) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

struct Run {
    Picture picture;
    std::string errors;  // what pelorin wrote to standard error
};

// What `pelorin --frames N --frame-time 50 --snapshot` makes of the world.
Run runPelorin(const fs::path& world, int frames) {
    usePrivateDisplay();
    const ScratchFolder folder("pelorin-examples");
    const fs::path picture = folder.path() / "snapshot.png", output = folder.path() / "output.txt",
                   errors = folder.path() / "errors.txt";
    std::ostringstream command;
    command << quoted(PELORIN_PROGRAM) << " --frames " << frames << " --frame-time " << FRAME_MS << " --snapshot "
            << quoted(picture) << ' ' << quoted(world) << " >" << quoted(output) << " 2>" << quoted(errors);
    const int status = std::system(command.str().c_str());
    if (status != 0) {
        ADD_FAILURE() << command.str() << " ended with " << status << ":\n" << contentOf(errors);
        return {};
    }
    return {readPngPicture(picture), contentOf(errors)};
}

Picture snapshot(const fs::path& world, int frames) {
    return runPelorin(world, frames).picture;
}

// A rectangle of the picture as an image viewer counts it: from the top left, right and bottom excluded.
struct Area {
    int left, top, right, bottom;

    int pixels() const { return (right - left) * (bottom - top); }
};

using Test = std::function<bool(const Rgb&)>;

int countIn(const Picture& picture, const Area& area, const Test& test) {
    int found = 0;
    for (int row = area.top; row < area.bottom; ++row) {
        for (int x = area.left; x < area.right; ++x) found += test(picture.at(x, picture.height - 1 - row));
    }
    return found;
}

double shareOf(const Picture& picture, const Area& area, const Test& test) {
    return static_cast<double>(countIn(picture, area, test)) / area.pixels();
}

int distinctColours(const Picture& picture) {
    std::set<std::tuple<int, int, int>> colours;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgb c = picture.at(x, y);
            colours.emplace(c.r, c.g, c.b);
        }
    }
    return static_cast<int>(colours.size());
}

const Area WHOLE{0, 0, WIDTH, HEIGHT}, ABOVE_STATUS_LINE{0, 0, WIDTH, HEIGHT - 30};

class EveryExample : public testing::TestWithParam<fs::path> {};

TEST_P(EveryExample, ReadsWithoutAMessageAndIsDrawnAndNamedInTheStatusLine) {
    const auto [picture, errors] = runPelorin(GetParam(), FRAMES_WHILE_NAMED);
    EXPECT_EQ(errors, "");
    ASSERT_EQ(picture.width, WIDTH);
    ASSERT_EQ(picture.height, HEIGHT);
    EXPECT_GT(distinctColours(picture), 1000) << "a world of flat colours, or none";
    EXPECT_EQ(wrongDots(picture, GetParam().filename().string()), 0);
    EXPECT_GT(wrongDots(picture, "ERROR, Invalid Model"), 0);
}

INSTANTIATE_TEST_SUITE_P(Worlds, EveryExample, testing::Values(HARBOUR, OBSERVATORY),
                         [](const auto& world) { return world.param.stem().string(); });

bool isEveningSky(const Rgb& c) {
    return c.isNear({252, 214, 178});  // the Background's skyColor
}

bool isWater(const Rgb& c) {
    return c.b > c.r + 40;
}

bool isLand(const Rgb& c) {
    return c.g > c.b + 20;  // grass and sand
}

bool isJib(const Rgb& c) {
    return c.r > 180 && c.g > 150 && c.b < 80;  // the moored boat's yellow foresail
}

TEST(Harbour, ShowsSkySeaIslandAndBoats) {
    const Picture picture = snapshot(HARBOUR, FRAMES_WHILE_NAMED);
    ASSERT_EQ(picture.width, WIDTH);
    EXPECT_GT(shareOf(picture, {0, 0, WIDTH, 60}, isEveningSky), 0.9);
    const Area openSea{0, 210, 130, 290};
    EXPECT_GT(shareOf(picture, openSea, isWater), 0.95);
    // The island is the Inline, and the boat comes from the EXTERNPROTO.
    EXPECT_GT(shareOf(picture, {180, 320, 320, 370}, isLand), 0.95);
    EXPECT_GT(countIn(picture, {0, 240, WIDTH / 2, HEIGHT}, isJib), 300);
    EXPECT_EQ(countIn(picture, {WIDTH / 2, 0, WIDTH, HEIGHT}, isJib), 0);

    // Lit and fogged alone, a row of the flat sea would hardly change; the water picture ripples it.
    for (const int row : {230, 260, 285}) {
        int least = 255, most = 0;
        for (int x = openSea.left; x < openSea.right; ++x) {
            const int blue = picture.at(x, HEIGHT - 1 - row).b;
            least = std::min(least, blue);
            most = std::max(most, blue);
        }
        EXPECT_GE(most - least, 12) << "row " << row;
    }
}

TEST(Harbour, MovesAndToursItsViewpoints) {
    const Picture first = snapshot(HARBOUR, FRAMES_WHILE_NAMED);
    const Picture later = snapshot(HARBOUR, FRAMES_WHILE_NAMED + 30);
    ASSERT_EQ(first.width, WIDTH);
    ASSERT_EQ(later.width, WIDTH);
    int changed = 0;
    for (int row = ABOVE_STATUS_LINE.top; row < ABOVE_STATUS_LINE.bottom; ++row) {
        for (int x = 0; x < WIDTH; ++x) {
            changed += !first.at(x, HEIGHT - 1 - row).isNear(later.at(x, HEIGHT - 1 - row), 8);
        }
    }
    EXPECT_GT(changed, ABOVE_STATUS_LINE.pixels() / 20) << "the swell, the boats and the lamp move";

    // Twenty seconds on, the view glides low over the island towards the second Viewpoint.
    const Picture touring = snapshot(HARBOUR, 400);
    ASSERT_EQ(touring.width, WIDTH);
    EXPECT_GT(shareOf(first, WHOLE, isEveningSky), 0.25);
    EXPECT_LT(shareOf(touring, WHOLE, isEveningSky), 0.05);
}

bool isNight(const Rgb& c) {
    return c == BLACK;
}

bool isStar(const Rgb& c) {
    return std::min({c.r, c.g, c.b}) > 60;
}

bool isMoon(const Rgb& c) {
    return std::min({c.r, c.g, c.b}) > 100;
}

bool isBlue(const Rgb& c) {
    return c.b > c.g + 50 && c.b > c.r + 50;
}

bool isDuskyStone(const Rgb& c) {
    return std::max({c.r, c.g, c.b}) > 40 && std::min({c.r, c.g, c.b}) < 180;  // lit, but not pale
}

bool isWindowLight(const Rgb& c) {
    return c.r > 200 && c.g > 150 && c.b < 100;
}

bool isGrass(const Rgb& c) {
    return c.g > c.r + 30 && c.g > c.b + 30;
}

bool isRock(const Rgb& c) {
    return c.r > c.g && c.b > c.g;
}

// The headlight shines beside the file's lights, so pale materials would wash out to white, cyan and yellow.
bool isWashedOut(const Rgb& c) {
    return (c.r == 255) + (c.g == 255) + (c.b == 255) >= 2;
}

// What covers an area, in more than this share of its pixels, and what shows in one, in more pixels than this.
using Cover = std::tuple<const char*, Area, Test, double>;
using Show = std::tuple<const char*, Area, Test, int>;

TEST(Observatory, ShowsTheBuildingOnItsRockUnderTheNightSky) {
    const Picture picture = snapshot(OBSERVATORY, FRAMES_WHILE_NAMED);
    ASSERT_EQ(picture.width, WIDTH);
    const Cover covers[] = {
        {"the night", {0, 0, 100, 60}, isNight, 0.99},
        {"the night", {540, 0, WIDTH, 60}, isNight, 0.99},
        {"the night", {540, 380, WIDTH, 440}, isNight, 0.99},
        {"the blue dome", {270, 100, 370, 160}, isBlue, 0.95},
        {"the tower above the windows", {255, 190, 300, 210}, isDuskyStone, 0.95},
        {"the tower below the windows", {330, 250, 390, 275}, isDuskyStone, 0.95},
        {"the grass", {380, 300, 480, 330}, isGrass, 0.9},
        {"the rock below", {280, 375, 360, 395}, isRock, 0.3},
    };
    for (const auto& [what, area, test, share] : covers) EXPECT_GT(shareOf(picture, area, test), share) << what;
    const Show shows[] = {
        {"stars", {0, 0, WIDTH, 60}, isStar, 5},
        {"the moon", {440, 70, 490, 125}, isMoon, 500},
        {"the lit windows", {230, 200, 400, 250}, isWindowLight, 500},
    };
    for (const auto& [what, area, test, pixels] : shows) EXPECT_GT(countIn(picture, area, test), pixels) << what;

    const int lit = countIn(picture, ABOVE_STATUS_LINE, std::not_fn(isNight));
    EXPECT_LT(countIn(picture, ABOVE_STATUS_LINE, isWashedOut), lit / 200) << "washed out, of " << lit << " lit";
}

}  // namespace
}  // namespace pelorin::test
