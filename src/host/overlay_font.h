// The dot font of the status overlay.
#pragma once

#include <string_view>

namespace pelorin {

inline constexpr int GLYPH_COLUMNS = 5, GLYPH_ROWS = 10;

struct Glyph {
    // Row 0 is the top one; the last two are below the base line.
    constexpr bool isLit(int column, int row) const { return rows[row * (GLYPH_COLUMNS + 1) + column] == '#'; }

    char character;
    std::string_view rows;
};

// Null for a character without a glyph, such as the space.
const Glyph* findGlyph(char character);

}  // namespace pelorin
