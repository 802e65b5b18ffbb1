/*
 * Checks the status overlay by the pixels it leaves behind, after checking the glyph patterns that
 * serve as the measure. Each painted picture starts from a grey background, on which both white
 * and black dots stand out. The overlay stays the same when its window is replaced, so text and
 * time carry on from one paint to the next, and the tests move time by calling advance().
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <set>

#include "host/overlay_font.h"
#include "host/status_overlay.h"
#include "support/gl_window.h"
#include "tests/host/overlay_pixels.h"

namespace pelorin::test {
namespace {

constexpr std::string_view CHARSET =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!@#$%^&*()-=_+,./;'[]\\<>?:\"{}|`~";

bool reachesBelowTheLine(const Glyph& glyph) {
    // Rows 0 to 7 stand on the line; what is lit from row 8 on hangs below it.
    for (int row = 8; row < GLYPH_ROWS; ++row) {
        for (int column = 0; column < GLYPH_COLUMNS; ++column) {
            if (glyph.isLit(column, row)) return true;
        }
    }
    return false;
}

TEST(OverlayFontTest, Has94DistinctGlyphsWithDescendersOnlyWhereTheyBelong) {
    ASSERT_EQ(CHARSET.size(), 94u);
    std::set<std::string_view> patterns;
    std::string descenders;
    for (const char character : CHARSET) {
        const Glyph* glyph = findGlyph(character);
        ASSERT_NE(glyph, nullptr) << character;
        EXPECT_EQ(glyph->character, character);
        // Two equal patterns would merge here and leave fewer than 94.
        patterns.insert(glyph->rows);
        if (reachesBelowTheLine(*glyph)) descenders += character;
    }
    EXPECT_EQ(patterns.size(), 94u);
    EXPECT_EQ(descenders, "gjpqyQ$()_,;[]{}|") << descenders;
    EXPECT_EQ(findGlyph(' '), nullptr);
    EXPECT_EQ(findGlyph('\n'), nullptr);
    EXPECT_EQ(findGlyph('0')->rows, ".###. #...# #...# #.#.# #.#.# #...# #...# .###. ..... .....");
    EXPECT_EQ(findGlyph('g')->rows, "..... ..... .#### #...# #...# #...# #..## .##.# ....# .###.");
}

// An overlay drawn alone over a grey window, so that dark dots show.
class OverlayTest : public testing::Test {
protected:
    Picture paint(int width, int height) {
        // A window is kept as long as the size stays the same, and otherwise replaced before the
        // overlay is given the new size.
        if (!window_ || window_->width != width || window_->height != height) {
            window_.reset();
            window_.emplace(width, height);
        }
        overlay_.setSize(width, height);
        glClearColor(0.5f, 0.5f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        overlay_.paint();
        return window_->picture();
    }

    StatusOverlay overlay_;
    std::optional<GLWindow> window_;
};

TEST_F(OverlayTest, ScrollingTextFillsTheLineCyclicallyAndMovesTwoPixelsAUnit) {
    overlay_.setShowClock(false);
    overlay_.setText("abc", true);
    EXPECT_EQ(wrongDots(paint(260, 40), "abcabcabcabcabcabcab"), 0);  // (260 - 20) / 12 cells
    // The 21st cell would begin at 4 + 12 * 20 = 244 and has to stay empty.
    EXPECT_FALSE(hasLitDots(paint(260, 40), 1, TEXT_LEFT + 12 * 20));

    overlay_.advance(0.078125f);  // 8.4 units: one cell and two units on
    // Eight whole units are 16 pixels: 12 carry the first "a" out and 4 shift the line, so "b"
    // begins at 0.
    EXPECT_EQ(wrongDots(paint(260, 40), "bcabcabcabcabcabcabc", TEXT_LEFT - 4), 0);
    Picture later;
    for (int second = 0; second < 10; ++second) {  // a scrolling text does not fade
        overlay_.advance(1.0f);
        later = paint(260, 40);
    }
    EXPECT_TRUE(hasLitDots(later, 20));

    // (31 - 20) / 12 leaves room for no cell at all.
    EXPECT_FALSE(hasLitDots(paint(31, 40), 2));
}

TEST_F(OverlayTest, AStillTextFadesAfterFiveSecondsAndCharactersWithoutGlyphsLeaveTheirCellsEmpty) {
    overlay_.setShowClock(false);
    overlay_.setText("a b\nc", false);
    const Picture shown = paint(100, 40);
    EXPECT_EQ(wrongDots(shown, "a b\nc"), 0);
    // wrongDots() skips cells without a glyph, so the space in cell 1 and the line break in cell 3
    // are checked here.
    EXPECT_FALSE(hasLitDots(shown, 1, TEXT_LEFT + 12));
    EXPECT_FALSE(hasLitDots(shown, 1, TEXT_LEFT + 36));
    overlay_.advance(4.9f);
    EXPECT_TRUE(hasLitDots(paint(100, 40), 1));
    overlay_.advance(0.2f);
    EXPECT_FALSE(hasLitDots(paint(100, 40), 5));
}

TEST_F(OverlayTest, CountsTheFrameRateWhenThereIsNoText) {
    overlay_.setShowClock(false);
    overlay_.setShowFrameRate(true);
    overlay_.advance(2.0f);
    Picture last;
    // The 50 paints count against the 2 seconds that passed before them: 50 / 2 = 25.0.
    for (int frame = 0; frame < 50; ++frame) last = paint(100, 40);
    EXPECT_EQ(wrongDots(last, "25.0"), 0);
}

TEST_F(OverlayTest, ShowsTheEmblemOnlyInWindowsOfAtLeast64Pixels) {
    overlay_.setShowClock(false);
    // Counts what differs from the grey in the 20 by 20 pixels at the lower right; 0.5 comes out
    // near 128, hence the tolerance.
    const auto emblemPixels = [](const Picture& picture) {
        int count = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = picture.width - 20; x < picture.width; ++x)
                count += !picture.at(x, y).isNear({128, 128, 128}, 2);
        }
        return count;
    };
    EXPECT_GT(emblemPixels(paint(64, 64)), 10);
    EXPECT_EQ(emblemPixels(paint(63, 100)), 0);
    EXPECT_EQ(emblemPixels(paint(100, 63)), 0);
}

}  // namespace
}  // namespace pelorin::test
