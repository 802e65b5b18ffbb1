/*
 * Checks how an image file becomes an OpenGL texture: which way up it is drawn, what size it is
 * fitted to, and when a bind may be skipped or has to be done again. A painter function is written
 * out as a scratch PPM and loaded; the drawing tests then bind the file, cover the window with it
 * and compare pixels. Loading works without a window, while every bind here has one open.
 */
#include "texture/texture_file.h"

#include "math/gl_state.h"
#include "support/gl_window.h"
#include "support/matchers.h"
#include "support/scratch_file.h"
#include "texture/image_fixtures.h"

namespace pelorin::test {
namespace {

bool load(TextureFile& texture, const Painter& painter, int width = 2, int height = 2) {
    // The scratch file is a temporary that lives to the end of this statement, so it outlasts the
    // call to load.
    return texture.load(ScratchFile(ppmOf(painter, width, height), "ppm").name());
}

Painter plain(Rgb colour) {
    return [colour](int, int) { return colour; };
}

// Covers the window with the current texture image.
Picture drawnOn(const GLWindow& window) {
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glColor3f(1, 1, 1);
    // The default minifying filter wants mipmaps; without them the texture would be incomplete and
    // not applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    {
        const Primitive quad(GL_QUADS);
        for (const auto& [s, t] : {std::pair(0, 0), {1, 0}, {1, 1}, {0, 1}}) {
            glTexCoord2i(s, t);
            glVertex2i(2 * s - 1, 2 * t - 1);
        }
    }
    return window.picture();
}

void loadBluePixel() {
    const GLubyte blue[] = {0, 0, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, 3, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, blue);
}

TEST(TextureFile, IsDrawnUpright) {
    const GLWindow window(16, 16);
    TextureFile texture;
    ASSERT_TRUE(load(texture, colourful, 16, 16));
    texture.bind();
    const Picture picture = drawnOn(window);
    for (int i = 0; i < 16 * 16; ++i) ASSERT_EQ(picture.at(i % 16, 15 - i / 16), colourful(i % 16, i / 16)) << i;
}

TEST(TextureFile, IsFittedAsTheSettingsSay) {
    const GLWindow window;
    // Sides become powers of two: 3 goes down to 2 and 1 up to 2, while 1537 stops at 1024. Border
    // 2 takes 16 to 32.
    const struct {
        bool square;
        int level, border, width, height, fittedWidth, fittedHeight;
    } cases[] = {{false, 10, 0, 1537, 100, 1024, 128},
                 {false, 7, 0, 20000, 1, 512, 2},
                 {false, 0, 0, 100, 3, 8, 2},
                 {true, 8, 0, 100, 50, 128, 128},
                 {true, 8, 2, 16, 8, 32, 32}};
    // Only the low byte counts, so the fill is 0xFF and the corner of a square fit is WHITE.
    setTextureFillByte(0x1FF);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        setTextureSquareFit(c.square);
        setTextureSizeLimit(c.level);
        setTextureBorder(c.border);
        TextureFile file;
        ASSERT_TRUE(load(file, plain(RED), c.width, c.height));
        EXPECT_EQ(std::pair(file.texture()->width(), file.texture()->height()),
                  std::pair(c.fittedWidth, c.fittedHeight));
        EXPECT_EQ(colourOf(*file.texture(), 0, 0), c.square ? WHITE : RED);
    }
}

TEST(TextureFile, SkipsABindOnlyWhileItIsStillCurrent) {
    const GLWindow window;
    TextureFile red, green, empty;
    load(red, plain(RED));
    load(green, plain(GREEN));
    red.bind();
    green.bind();
    red.bind();
    EXPECT_EQ(drawnOn(window).centre(), RED);

    glBindTexture(GL_TEXTURE_2D, 0);
    loadBluePixel();
    // Binding a file that holds nothing leaves red on record as current, so red's bind is skipped
    // and the blue pixel stays.
    empty.bind();
    red.bind();
    EXPECT_EQ(drawnOn(window).centre(), BLUE);
    forgetBoundTexture();
    red.bind();
    EXPECT_EQ(drawnOn(window).centre(), RED);

    // A new load has to end the skip, although red is still the current file.
    load(red, plain(WHITE));
    red.bind();
    EXPECT_EQ(drawnOn(window).centre(), WHITE);

    EXPECT_FALSE(red.load("missing.ppm"));
    EXPECT_FALSE(red.isLoaded());
}

TEST(TextureFile, UsesAListOnlyInThePeriodThatCompiledIt) {
    TextureFile destroyedWithoutContext, red, unused;
    for (TextureFile* file : {&destroyedWithoutContext, &red, &unused}) load(*file, plain(RED));
    {
        const GLWindow first;
        for (TextureFile* file : {&destroyedWithoutContext, &unused, &red}) file->bind();
    }
    const GLWindow second;
    const GLuint others = glGenLists(3);
    // These names can equal those the files hold from the first window; calling red's old list
    // would show blue.
    for (GLuint list = others; list < others + 3; ++list) {
        glNewList(list, GL_COMPILE);
        loadBluePixel();
        glEndList();
    }
    red.bind();
    EXPECT_EQ(drawnOn(second).centre(), RED);
    ASSERT_TRUE(glIsList(others + 3));

    red.load("");
    // This file has no list in the second window, so dropping its old name must not delete one of
    // the others.
    unused.load("");
    for (GLuint list = others; list < others + 3; ++list) EXPECT_TRUE(glIsList(list));
    EXPECT_FALSE(glIsList(others + 3));
}

}  // namespace
}  // namespace pelorin::test
