/*
 * Creates and converts pictures in memory and builds the palettes they use. Conversions leave the
 * source's layout behind: they make a blank record of the new depth and fill it pixel by pixel.
 * Reduction to 16 colours first expands to 24 bits, so that it has to deal with only one kind of
 * source.
 */
#include "platform/bitmap/bitmap_record.h"

#include <algorithm>

#include "platform/bitmap/image_size.h"

namespace pelorin {
namespace {

constexpr int BASIC_DEPTH = 4;
constexpr int BASIC_COLOURS = 1 << BASIC_DEPTH;
constexpr int CUBE_SIDE = 6;
// 256 - 16 - 216 leaves 24.
constexpr int GREYS = PALETTE_SIZE - BASIC_COLOURS - CUBE_SIDE * CUBE_SIDE * CUBE_SIDE;

// The bits of the index are, from the lowest: blue, green, red, bright.
PixelColour basicColour(int index) {
    // A colour bit counts 2 and the bright bit 1, out of 3. Index 4 is red 170, index 12 is red
    // 255 with green and blue 85, and index 8 is a grey of 85.
    const auto level = [index](int bit) { return scaledToByte(2 * (index >> bit & 1) + (index >> 3), 3); };
    return {level(2), level(1), level(0)};
}

PixelColour cubeColour(int index) {
    // Blue changes fastest and red slowest. Index 37 is 1, 0, 1 in steps of 51, which gives (51,
    // 0, 51).
    const auto level = [index](int step) { return scaledToByte(index / step % CUBE_SIDE, CUBE_SIDE - 1); };
    return {level(CUBE_SIDE * CUBE_SIDE), level(CUBE_SIDE), level(1)};
}

PixelColour grey(int value, int maximum) {
    const uint8_t level = scaledToByte(value, maximum);
    return {level, level, level};
}

uint8_t nearestIndex(std::span<const PixelColour> colours, PixelColour wanted) {
    // The squared distance orders colours as the distance itself would, and its maximum of 195075
    // fits an int.
    const auto distance = [wanted](PixelColour colour) {
        const int red = colour.red - wanted.red, green = colour.green - wanted.green, blue = colour.blue - wanted.blue;
        return red * red + green * green + blue * blue;
    };
    // The first of equally near colours wins. The list must not be empty.
    return std::ranges::min_element(colours, {}, distance) - colours.begin();
}

BitmapRecord blankRecord(int width, int height, int bitsPerPixel, const Palette& palette) {
    BitmapRecord record{width, height, bitsPerPixel, palette};
    // The stride depends on the width and depth, so these are set first. The new bytes are all 0.
    record.data.resize(record.stride() * height);
    return record;
}

}  // namespace

std::optional<BitmapRecord> gbmCreateImage(int64_t width, int64_t height, int bitsPerPixel, const Palette& palette) {
    constexpr std::array DEPTHS{1, BASIC_DEPTH, INDEXED_DEPTH, TRUE_COLOUR_DEPTH};
    // The sides are checked while they still have 64 bits, because blankRecord takes them as int.
    if (!isAcceptableImageSize(width, height) || std::ranges::count(DEPTHS, bitsPerPixel) == 0) return std::nullopt;
    return blankRecord(width, height, bitsPerPixel, palette);
}

BitmapRecord gbmExpandTo24(BitmapRecord source) {
    if (source.bitsPerPixel == TRUE_COLOUR_DEPTH) return source;
    // The palette and the transparent index of the source are not carried over.
    BitmapRecord result = blankRecord(source.width, source.height, TRUE_COLOUR_DEPTH, {});
    for (int y = 0; y < source.height; ++y) {
        const PixelRow from = source.row(y), to = result.row(y);
        for (int x = 0; x < source.width; ++x) putColour(to, x, source.palette[indexAt(from, x, source.bitsPerPixel)]);
    }
    return result;
}

BitmapRecord gbmReduceTo4(BitmapRecord source) {
    const BitmapRecord full = gbmExpandTo24(std::move(source));
    BitmapRecord result = blankRecord(full.width, full.height, BASIC_DEPTH, standardPalette(BASIC_DEPTH));
    // A nibble can hold no index above 15, so the search must not go past the first 16 entries.
    const auto colours = std::span(result.palette).first(BASIC_COLOURS);
    for (int y = 0; y < full.height; ++y) {
        for (int x = 0; x < full.width; ++x)
            putNibble(result.row(y), x, nearestIndex(colours, colourAt(full.row(y), x)));
    }
    return result;
}

Palette standardPalette(int bitsPerPixel) {
    if (bitsPerPixel == 1) return greyPalette(1);
    Palette palette{};
    auto next = palette.begin();
    for (int i = 0; i < BASIC_COLOURS; ++i) *next++ = basicColour(i);
    // The entries not filled remain black.
    if (bitsPerPixel <= BASIC_DEPTH) return palette;
    for (int i = 0; i < CUBE_SIDE * CUBE_SIDE * CUBE_SIDE; ++i) *next++ = cubeColour(i);
    // Both ends are left out, since the basic colours already have black and white: the greys run
    // from 10 to 245.
    for (int i = 1; i <= GREYS; ++i) *next++ = grey(i, GREYS + 1);
    return palette;
}

Palette greyPalette(int bitsPerPixel) {
    Palette palette{};
    // Depths above 8 are held at 8, or the loop would run past the palette. At 4 bits white is
    // entry 15, and each step is 17.
    const int white = (1 << std::min(bitsPerPixel, INDEXED_DEPTH)) - 1;
    for (int i = 0; i <= white; ++i) palette[i] = grey(i, white);
    return palette;
}

Palette readPalette(ByteReader& in, size_t count) {
    Palette palette{};
    // Braces evaluate from left to right, so red is read first. Triples beyond the 256th are left
    // unread in the input.
    for (size_t i = 0; i < std::min(count, palette.size()); ++i) palette[i] = {in.u8(), in.u8(), in.u8()};
    return palette;
}

}  // namespace pelorin
