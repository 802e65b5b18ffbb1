/*
 * Checks how materials and textures colour a square, by drawing worlds in a Stage and reading
 * pixels of the frame. One table covers materials, transparency and texture placement. The other
 * tests follow images that are resampled, changed, loaded late or shared between two windows.
 * Image files come from a FakeSite, which is set up before the world that asks for them.
 */
#include <gtest/gtest.h>

#include "shapes.h"
#include "support/matchers.h"
#include "support/stage.h"

namespace pelorin::test {
namespace {

// The box has no depth and faces the camera, 2 units or 20 pixels wide and high, so that one
// square covers 400 pixels.
std::string square(const std::string& appearance) {
    return " Shape { appearance Appearance { " + appearance + " } geometry Box { size 2 2 0 } } ";
}

std::string imageOf(const Rgb& colour) {
    // The braces build the string from three single characters, so zero bytes are kept; RED holds
    // two of them. Each colour part fills one byte, as the maximum of 255 in the header demands.
    return "P6 1 1 255\n" + std::string{char(colour.r), char(colour.g), char(colour.b)};
}

TEST(Appearance, ColoursTheMiddleOfASquare) {
    const std::string redThenGreen = "texture PixelTexture { image 2 1 3 0xFF0000 0x00FF00 ";
    // The two textured blends mirror the material one: an alpha of 0xBF, 191 of 255, leaves 64 of
    // the red behind, but texels with an alpha of 0x40 are not drawn. In the last three cases the
    // centre has s = 0.5. Moved by 0.75 it is 1.25, which wraps to 0.25, red, or is held at the
    // green edge without repeatS. Scaled by 0.1 about 0.9 it becomes 0.86, green.
    const std::pair<std::string, Rgb> cases[] = {
        // Lit head-on: the diffuse colour, and a fifth of the ambient one.
        {square("material Material { diffuseColor 0.5 0 0 ambientIntensity 1 emissiveColor 0 0 1 }"), {153, 0, 255}},
        {square("material Material { diffuseColor 0 0 0 specularColor 0 1 0 }"), GREEN},
        {square(""), {204, 204, 204}},
        {RED_TILE + "Shape { geometry Box { size 2 2 1 } }", RED},
        {RED_TILE + square("material Material { diffuseColor 0 0 1 ambientIntensity 0 transparency 0.25 }"),
         {64, 0, 191}},
        // In front of the tile: not drawn at all, or drawn with the least alpha there is.
        {at("0 0 1", square("material Material { transparency 0.998 }")) + RED_TILE, RED},
        {at("0 0 1", square("material Material { transparency 0.995 }")) + RED_TILE, {1, 1, 1}},
        {square("texture PixelTexture { image 1 1 1 0x80 }"), {128, 128, 128}},
        {RED_TILE + square("texture PixelTexture { image 1 1 4 0x0000FFBF }"), {64, 0, 191}},
        {RED_TILE + square("texture PixelTexture { image 1 1 4 0x0000FF40 }"), RED},
        {square("texture PixelTexture { image 1 1 3 0xFF0000 }") + square("texture PixelTexture {}"), WHITE},
        {square("texture PixelTexture { image 10002 1 1 0 " + repeated("255 ", 10001) + "}"), WHITE},
        {square(redThenGreen + "} textureTransform TextureTransform { translation 0.75 0 }"), RED},
        {square(redThenGreen + "repeatS FALSE } textureTransform TextureTransform { translation 0.75 0 }"), GREEN},
        {square(redThenGreen + "} textureTransform TextureTransform { center 0.9 0 scale 0.1 1 }"), GREEN},
    };
    Stage stage("");
    // All cases share one stage, so state left by one world would show up in the next.
    for (const auto& [text, colour] : cases) {
        stage.load(CAMERA + text);
        EXPECT_THAT(stage.frame().centre(), IsColour(colour)) << text.substr(0, 200);
    }
}

TEST(PixelTexture, IsResampledWithoutTouchingASharedDefault) {
    Stage stage(CAMERA + "PROTO P [ field SFImage i 1 3 3 0xFF0000 0x00FF00 0x0000FF ] {" +
                square("texture PixelTexture { image IS i }") + "} DEF X P {}");
    const Picture picture = stage.frame();
    // The square covers y from 40 to 60, the first row of the image lying lowest. Three equal rows
    // would put blue at 55; green there shows that the texture drawn has fewer rows than the
    // field, whose height must still be 3.
    EXPECT_THAT(picture.at(50, 45), IsColour(RED));
    EXPECT_THAT(picture.at(50, 55), IsColour(GREEN));
    EXPECT_EQ(fieldAt<VRSFImage>(*stage.world, "X.i").height, 3);

    stage.world->setTextures(false);
    EXPECT_EQ(stage.frame().count(RED), 0);
}

TEST(PixelTexture, LoadsNoImageWhoseTexelsFallShortOfItsSize) {
    Stage stage(CAMERA + square("texture DEF T PixelTexture { image 3 1 3 0xFF0000 0xFF0000 0xFF0000 }"));
    EXPECT_THAT(stage.frame().centre(), IsColour(RED));

    // The field is changed in place without an event, so the next frame has to notice by itself.
    // The square then looks as it does without a texture.
    VRSFImage& image = *findOrCreateField<VRSFImage>(nodeNamed(*stage.world, "T"), "image");
    for (const int components : {2, 5}) {
        image.components = components;
        EXPECT_THAT(stage.frame().centre(), IsColour(Rgb{204, 204, 204})) << components;
    }
}

TEST(ImageTexture, WaitsForItsURLsInOrder) {
    FakeSite site;
    site.serve("damaged.ppm", "P6 9 9 255\n");
    site.serve("Red.PPM", imageOf(RED));
    // The first URL is not ready for one try, which holds back the later ones although Red.PPM
    // could be had. Afterwards it fails, as nothing is served under it, and the damaged file has a
    // header but no pixels, so the third is taken.
    site.waitsLeft["slow.ppm"] = 1;
    Stage stage(CAMERA + square(R"(texture ImageTexture { url [ "slow.ppm" "damaged.ppm" "Red.PPM" ] })"));
    EXPECT_THAT(stage.frame().centre(), IsColour(Rgb{204, 204, 204}));
    EXPECT_THAT(stage.frame().centre(), IsColour(RED));
}

TEST(ImageTexture, AlwaysShowsItsOwnPicture) {
    FakeSite site;
    site.serve("red.ppm", imageOf(RED));
    site.serve("green.ppm", imageOf(GREEN));
    const std::string red = "P { u \"red.ppm\" }";
    const std::string text = CAMERA + "PROTO P [ field MFString u [] ] {" +
                             square("texture ImageTexture { url IS u }") + "}" + at("-3 0 0", red) +
                             square("texture PixelTexture { image 1 1 3 0x0000FF }") + at("3 0 0", red) +
                             at("0 3 0", "P { u \"green.ppm\" }") + at("0 -3 0", red);
    // Both worlds are alive at once in windows of their own, and the first is drawn again after
    // the second. A texture kept for one window must not be used in the other.
    Stage first(text), second(text);

    // Each turn is a new drawing period, as after the window was hidden.
    for (Stage* stage : {&first, &second, &first}) {
        stage->window.makeCurrent();
        stage->draw();
        const Picture picture = stage->frame();
        // Three instances name the red picture, one the green, and a square with its own blue
        // pixel stands between them, 400 pixels each.
        EXPECT_EQ(picture.count(RED), 3 * 400);
        EXPECT_EQ(picture.count(GREEN), 400);
        EXPECT_EQ(picture.count(BLUE), 400);
    }
}

}  // namespace
}  // namespace pelorin::test
