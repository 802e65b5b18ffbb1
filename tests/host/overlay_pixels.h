#pragma once

#include <string_view>

#include "support/picture.h"

namespace pelorin::test {

// Where the overlay puts its status line: the lower left corner of its first cell.
inline constexpr int TEXT_LEFT = 4, TEXT_BOTTOM = 4;

// The dots of the status line that differ from the text drawn from the corner: lit dots are white, dark ones black.
int wrongDots(const Picture& picture, std::string_view text, int left = TEXT_LEFT, int bottom = TEXT_BOTTOM);

// Whether any lit dot of a character's cell shows white: some text is there.
bool hasLitDots(const Picture& picture, int cells, int left = TEXT_LEFT, int bottom = TEXT_BOTTOM);

}  // namespace pelorin::test
