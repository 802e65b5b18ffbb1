// How a picture gets a size that OpenGL 1.0 accepts.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace pelorin {

// No side of a texture is longer than 2 to this power.
inline constexpr int MAX_TEXTURE_EXPONENT = 10;

struct TextureSize {
    int width = 0, height = 0;

    bool operator==(const TextureSize&) const = default;
};

// The power of two nearest to the side, the smaller one on a tie; at least 2 and at most 2^maxExponent.
int nearestPowerOfTwo(int side, int maxExponent = MAX_TEXTURE_EXPONENT);

// Nearest-neighbour scaling of rows without padding. `texels` must hold all of `from`, and no side may be 0.
std::vector<uint8_t> resampleTexels(std::span<const uint8_t> texels, int bytesPerTexel, TextureSize from,
                                    TextureSize to);

}  // namespace pelorin
