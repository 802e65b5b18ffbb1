// The picture in memory that every decoder gives, and the bitmap library's operations on it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/bitmap/byte_reader.h"

namespace pelorin {

struct PixelColour {
    uint8_t red = 0, green = 0, blue = 0;

    bool operator==(const PixelColour&) const = default;
};

inline constexpr int PALETTE_SIZE = 256;
using Palette = std::array<PixelColour, PALETTE_SIZE>;

inline constexpr int INDEXED_DEPTH = 8;  // the deepest picture with a palette
inline constexpr int TRUE_COLOUR_DEPTH = 24;
inline constexpr size_t TRUE_COLOUR_SIZE = 3;

using PixelRow = std::span<uint8_t>;

constexpr size_t roundUp(size_t size, size_t multiple) {
    return (size + multiple - 1) / multiple * multiple;
}

// The bytes of a row that is padded to a multiple of `alignment` bytes.
constexpr size_t rowSizeOf(size_t width, int bitsPerPixel, size_t alignment = 1) {
    return roundUp(width * bitsPerPixel, 8 * alignment) / 8;
}

// Rows run from the bottom up. A pixel of 24 bits is blue, green, red; one of 1, 4 or 8 bits is an index into the
// palette, the leftmost pixel in the highest bits of its byte.
struct BitmapRecord {
    static constexpr size_t ROW_ALIGNMENT = 4;

    int width = 0, height = 0, bitsPerPixel = 0;
    Palette palette{};
    std::optional<uint8_t> transparentIndex{};
    std::vector<uint8_t> data{};

    size_t stride() const { return rowSizeOf(width, bitsPerPixel, ROW_ALIGNMENT); }
    Bytes row(int y) const { return Bytes(data).subspan(y * stride(), stride()); }
    PixelRow row(int y) { return PixelRow(data).subspan(y * stride(), stride()); }
    PixelRow rowFromTop(int y) { return row(height - 1 - y); }
};

// All pixels are 0. Nothing when the size is not acceptable or the depth is not 1, 4, 8 or 24.
std::optional<BitmapRecord> gbmCreateImage(int64_t width, int64_t height, int bitsPerPixel,
                                           const Palette& palette = {});

BitmapRecord gbmExpandTo24(BitmapRecord source);

// Each pixel becomes the nearest of the 16 standard colours.
BitmapRecord gbmReduceTo4(BitmapRecord source);

// Black and white at 1 bit, 16 colours at 4 bits, and beyond that those 16, a colour cube and greys.
Palette standardPalette(int bitsPerPixel);
Palette greyPalette(int bitsPerPixel);
inline constexpr Palette INK_ON_PAPER{{{255, 255, 255}, {0, 0, 0}}};

// Pixel x of a row with 1, 2, 4 or 8 bits to the pixel.
inline uint8_t indexAt(Bytes row, size_t x, int bitsPerPixel) {
    const size_t bit = x * bitsPerPixel;
    return row[bit / 8] >> (8 - bitsPerPixel - bit % 8) & ((1 << bitsPerPixel) - 1);
}

// Pixel x of a row that is stored as planes of one bit, the lowest first.
inline uint32_t planarValueAt(Bytes planes, size_t planeSize, int planeCount, size_t x) {
    uint32_t value = 0;
    for (int i = 0; i < planeCount; ++i) value |= uint32_t{indexAt(planes.subspan(i * planeSize), x, 1)} << i;
    return value;
}

inline void putNibble(PixelRow row, size_t x, uint8_t value) {
    uint8_t& pair = row[x / 2];
    pair = x % 2 == 0 ? (pair & 0x0F) | value << 4 : (pair & 0xF0) | (value & 0x0F);
}

inline PixelColour colourAt(Bytes row, size_t x) {
    const Bytes pixel = row.subspan(x * TRUE_COLOUR_SIZE, TRUE_COLOUR_SIZE);
    return {pixel[2], pixel[1], pixel[0]};
}

inline void putColour(PixelRow row, size_t x, PixelColour colour) {
    const PixelRow pixel = row.subspan(x * TRUE_COLOUR_SIZE, TRUE_COLOUR_SIZE);
    pixel[0] = colour.blue;
    pixel[1] = colour.green;
    pixel[2] = colour.red;
}

// A value from 0 to `maximum`, as one from 0 to 255.
constexpr uint8_t scaledToByte(uint64_t value, uint64_t maximum) {
    return maximum == 0 ? 0 : (std::min(value, maximum) * 255 + maximum / 2) / maximum;
}

// Reads so many red, green, blue triples, as far as a palette has room.
Palette readPalette(ByteReader& in, size_t count);

}  // namespace pelorin
