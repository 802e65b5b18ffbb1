/*
 * Holds a drawn picture as plain bytes, with colours that tests can compare exactly or nearly.
 */
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace pelorin::test {

struct Rgb {
    // Signed and wider than a byte, so that differences between channels can be negative.
    int r = 0, g = 0, b = 0;

    bool operator==(const Rgb&) const = default;
    bool isNear(const Rgb& other, int tolerance = 3) const;
};

std::ostream& operator<<(std::ostream& stream, const Rgb& colour);

inline constexpr Rgb BLACK{0, 0, 0}, WHITE{255, 255, 255}, RED{255, 0, 0}, GREEN{0, 255, 0}, BLUE{0, 0, 255};

// Pixels as OpenGL counts them: y runs upwards.
struct Picture {
    int width = 0, height = 0;
    // Three bytes a pixel, rows without padding between them, so its size is 3 * width * height.
    std::vector<uint8_t> rgb;

    Rgb at(int x, int y) const;
    Rgb centre() const { return at(width / 2, height / 2); }
    int count(const Rgb& colour, int tolerance = 3) const;
    bool operator==(const Picture&) const = default;
};

}  // namespace pelorin::test
