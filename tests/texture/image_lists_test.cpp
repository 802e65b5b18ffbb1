#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "support/scratch_file.h"
#include "texture/image_fixtures.h"
#include "texture/pm_image.h"
#include "texture/texture_list.h"

namespace pelorin::test {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class InEmptyFolder : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(folder_);
        fs::current_path(folder_);
    }
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }

    static void write(const fs::path& name, const std::string& content = "") {
        fs::create_directories(fs::absolute(name).parent_path());
        std::ofstream(name) << content;
    }

private:
    const ScratchFile neighbour_{""};
    const fs::path folder_ = neighbour_.name() + "-folder", previous_ = fs::current_path();
};

Names namesIn(const StringList& list) {
    Names names;
    for (int i = 0; i < list.count(); ++i) names.push_back(list[i]);
    return names;
}

TEST_F(InEmptyFolder, ListsGatherTheFilesThatMatch) {
    for (const char* name : {"top.jpg", "Tex/Wall.JPG", "Tex/b[1].gif", "Tex/deep.jpg/c.jpg", "Tex/.hidden/d.jpg"})
        write(name);
    fs::create_directory_symlink("..", "Tex/loop");
    const struct {
        const char* path;
        bool recursive;
        Names expected;
    } cases[] = {{"Tex/*.jpg", false, {"Tex/Wall.JPG"}},
                 {"Tex\\w?ll.*", false, {"Tex/Wall.JPG"}},
                 {"Tex/b[1]*", false, {"Tex/b[1].gif"}},
                 {"Tex/", false, {"Tex/Wall.JPG", "Tex/b[1].gif"}},
                 {"*.jpg", true, {"./top.jpg", "./Tex/Wall.JPG", "./Tex/deep.jpg/c.jpg"}},
                 {"missing", true, {}}};
    StringList list;
    for (const auto& c : cases) {
        list.addMatching(c.path, c.recursive);
        EXPECT_EQ(namesIn(list), c.expected) << c.path;
        list.clear();
    }
    list.addMatchingIn("elsewhere/*.gif", "Tex", false);
    EXPECT_EQ(namesIn(list), Names{"Tex/b[1].gif"});
}

TEST_F(InEmptyFolder, ARandomChoiceDropsWhatFailsAndFallsBackOnTheDefault) {
    write("good.ppm", ppmOf(colourful));
    TextureList list;
    for (const char* name : {"a.gif", "b.gif", "good.ppm", "c.gif"}) list.add(name);
    const auto chosen = chooseRandomTexture(list);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->fileName(), "good.ppm");
    EXPECT_EQ(list[list.current], "good.ppm");

    fs::remove("good.ppm");
    EXPECT_FALSE(chooseRandomTexture(list));
    EXPECT_EQ(list.count(), 0);

    write("default.jpg", piped(ppmOf(colourful), "pnmtojpeg"));
    for (int i = 0; i < 60; ++i) list.add("missing.gif");
    EXPECT_TRUE(chooseRandomTexture(list));
    EXPECT_EQ(list.count(), 10);
}

std::unique_ptr<GLTexture> asTexture(const std::unique_ptr<PMImage>& image) {
    return image ? makeTexture(ImageBuffer(image->bitmap())) : nullptr;
}

TEST(PMImage, IsScaledToTheRequestUnlessThatIsSwitchedOff) {
    const ScratchFile file(ppmOf(colourful, 22, 14), "ppm");
    const ImageRequest request{file.name(), 11, 11};
    const auto halved = [](int x, int y) { return colourful(2 * x, 2 * y + 1); };
    EXPECT_EQ(difference(asTexture(readPMImage(request)).get(), halved, 11, 7), "");
    setPMImageScaling(false);
    EXPECT_EQ(difference(asTexture(readPMImage(request)).get(), colourful, 22, 14), "");
}

TEST(PMImage, OfAJPEGHasTheColoursOfItsDepth) {
    const std::string jpeg = piped("", "ppmmake rgb:ff/ff/55 8 8 | pnmtojpeg -quality=100");
    const ScratchFile file(jpeg, "jpg");
    for (const int depth : {1, 4, 8, 24}) {
        const auto image = readPMImage({file.name()}, depth);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->bitmap().bitsPerPixel, std::max(depth, 8));
        EXPECT_TRUE(colourOf(*asTexture(image), 0, 0).isNear(depth == 1 ? WHITE : Rgb{255, 255, 0x55})) << depth;
    }
}

TEST(ImageBuffer, ReducesToTheNearestOfSixteenColours) {
    ImageBuffer buffer(3, 1, 8);
    buffer.setPalette({{{250, 250, 250}, {0, 10, 160}, {9, 9, 200}}}, 2);
    EXPECT_EQ(buffer.getPalette(256)[1], (PaletteEntry{0, 10, 160}));
    buffer.setData(std::vector<uint8_t>{1, 2});
    buffer.reduceColors();
    EXPECT_EQ(buffer.bitsPerPixel(), 4);
    const Rgb expected[] = {{170, 0, 0}, BLACK, WHITE};
    EXPECT_EQ(difference(
                  makeTexture(buffer).get(), [&](int x, int) { return expected[x]; }, 3, 1),
              "");
}

}  // namespace
}  // namespace pelorin::test
