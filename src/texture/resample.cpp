#include "texture/resample.h"

#include <algorithm>
#include <cstring>

namespace pelorin {
namespace {

constexpr size_t RGBA_SIZE = 4;

// For each place along a new side, the byte offset along the old side from which it is copied.
std::vector<size_t> sourceOffsets(int oldSide, int newSide, size_t bytesPerStep) {
    const double ratio = static_cast<float>(static_cast<double>(oldSide) / newSide);
    std::vector<size_t> offsets(newSide);
    for (int i = 0; i < newSide; ++i) offsets[i] = std::min(static_cast<int>(i * ratio), oldSide - 1) * bytesPerStep;
    return offsets;
}

uint8_t* copyRow(const uint8_t* source, std::span<const size_t> columns, size_t bytesPerTexel, uint8_t* target) {
    for (const size_t column : columns) {
        std::memcpy(target, source + column, bytesPerTexel);
        target += bytesPerTexel;
    }
    return target;
}

}  // namespace

int nearestPowerOfTwo(int side, int maxExponent) {
    int power = 2;
    for (int exponent = 1; exponent < maxExponent && side > power + power / 2; ++exponent) power *= 2;
    return power;
}

std::vector<uint8_t> resampleTexels(std::span<const uint8_t> texels, int bytesPerTexel, TextureSize from,
                                    TextureSize to) {
    const size_t texelSize = bytesPerTexel;
    const std::vector<size_t> columns = sourceOffsets(from.width, to.width, texelSize);
    std::vector<uint8_t> result(texelSize * to.width * to.height);
    uint8_t* target = result.data();
    for (const size_t row : sourceOffsets(from.height, to.height, texelSize * from.width)) {
        // With a constant size, the copy of a texel is one instruction instead of a call.
        target = texelSize == RGBA_SIZE ? copyRow(&texels[row], columns, RGBA_SIZE, target)
                                        : copyRow(&texels[row], columns, texelSize, target);
    }
    return result;
}

}  // namespace pelorin
