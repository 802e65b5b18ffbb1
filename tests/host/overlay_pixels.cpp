/*
 * Compares status-line text in a picture with the font's glyphs, sampling one pixel for each dot
 * of a character cell.
 */
#include "tests/host/overlay_pixels.h"

#include "host/overlay_font.h"

namespace pelorin::test {
namespace {

constexpr int CELL_WIDTH = 12, DOT_PITCH = 2;

int rowBottom(int row) {
    // Glyph rows count down from the top, picture rows up from the bottom: of ten rows, row 0 lies
    // 18 pixels above the text's bottom.
    return DOT_PITCH * (GLYPH_ROWS - 1 - row);
}

}  // namespace

int wrongDots(const Picture& picture, std::string_view text, int left, int bottom) {
    int wrong = 0;
    for (size_t cell = 0; cell < text.size(); ++cell) {
        // A character without a glyph adds nothing, whatever its cell shows; hasLitDots() can
        // check that it is empty.
        const Glyph* glyph = findGlyph(text[cell]);
        for (int row = 0; glyph && row < GLYPH_ROWS; ++row) {
            for (int column = 0; column < GLYPH_COLUMNS; ++column) {
                const int x = left + CELL_WIDTH * static_cast<int>(cell) + DOT_PITCH * column;
                const int y = bottom + rowBottom(row);
                if (x >= picture.width) continue;
                wrong += picture.at(x, y) != (glyph->isLit(column, row) ? WHITE : BLACK);
            }
        }
    }
    return wrong;
}

bool hasLitDots(const Picture& picture, int cells, int left, int bottom) {
    for (int x = left; x < left + CELL_WIDTH * cells && x < picture.width; x += DOT_PITCH) {
        for (int row = 0; row < GLYPH_ROWS; ++row) {
            if (picture.at(x, bottom + rowBottom(row)) == WHITE) return true;
        }
    }
    return false;
}

}  // namespace pelorin::test
