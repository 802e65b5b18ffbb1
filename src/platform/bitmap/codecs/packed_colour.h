#pragma once

#include "platform/bitmap/bitmap_record.h"

namespace pelorin {

// Where the three colours lie in a pixel that is stored as one little-endian number.
struct ColourMasks {
    uint32_t red = 0, green = 0, blue = 0;

    // Five bits each in two bytes, eight bits each in more.
    static constexpr ColourMasks usualFor(size_t pixelSize) {
        return pixelSize == 2 ? ColourMasks{0x7C00, 0x03E0, 0x001F} : ColourMasks{0xFF0000, 0x00FF00, 0x0000FF};
    }

    PixelColour unpack(Bytes pixel) const {
        uint32_t value = 0;
        for (size_t i = pixel.size(); i-- > 0;) value = value << 8 | pixel[i];
        return {scaledToByte(value & red, red), scaledToByte(value & green, green), scaledToByte(value & blue, blue)};
    }
};

}  // namespace pelorin
