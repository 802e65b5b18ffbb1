/*
 * Checks how textures are brought to sizes OpenGL takes, how pixel formats become RGBA texels, and
 * how an image request turns its limits into a scale. Most tests run a table of cases whose
 * expected values fix the rounding at the boundaries.
 */
#include <gmock/gmock.h>

#include "texture/gl_texture.h"
#include "texture/image_request.h"
#include "texture/resample.h"

namespace pelorin::test {
namespace {

using testing::ElementsAre;
using Pixels = std::vector<uint8_t>;

Pixels texelsOf(const GLTexture& texture) {
    return {texture.texels().begin(), texture.texels().end()};
}

TEST(Fitting, SidesGoToTheNearestPowerOfTwo) {
    // Halfway goes down: 6 lies midway between 4 and 8 and gives 4, 1536 gives 1024, and 1537
    // already 2048. The result is at least 2 and at most 2 to the maximal exponent, so 100 with
    // exponent 3 gives 8.
    const struct {
        int side, maxExponent, expected;
    } cases[] = {{1, 10, 2},       {3, 10, 2},       {6, 10, 4},  {7, 10, 8},        {100, 10, 128},
                 {1536, 11, 1024}, {1537, 11, 2048}, {100, 3, 8}, {10002, 10, 1024}, {INT32_MAX, 10, 1024}};
    for (const auto& c : cases) EXPECT_EQ(nearestPowerOfTwo(c.side, c.maxExponent), c.expected) << c.side;
}

TEST(Fitting, ResamplingCopiesWholeTexels) {
    const Pixels threeByTwo{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // Texels here are two bytes. Going from 3 columns to 2, column 1 comes from 1 * 3 / 2 = 1
    // rounded down, so the texels 1, 2 and 3, 4 are taken whole, with no blending.
    EXPECT_THAT(resampleTexels(threeByTwo, 2, {3, 2}, {2, 1}), ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(resampleTexels(threeByTwo, 2, {3, 2}, {1, 4}), ElementsAre(1, 2, 1, 2, 7, 8, 7, 8));
    EXPECT_THAT(resampleTexels(threeByTwo, 4, {1, 3}, {2, 2}),
                ElementsAre(1, 2, 3, 4, 1, 2, 3, 4, 5, 6, 7, 8, 5, 6, 7, 8));
}

TEST(Fitting, ASquareHoldsThePictureInItsMiddle) {
    const struct {
        TextureSize picture;
        int maxExponent, border, side;
        TextureSize scaled;
    } cases[] = {{{100, 50}, 10, 0, 128, {128, 64}},
                 {{1, 1}, 10, 0, 2, {2, 2}},
                 {{4, 8}, 10, 2, 16, {7, 14}},
                 {{5000, 1}, 3, 0, 8, {8, 1}},
                 {{1, 900000}, 3, 0, 8, {1, 8}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture.width);
        GLTexture texture(c.picture.width, c.picture.height);
        texture.fitInSquare(c.maxExponent, c.border, 7);
        ASSERT_EQ(texture.width(), c.side);
        ASSERT_EQ(texture.height(), c.side);

        Pixels expected(c.side * c.side * 4, 7);
        for (int y = 0; y < c.scaled.height; ++y) {
            // For the 7 by 14 picture in a square of 16, the first texel is (0 + 1) * 16 + 4 = 20:
            // an odd margin leaves the spare column on the right.
            const int first = (y + (c.side - c.scaled.height) / 2) * c.side + (c.side - c.scaled.width) / 2;
            std::fill_n(&expected[first * 4], c.scaled.width * 4, 0);
        }
        EXPECT_EQ(texelsOf(texture), expected);
    }
}

TEST(GLTexture, TakesEachPixelFormat) {
    const Pixels pixels{1, 2, 3, 4, 5, 6, 7, 8};
    // Rows are aligned to 4 bytes, so the one RGB pixel of a row is followed by a padding byte: 4
    // and 8 are skipped and alpha becomes 255.
    EXPECT_THAT(texelsOf({1, 2, GL_RGB, 4, pixels}), ElementsAre(1, 2, 3, 255, 5, 6, 7, 255));
    EXPECT_THAT(texelsOf({1, 2, TEXTURE_FORMAT_BGR, 4, pixels}), ElementsAre(3, 2, 1, 255, 6, 5, 4, 255));
    EXPECT_EQ(texelsOf({1, 2, GL_RGBA, 1, pixels}), pixels);

    // Nine RGB pixels need 27 bytes and there are 8. The texture stays empty, and fitting it
    // afterwards must cope with that.
    GLTexture tooFewPixels(3, 3, GL_RGB, 1, pixels);
    tooFewPixels.resizeToPowerOfTwo(10);
    tooFewPixels.fitInSquare(10, 0, 0);
    EXPECT_TRUE(tooFewPixels.texels().empty());
}

TEST(GLTexture, TheColourKeyTakesOnlyOpaqueTexelsOfItsColour) {
    GLTexture texture(3, 1, GL_RGBA, 1, {1, 2, 3, 255, 1, 2, 3, 254, 1, 2, 4, 255});
    texture.setColorKey(1, 2, 3);
    // The match becomes blue with zero alpha. An alpha of 254 or a blue of 4 is enough to leave a
    // texel as it was.
    EXPECT_THAT(texelsOf(texture), ElementsAre(0, 0, 255, 0, 1, 2, 3, 254, 1, 2, 4, 255));
    EXPECT_EQ(texture.components, 4);
}

TEST(ImageRequest, ScalesAsItsModeSays) {
    const struct {
        ImageRequest request;
        int width, height, unit;
        double expected;
    } cases[] = {
        {{"", 1024, 1024, FIT_DIVISOR}, 3000, 1000, 1, 1.0 / 3},
        {{"", 1024, 1024, FIT_DIVISOR}, 10, 2049, 1, 1.0 / 2},
        {{"", 1024, 1024, FIT_DIVISOR}, 3000, 1000, 20, 20.0 / 59},
        {{"", 1024, 1024, FIT_DIVISOR_LOOSE}, 3000, 1000, 1, 1.0 / 2},
        {{"", 1024, 1024, FIT_DIVISOR_LOOSE}, 10, 10, 1, 1},
        {{"", 1024, 1024, FIT_CONTINUOUS}, 3000, 1000, 1, 1024.0 / 3000},
        {{"", 0, 0, FIT_CONTINUOUS}, 10, 10, 1, 0.00001},
        {{"", -1, 1024, FIT_CONTINUOUS}, 3000, 3000, 1, 1},
        {{"", 800, 600, FIT_CONTINUOUS, false}, 600, 800, 1, 0.75},
        {{"", 800, 600, FIT_CONTINUOUS, true}, 600, 800, 1, 1},
        {{"", 600, 800, FIT_CONTINUOUS, true}, 400, 300, 1, 2},
    };
    for (const auto& c : cases) {
        // Sizes recur in the table, so a failure is told apart by its row, counted from 0.
        EXPECT_DOUBLE_EQ(c.request.scaleFactor(c.width, c.height, c.unit), c.expected) << "row " << &c - cases;
    }
}

}  // namespace
}  // namespace pelorin::test
