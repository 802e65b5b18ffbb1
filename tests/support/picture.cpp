/*
 * Reads pixels out of a picture's packed bytes and compares colours channel by channel.
 */
#include "support/picture.h"

#include <cstdlib>
#include <ostream>

namespace pelorin::test {

bool Rgb::isNear(const Rgb& other, int tolerance) const {
    // Each channel must pass by itself: with a tolerance of 3, red 252 is near 255 but 251 is not.
    return std::abs(r - other.r) <= tolerance && std::abs(g - other.g) <= tolerance &&
           std::abs(b - other.b) <= tolerance;
}

std::ostream& operator<<(std::ostream& stream, const Rgb& colour) {
    return stream << '(' << colour.r << ", " << colour.g << ", " << colour.b << ')';
}

Rgb Picture::at(int x, int y) const {
    // In a picture 100 wide, (2, 1) begins at byte 3 * (100 + 2) = 306. Bytes past the end make
    // at() throw.
    const size_t first = 3 * (static_cast<size_t>(y) * width + x);
    return {rgb.at(first), rgb.at(first + 1), rgb.at(first + 2)};
}

int Picture::count(const Rgb& colour, int tolerance) const {
    int found = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) found += at(x, y).isNear(colour, tolerance);
    }
    return found;
}

}  // namespace pelorin::test
