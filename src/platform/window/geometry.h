// Positions are in pixels from the lower left corner: y runs upwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelorin {

struct IPoint {
    int x = 0, y = 0;
    bool operator==(const IPoint&) const = default;
};

struct ISize {
    int width = 0, height = 0;
    bool operator==(const ISize&) const = default;
};

struct IRectangle {
    IPoint origin;
    ISize size;
};

// Three bytes a pixel, the bottom row first, without padding.
struct PixelBlock {
    static constexpr size_t PIXEL_BYTES = 3;

    explicit PixelBlock(ISize blockSize = {}, uint8_t fill = 0)
        : size(blockSize), bytes(PIXEL_BYTES * blockSize.width * blockSize.height, fill) {}

    size_t offsetOf(int x, int y) const { return PIXEL_BYTES * (static_cast<size_t>(y) * size.width + x); }

    ISize size;
    std::vector<uint8_t> bytes;
};

}  // namespace pelorin
