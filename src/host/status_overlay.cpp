/*
 * Draws one line of dot-matrix text and a turning emblem over whatever the frame already holds.
 * The owner sets the text and size, then calls advance with the time passed and paint once a
 * frame; the counters that advance moves decide what paint shows and how far a text has scrolled.
 * Everything is drawn in pixel coordinates from the lower left corner, with the matrices put back
 * afterwards. A scrolling text keeps itself alive by renewing its time whenever it is drawn.
 */
#include "host/status_overlay.h"

#include <array>
#include <cstdint>
#include <ctime>

#include "host/emblem.h"
#include "host/overlay_font.h"
#include "math/gl_state.h"

namespace pelorin {
namespace {

constexpr float TEXT_SECONDS = 5;

// In pixels.
constexpr int DOT_PITCH = 2, CELL_WIDTH = 12, TEXT_MARGIN = 4;
constexpr int LOGO_WIDTH = 20, LOGO_DEPTH = 10, MIN_SIZE_FOR_LOGO = 64;

// Text scrolls by whole dots.
constexpr int DOTS_PER_CELL = CELL_WIDTH / DOT_PITCH;
// At six dots to a cell this makes 18 characters a second.
constexpr double DOTS_PER_SECOND = 108;

// Calls the action with each dot's place, counted from the lower left, and whether it is lit.
template <class Action>
void forEachDot(char character, Action action) {
    const Glyph* glyph = findGlyph(character);
    // A character without a glyph draws nothing, but drawCell still moves on by a cell, so it
    // shows as a gap.
    if (!glyph) return;
    const Primitive points(GL_POINTS);
    for (int row = 0; row < GLYPH_ROWS; ++row) {
        for (int column = 0; column < GLYPH_COLUMNS; ++column) {
            // Glyph rows count from the top and GL's y from the bottom, so row 0 becomes the
            // highest dot.
            action(column, GLYPH_ROWS - 1 - row, glyph->isLit(column, row));
        }
    }
}

// At the pixel's centre: at its corner, rounding would decide which of four pixels it is.
void plot(int x, int y) {
    glVertex2d(x + 0.5, y + 0.5);
}

}  // namespace

void StatusOverlay::setText(std::string_view text, bool scrolling) {
    text_ = text;
    textTime_ = TEXT_SECONDS;
    scrolling_ = scrolling;
    scroll_ = 0;
}

void StatusOverlay::setSize(int width, int height) {
    width_ = width;
    height_ = height;
}

void StatusOverlay::advance(float dt) {
    textTime_ -= dt;
    fpsTime_ += dt;
    runTime_ += dt;
    scroll_ += DOTS_PER_SECOND * dt;
}

void StatusOverlay::paint() {
    const bool hasContent = textTime_ > 0 || showClock_ || showFrameRate_ || showLogo_;
    if (!hasContent || width_ <= 0 || height_ <= 0) return;

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // One unit is one pixel. The depth range leaves the emblem room to turn without being clipped.
    glOrtho(0, width_, 0, height_, -LOGO_DEPTH, LOGO_DEPTH);
    glMatrixMode(GL_MODELVIEW);
    {
        const SavedModelView savedMatrix;
        const SavedAttributes savedAttributes;
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_TEXTURE_2D);
        glPointSize(1);
        glColor3f(1, 1, 1);
        drawStatusLine();
        if (showLogo_) drawLogo();
    }
    // The projection has its own stack, so it is popped separately, and callers get the model-view
    // mode back.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void StatusOverlay::drawStatusLine() {
    const SavedModelView saved;
    glTranslatef(TEXT_MARGIN, TEXT_MARGIN, 0);
    if (textTime_ > 0) {
        drawText(text_);
    } else if (showClock_) {
        drawClock();
    } else if (showFrameRate_) {
        drawFrameRate();
    }
}

void StatusOverlay::drawText(std::string_view text) {
    if (text.empty()) return;
    if (scrolling_) return drawScrollingText(text);
    // The extra cell is the one cut off by the right edge: a width of 240 gives 21 cells.
    const size_t cellsInView = width_ / CELL_WIDTH + 1;
    for (const char character : text.substr(0, cellsInView)) drawCell(character);
}

void StatusOverlay::drawScrollingText(std::string_view text) {
    const auto dots = static_cast<uint64_t>(scroll_);
    // The whole line shifts left by the dots of a cell already passed, and the loop picks the
    // characters. With scroll_ at 100, the shift is 100 % 6 = 4 dots, or 8 pixels, and the first
    // character is number 100 / 6 = 16, wrapped round the text's length. The text must not be
    // empty, which drawText has checked.
    glTranslated(-DOT_PITCH * static_cast<double>(dots % DOTS_PER_CELL), 0, 0);
    for (int cell = 0; cell < (width_ - LOGO_WIDTH) / CELL_WIDTH; ++cell) {
        drawCell(text[(dots / DOTS_PER_CELL + cell) % text.size()]);
    }
    textTime_ = TEXT_SECONDS;
}

void StatusOverlay::drawCell(char character) {
    drawGlyphGrid(character);
    glTranslatef(CELL_WIDTH, 0, 0);
}

void StatusOverlay::drawGlyphGrid(char character) {
    forEachDot(character, [](int x, int y, bool lit) {
        const float level = lit ? 1 : 0;
        // Unlit dots are painted black, so that the text stays readable over a bright world.
        glColor3f(level, level, level);
        plot(DOT_PITCH * x, DOT_PITCH * y);
    });
}

void StatusOverlay::drawGlyph(char character) {
    forEachDot(character, [](int x, int y, bool lit) {
        if (lit) plot(x, y);
    });
}

void StatusOverlay::drawClock() {
    const std::time_t now = std::time(nullptr);
    std::array<char, sizeof "Sun Jan  1 00:00:00 2000\n"> text{};
    if (ctime_r(&now, text.data())) drawText(text.data());
}

void StatusOverlay::drawFrameRate() {
    constexpr float MIN_SECONDS = 0.01f, WINDOW_SECONDS = 2, DECAY = 0.75f;
    ++frames_;
    if (fpsTime_ < MIN_SECONDS) return;

    const auto tenths = static_cast<int64_t>(frames_ / fpsTime_ * 10);
    drawText(std::to_string(tenths / 10) + '.' + std::to_string(tenths % 10));
    if (fpsTime_ > WINDOW_SECONDS) {
        // Shrinking both by the same factor keeps their quotient: 60 frames in 2.4 seconds become
        // 45 in 1.8, still 25.0 a second. Older frames thus weigh less and less.
        fpsTime_ *= DECAY;
        frames_ *= DECAY;
    }
}

void StatusOverlay::drawLogo() const {
    if (width_ < MIN_SIZE_FOR_LOGO || height_ < MIN_SIZE_FOR_LOGO) return;
    const SavedModelView saved;
    constexpr double CENTRE = LOGO_WIDTH / 2.0;
    glTranslated(width_ - CENTRE, CENTRE, 0);
    turnEmblem(runTime_);
    drawFlatEmblem();
}

}  // namespace pelorin
