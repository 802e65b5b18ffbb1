#pragma once

#include <cstdint>

namespace pelorin {

inline constexpr int64_t MAX_IMAGE_PIXELS = int64_t{1} << 26;

// As a file states it, unchecked.
struct ImageSize {
    uint32_t width = 0, height = 0;
};

// Every decoder asks this before it allocates anything that grows with the picture.
constexpr bool isAcceptableImageSize(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= MAX_IMAGE_PIXELS / height;
}

}  // namespace pelorin
